#pragma once
// The one curl multi handle and the requests it drives: waiting (by priority),
// running, and settled at Send time (refused or served from the cache) but not
// yet reported. Internal to the net module; game code uses WebRequest.
#include <cstdint>
#include <memory>
#include <vector>

namespace dw {

class WebRequest;

class WebRequestQueue {
public:
    static WebRequestQueue& Instance();

    void Enqueue(std::shared_ptr<WebRequest> request);
    // Completes on the next Pump with the result already in place.
    void EnqueueSettled(std::shared_ptr<WebRequest> request);
    // Drops the request wherever it is; a running transfer is detached from curl.
    void Forget(WebRequest& request);

    void Pump();
    void Wait(int maxMilliseconds);
    int Count() const { return int(waiting_.size() + running_.size() + settled_.size()); }

private:
    WebRequestQueue();
    void StartWaiting(std::vector<std::shared_ptr<WebRequest>>& finished);

    void* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest>> waiting_, running_, settled_;
    uint64_t nextSequence_ = 0;
    bool pumping_ = false;
};

}  // namespace dw
