#pragma once
// A web request: GET or POST over http/https, or a GET of a file:// address
// inside the persistent data or streaming-assets folder. Requests run on
// libcurl's multi interface and advance only inside PumpAll(), which the main
// loop calls once a frame, so results and onComplete always arrive on the main
// thread and no thread is ever visible to game code.
//
//     auto req = dw::WebRequest::Get(url);
//     req->priority = 10;
//     req->Send();            // starts in a later PumpAll, higher priority first
//     co_await req;           // in a routine: until req->isDone()
//     if (req->error().empty()) Use(req->text());
//
// isDone() becomes true on every path: success, HTTP error, network error,
// timeout, size cap, refused address, Cancel() and Release().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DecodedImage.h"
#include "engine/net/JsonFields.h"
#include "engine/net/WebForm.h"

struct curl_mime;
struct curl_slist;

namespace dw {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using QueryPairs = std::vector<std::pair<std::string, std::string>>;

    // Picks the response size cap.
    enum class Kind { Document, Picture, Bundle };

    // Limits applied to every request started after Set(). The member names are the keys of
    // the "net" section of settings.json, so it can be read with JsonRecord::FromJson.
    struct Settings {
        float connectTimeoutSeconds = 10;
        float totalTimeoutSeconds = 60;
        // A transfer slower than stallBytesPerSecond for stallTimeoutSeconds is aborted.
        float stallTimeoutSeconds = 30;
        int stallBytesPerSecond = 1;
        int maxRedirects = 5;             // redirects go to http/https only
        int maxDocumentBytes = 1 << 20;   // Kind::Document
        int maxPictureBytes = 8 << 20;    // Kind::Picture
        int maxBundleBytes = 64 << 20;    // Kind::Bundle
        int maxConcurrent = 4;            // running at once; the rest wait by priority
        int maxCacheBytes = 64 << 20;     // budget of the GetCached store

        void Describe(JsonFields& f);
        // Values that would switch a limit off (0 or less) are replaced by the default, with a warning.
        static void Set(const Settings& settings);
        static const Settings& Get();
    };

    static std::shared_ptr<WebRequest> Get(std::string url);
    // url + "?k=v&k2=v2", keys and values percent-escaped.
    static std::shared_ptr<WebRequest> Get(std::string url, const QueryPairs& query);
    // application/x-www-form-urlencoded, or multipart/form-data when multipart is set or the
    // form has binary parts.
    static std::shared_ptr<WebRequest> PostForm(std::string url, const WebForm& form, bool multipart = false);
    // A GET whose successful response is kept in memory under url + version: a later
    // GetCached of the same pair is answered from memory (still on the next PumpAll).
    static std::shared_ptr<WebRequest> GetCached(std::string url, uint32_t version);
    static void ClearCache();

    // Advances every request; never blocks. Call once a frame from the main loop.
    static void PumpAll();
    // Blocks up to maxMilliseconds until a running transfer has news. For headless
    // tools and tests that pump in a loop; never call it inside a frame.
    static void WaitForActivity(int maxMilliseconds);
    // Requests sent and not yet completed (waiting, running or about to complete).
    static int PendingCount();

    // Queues the request; it starts in a later PumpAll (never inside this call). Set
    // priority, kind and onComplete before it. A second Send does nothing.
    void Send();
    // Stops the request at once: isDone() true, error "Request cancelled", no onComplete.
    void Cancel();
    // Cancels if still running and frees the curl handles and the body. Safe to call twice;
    // the destructor does it too.
    void Release();

    bool isDone() const { return state_ == State::Done; }
    const std::string& url() const { return url_; }
    // The body as text (bytes as received; UTF-8 for our servers).
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    const std::vector<uint8_t>& bytes() const { return body_; }
    // HTTP status (200, 404, …); 0 before completion, on network errors and for file://.
    long responseCode() const { return responseCode_; }
    // Empty on success. For status >= 400 the status line ("HTTP/1.1 404 Not Found") while
    // the body is still kept; otherwise what went wrong (timeout, refused address, …).
    const std::string& error() const { return error_; }
    // 0..1 of the body received; 0 while the length is unknown, 1 once done.
    float downloadProgress() const;
    // The body as RGBA pixels (PNG or JPEG). nullopt when the request failed or the body is
    // not a picture; in the latter case error() then says why.
    std::optional<DecodedImage> decodeImage();

    int priority = 0;  // higher starts first when more than maxConcurrent wait
    Kind kind = Kind::Document;
    std::function<void(WebRequest&)> onComplete;  // on the main thread, inside PumpAll

    enum class Method { Get, Post };
    struct PassKey {
        explicit PassKey() = default;
    };
    WebRequest(PassKey, Method method, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    friend class WebRequestQueue;
    struct Callbacks;
    enum class State { Idle, Queued, Ready, Running, Done };

    bool StartTransfer(void* multi);
    void FinishTransfer(int curlCode);
    void NotifyComplete();
    void FreeHandles();
    size_t SizeCap() const;
    std::string StatusText() const;

    State state_ = State::Idle;
    Method method_;
    std::string url_;
    std::string fetchUrl_;
    uint64_t sequence_ = 0;

    std::string postBody_;
    std::optional<WebForm> multipartForm_;
    bool cached_ = false;
    uint32_t cacheVersion_ = 0;

    void* easy_ = nullptr;
    curl_mime* mime_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::unique_ptr<char[]> curlError_;

    std::vector<uint8_t> body_;
    size_t sizeCap_ = 0;
    bool overCap_ = false;
    std::string statusLine_;
    long responseCode_ = 0;
    std::string error_;
    long long receivedBytes_ = 0, expectedBytes_ = 0;
};

}  // namespace dw
