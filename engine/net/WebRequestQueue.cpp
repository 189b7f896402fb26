/*
 * Holds sent requests until they complete and drives curl's multi handle. A request waits in
 * waiting_ and moves to running_ when a slot is free, or goes straight to settled_ when its result
 * is already known. Pump gathers whatever ended into a local list and runs the callbacks last.
 */
#include "engine/net/detail/WebRequestQueue.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace dw {

WebRequestQueue& WebRequestQueue::Instance() {
    // Never destroyed: requests still running at exit would otherwise outlive curl.
    static WebRequestQueue* queue = new WebRequestQueue();
    return *queue;
}

WebRequestQueue::WebRequestQueue() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("WebRequest: curl could not start; every request will fail");
}

void WebRequestQueue::Enqueue(std::shared_ptr<WebRequest> request) {
    request->state_ = WebRequest::State::Queued;
    request->sequence_ = nextSequence_++;
    waiting_.push_back(std::move(request));
}

// For requests whose error or body is already set. Ready is not Done, so isDone() turns true only
// in the next Pump.
void WebRequestQueue::EnqueueSettled(std::shared_ptr<WebRequest> request) {
    request->state_ = WebRequest::State::Ready;
    settled_.push_back(std::move(request));
}

// The caller must hold its own reference, as Cancel does, because dropping the list entries may
// release the last one.
void WebRequestQueue::Forget(WebRequest& request) {
    auto drop = [&](std::vector<std::shared_ptr<WebRequest>>& list) {
        std::erase_if(list, [&](const std::shared_ptr<WebRequest>& r) { return r.get() == &request; });
    };
    if (request.state_ == WebRequest::State::Running && request.easy_ && multi_)
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
    drop(waiting_);
    drop(running_);
    drop(settled_);
}

void WebRequestQueue::StartWaiting(std::vector<std::shared_ptr<WebRequest>>& finished) {
    const int limit = std::max(1, WebRequest::Settings::Get().maxConcurrent);
    if (waiting_.empty() || int(running_.size()) >= limit) return;
    // Priority may change until a request starts, so order at start time.
    std::sort(waiting_.begin(), waiting_.end(), [](const auto& a, const auto& b) {
        // sequence_ keeps equal priorities in sending order, which std::sort alone does not
        // promise.
        return a->priority != b->priority ? a->priority > b->priority : a->sequence_ < b->sequence_;
    });
    size_t taken = 0;
    // A request that fails to start takes no slot, so the next one is tried. With a limit of 4,
    // three running and priorities 0, 10 and 5 waiting, only the 10 starts.
    while (taken < waiting_.size() && int(running_.size()) < limit) {
        auto request = waiting_[taken++];
        if (request->StartTransfer(multi_)) running_.push_back(std::move(request));
        else finished.push_back(std::move(request));
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + std::ptrdiff_t(taken));
}

void WebRequestQueue::Pump() {
    // onComplete may send or cancel requests but a nested pump would see half-updated lists.
    if (pumping_) return;
    pumping_ = true;
    std::vector<std::shared_ptr<WebRequest>> finished;

    for (auto& request : settled_) {
        request->state_ = WebRequest::State::Done;
        finished.push_back(std::move(request));
    }
    settled_.clear();

    // Comes before curl_multi_perform so new transfers begin in this pump; slots freed below are
    // filled in the next one.
    StartWaiting(finished);

    if (!running_.empty() && multi_) {
        auto* multi = static_cast<CURLM*>(multi_);
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Copied out first, because msg is invalid once the handle is removed.
            CURL* easy = msg->easy_handle;
            const CURLcode result = msg->data.result;
            const auto it = std::find_if(running_.begin(), running_.end(),
                                         [easy](const auto& r) { return r->easy_ == easy; });
            curl_multi_remove_handle(multi, easy);
            if (it == running_.end()) continue;
            auto request = std::move(*it);
            running_.erase(it);
            request->FinishTransfer(result);
            finished.push_back(std::move(request));
        }
    }

    // Reset before the callbacks, so a PumpAll inside onComplete does a full pump. Every request
    // in finished is already Done, so cancelling one from another's callback does not stop its
    // own.
    pumping_ = false;
    for (auto& request : finished) request->NotifyComplete();
}

void WebRequestQueue::Wait(int maxMilliseconds) {
    if (!multi_ || maxMilliseconds <= 0) return;
    // With nothing running there is nothing to wait for: return at once instead of idling.
    if (running_.empty()) return;
    // This only waits; the caller must still pump to move data.
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

}  // namespace dw
