/*
 * Builds requests, turns each into a configured curl easy handle, and turns curl's outcome into a
 * body, a status and an error text. Send checks the address and the cache, then hands the request
 * to WebRequestQueue, whose pump calls StartTransfer, lets curl feed Callbacks, and ends with
 * FinishTransfer and NotifyComplete. Refused addresses and cache hits skip curl but still complete
 * through the queue. The queue's shared_ptr keeps a sent request alive, which the raw this pointer
 * given to curl depends on.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/net/UrlPolicy.h"
#include "engine/net/detail/DownloadCache.h"
#include "engine/net/detail/ImageDecoder.h"
#include "engine/net/detail/WebRequestQueue.h"

namespace dw {
namespace {
WebRequest::Settings gSettings;

// Gives an empty string, never null, for codes outside the list, so StatusText can test the first
// character directly.
const char* ReasonPhrase(long code) {
    switch (code) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 410: return "Gone";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

// Strips the end only. StatusText relies on it: a space left after "HTTP/2 404" would pass for the
// start of a reason phrase.
std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// Settings keep timeouts within a day; the clamp here only keeps lround defined.
long Milliseconds(float seconds) { return std::max(1L, std::lround(std::min(double(seconds), 86400.0) * 1000.0)); }
}  // namespace

// curl calls these from inside curl_multi_perform, i.e. inside PumpAll on the main thread.
struct WebRequest::Callbacks {
    // Returning less than n makes curl abort the transfer. A body of exactly sizeCap_ bytes
    // passes; with a cap of 1048576 and 1048000 bytes held, a chunk of 1000 would make 1049000 and
    // is refused whole.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        const size_t n = size * count;
        // Enforced while receiving: a server that lies about (or omits) its length is cut off here.
        if (r->body_.size() + n > r->sizeCap_) {
            r->overCap_ = true;
            return 0;
        }
        // An exception must not unwind through curl's C frames, so running out of memory becomes
        // an aborted transfer.
        try {
            r->body_.insert(r->body_.end(), data, data + n);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        return n;
    }

    // Called once per header line, with no terminating zero, hence the length test before memcmp.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<WebRequest*>(user);
        const size_t n = size * count;
        // After a redirect the last status line is the one that counts.
        if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) r->statusLine_ = Trim(std::string(data, std::min<size_t>(n, 200)));
        return n;
    }

    // Returning 0 lets the transfer go on. dlTotal is 0 while the length is unknown, which
    // downloadProgress checks for.
    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
        auto* r = static_cast<WebRequest*>(user);
        r->expectedBytes_ = dlTotal;
        r->receivedBytes_ = dlNow;
        return 0;
    }
};

void WebRequest::Settings::Describe(JsonFields& f) {
    f("connectTimeoutSeconds", connectTimeoutSeconds);
    f("totalTimeoutSeconds", totalTimeoutSeconds);
    f("stallTimeoutSeconds", stallTimeoutSeconds);
    f("stallBytesPerSecond", stallBytesPerSecond);
    f("maxRedirects", maxRedirects);
    f("maxDocumentBytes", maxDocumentBytes);
    f("maxPictureBytes", maxPictureBytes);
    f("maxBundleBytes", maxBundleBytes);
    f("maxConcurrent", maxConcurrent);
    f("maxCacheBytes", maxCacheBytes);
}

// Works on a copy and publishes it last, so gSettings never holds an unchecked value. Running
// transfers keep the timeouts and size cap they started with.
void WebRequest::Settings::Set(const Settings& settings) {
    const Settings defaults;
    Settings s = settings;
    // A zero timeout or cap means "unlimited" to curl; limits here are never switched off.
    auto keepPositive = [](auto& value, auto fallback, const char* name) {
        // Written as value > 0 so that NaN, which fails this test, also gets the default.
        if (value > 0) return;
        std::ostringstream text;
        text << "WebRequest: net setting " << name << " must be above 0; using " << fallback;
        Log::Warning(text.str());
        value = fallback;
    };
    keepPositive(s.connectTimeoutSeconds, defaults.connectTimeoutSeconds, "connectTimeoutSeconds");
    keepPositive(s.totalTimeoutSeconds, defaults.totalTimeoutSeconds, "totalTimeoutSeconds");
    keepPositive(s.stallTimeoutSeconds, defaults.stallTimeoutSeconds, "stallTimeoutSeconds");
    keepPositive(s.stallBytesPerSecond, defaults.stallBytesPerSecond, "stallBytesPerSecond");
    keepPositive(s.maxDocumentBytes, defaults.maxDocumentBytes, "maxDocumentBytes");
    keepPositive(s.maxPictureBytes, defaults.maxPictureBytes, "maxPictureBytes");
    keepPositive(s.maxBundleBytes, defaults.maxBundleBytes, "maxBundleBytes");
    keepPositive(s.maxConcurrent, defaults.maxConcurrent, "maxConcurrent");
    keepPositive(s.maxCacheBytes, defaults.maxCacheBytes, "maxCacheBytes");
    // Zero is a valid choice and makes curl refuse every redirect, whereas -1 would mean no limit.
    if (s.maxRedirects < 0) s.maxRedirects = defaults.maxRedirects;
    // Longer than a day is a typo, and beyond what curl's millisecond counts can hold.
    auto keepAtMost = [](float& value, float most, const char* name) {
        if (value <= most) return;
        std::ostringstream text;
        text << "WebRequest: net setting " << name << " of " << value << " is above " << most << "; using " << most;
        Log::Warning(text.str());
        value = most;
    };
    constexpr float kDay = 86400;
    // Infinity passes keepPositive and is caught here; 100000 likewise becomes 86400.
    keepAtMost(s.connectTimeoutSeconds, kDay, "connectTimeoutSeconds");
    keepAtMost(s.totalTimeoutSeconds, kDay, "totalTimeoutSeconds");
    keepAtMost(s.stallTimeoutSeconds, kDay, "stallTimeoutSeconds");
    if (s.maxRedirects > 50) s.maxRedirects = 50;
    gSettings = s;
}

const WebRequest::Settings& WebRequest::Settings::Get() { return gSettings; }

WebRequest::WebRequest(PassKey, Method method, std::string url) : method_(method), url_(std::move(url)) {}

// The queue's lists own a reference, so this cannot run while the handle is still registered with
// the multi handle.
WebRequest::~WebRequest() { FreeHandles(); }

// Requests are made with make_shared because Send calls shared_from_this, which needs an owning
// shared_ptr.
std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(PassKey{}, Method::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, const QueryPairs& query) {
    return Get(UrlPolicy::WithQuery(std::move(url), query));
}

// Fills either multipartForm_ or postBody_, and StartTransfer picks the encoding by whether
// multipartForm_ is set. The form is copied or encoded here, so later changes to the caller's form
// have no effect.
std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const WebForm& form, bool multipart) {
    auto r = std::make_shared<WebRequest>(PassKey{}, Method::Post, std::move(url));
    if (multipart || form.HasBinary()) r->multipartForm_ = form;
    else r->postBody_ = form.UrlEncoded();
    return r;
}

std::shared_ptr<WebRequest> WebRequest::GetCached(std::string url, uint32_t version) {
    auto r = Get(std::move(url));
    r->cached_ = true;
    r->cacheVersion_ = version;
    return r;
}

void WebRequest::ClearCache() { DownloadCache::Instance().Clear(); }

void WebRequest::PumpAll() { WebRequestQueue::Instance().Pump(); }

void WebRequest::WaitForActivity(int maxMilliseconds) { WebRequestQueue::Instance().Wait(maxMilliseconds); }

int WebRequest::PendingCount() { return WebRequestQueue::Instance().Count(); }

// Cancel leaves the state at Done even for a request that was never sent, so a Send after it does
// nothing.
void WebRequest::Send() {
    if (state_ != State::Idle) return;
    auto& queue = WebRequestQueue::Instance();
    std::string reason;
    const auto resolved = UrlPolicy::Resolve(url_, &reason);
    if (!resolved) {
        error_ = "Refused address: " + reason;
        queue.EnqueueSettled(shared_from_this());
        return;
    }
    // curl gets fetchUrl_, while url_ stays as the caller gave it and serves as the cache key.
    fetchUrl_ = *resolved;
    // Two requests for a pair not yet stored both download, since the entry appears only in
    // FinishTransfer.
    if (cached_) {
        if (const auto* hit = DownloadCache::Instance().Find(url_, cacheVersion_)) {
            body_ = hit->bytes;
            responseCode_ = hit->responseCode;
            queue.EnqueueSettled(shared_from_this());
            return;
        }
    }
    queue.Enqueue(shared_from_this());
}

void WebRequest::Cancel() {
    if (state_ == State::Done) return;
    // The queue may hold the last reference to us.
    const auto keepAlive = weak_from_this().lock();
    // Must precede FreeHandles: Forget needs easy_ and the Running state to detach the handle from
    // the multi handle before it is destroyed.
    WebRequestQueue::Instance().Forget(*this);
    FreeHandles();
    body_.clear();
    error_ = "Request cancelled";
    state_ = State::Done;
}

void WebRequest::Release() {
    if (state_ != State::Done) Cancel();
    FreeHandles();
    body_.clear();
    // clear() alone would keep the buffer's capacity. error_ and responseCode_ stay readable.
    body_.shrink_to_fit();
    postBody_.clear();
    multipartForm_.reset();
}

float WebRequest::downloadProgress() const {
    if (state_ == State::Done) return 1.0f;
    // Also avoids dividing by zero; once the length is known, 250 of 1000 bytes gives 0.25.
    if (expectedBytes_ <= 0) return 0.0f;
    return std::clamp(float(double(receivedBytes_) / double(expectedBytes_)), 0.0f, 1.0f);
}

// A failed decode writes error_, so a request that had succeeded now counts as failed and later
// calls return nullopt at once.
std::optional<DecodedImage> WebRequest::decodeImage() {
    if (state_ != State::Done || !error_.empty()) return std::nullopt;
    std::string why;
    auto image = ImageDecoder::Decode(body_, &why);
    if (!image) error_ = "Not a picture: " + why;
    return image;
}

// Settings::Set keeps the caps above 0, so the casts cannot wrap. kind is read when the transfer
// starts, not in Send.
size_t WebRequest::SizeCap() const {
    const auto& s = Settings::Get();
    switch (kind) {
        case Kind::Picture: return size_t(s.maxPictureBytes);
        case Kind::Bundle: return size_t(s.maxBundleBytes);
        default: return size_t(s.maxDocumentBytes);
    }
}

// On false the state is already Done and error_ is set, so the queue only has to report the
// request. A null multiHandle, left by a failed curl start-up, takes that path too.
bool WebRequest::StartTransfer(void* multiHandle) {
    const auto& s = Settings::Get();
    sizeCap_ = SizeCap();
    CURL* easy = multiHandle ? curl_easy_init() : nullptr;
    if (!easy) {
        error_ = "Network unavailable: curl could not start";
        state_ = State::Done;
        return false;
    }
    easy_ = easy;
    curlError_ = std::make_unique<char[]>(CURL_ERROR_SIZE);
    // The zero lets FinishTransfer tell whether curl wrote a message. curl keeps the pointer, so
    // the buffer must outlive the easy handle.
    curlError_[0] = '\0';

    curl_easy_setopt(easy, CURLOPT_URL, fetchUrl_.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError_.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "digworks/" DIGWORKS_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Callbacks::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Callbacks::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Callbacks::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // Without this curl never calls OnProgress.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    // file:// is allowed as a starting address only (it was checked against our folders);
    // a server can never redirect us onto the local disk.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(s.maxRedirects));
    // Milliseconds never returns 0, which curl would not take as a short limit: 0.0004 s rounds to
    // 0 and becomes 1, while 2.5 s gives 2500.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(s.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(s.totalTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, long(s.stallBytesPerSecond));
    // curl takes whole seconds here, so 2.2 rounds up to 3; a 0 would turn the stall check off.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, long(std::ceil(s.stallTimeoutSeconds))));
    // Rejects a response whose announced length is over the cap; OnBody covers those that announce
    // none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sizeCap_));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);

    // No "Expect: 100-continue" round trip before a body: it only adds a stall.
    headers_ = curl_slist_append(nullptr, "Expect:");
    // curl does not copy the list, so headers_ must last as long as the transfer.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);

    if (method_ == Method::Post) {
        if (multipartForm_) {
            mime_ = curl_mime_init(easy);
            for (const auto& field : multipartForm_->fields()) {
                curl_mimepart* part = curl_mime_addpart(mime_);
                curl_mime_name(part, field.name.c_str());
                curl_mime_data(part, reinterpret_cast<const char*>(field.data.data()), field.data.size());
                if (field.binary) {
                    curl_mime_filename(part, field.filename.c_str());
                    curl_mime_type(part, field.mimeType.c_str());
                }
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime_);
        } else {
            // The size goes first because COPYPOSTFIELDS copies that many bytes at the moment it
            // is set.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody_.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody_.c_str());
        }
    }

    if (curl_multi_add_handle(static_cast<CURLM*>(multiHandle), easy) != CURLM_OK) {
        FreeHandles();
        error_ = "Network unavailable: curl refused the request";
        state_ = State::Done;
        return false;
    }
    state_ = State::Running;
    return true;
}

// The handle must already be off the multi handle, since FreeHandles destroys it here. The status
// code and curlError_ have to be read before that.
void WebRequest::FinishTransfer(int curlCode) {
    const auto result = static_cast<CURLcode>(curlCode);
    if (easy_) curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &responseCode_);
    // Tested first because the cut-off in OnBody reaches us as a plain write error, whose text
    // would hide the real cause.
    if (overCap_ || result == CURLE_FILESIZE_EXCEEDED) {
        error_ = "Response too large: more than " + std::to_string(sizeCap_) + " bytes";
        body_.clear();
    } else if (result != CURLE_OK) {
        error_ = (curlError_ && curlError_[0]) ? std::string(curlError_.get()) : std::string(curl_easy_strerror(result));
        body_.clear();
    } else if (responseCode_ >= 400) {
        // curl reports CURLE_OK for a 404 here, so the status itself has to be turned into an
        // error.
        error_ = StatusText();
    }
    FreeHandles();
    state_ = State::Done;
    // Runs before onComplete, so the callback can already look for this pair in the cache.
    // Failures and statuses from 400 up are not stored.
    if (cached_ && error_.empty())
        DownloadCache::Instance().Store({url_, cacheVersion_, responseCode_, body_}, size_t(Settings::Get().maxCacheBytes));
}

std::string WebRequest::StatusText() const {
    // "HTTP/1.1 404 Not Found"; HTTP/2 has no reason phrase, so add the usual one.
    std::string line = statusLine_.empty() ? "HTTP/1.1 " + std::to_string(responseCode_) : statusLine_;
    // "HTTP/2 404" has one space and gains " Not Found"; "HTTP/1.1 404 Not Found" has a second and
    // is left alone; "HTTP/2 418" stays, as no phrase is listed for it.
    const auto firstSpace = line.find(' ');
    const bool hasReason = firstSpace != std::string::npos && line.find(' ', firstSpace + 1) != std::string::npos;
    if (!hasReason && *ReasonPhrase(responseCode_)) line += std::string(" ") + ReasonPhrase(responseCode_);
    return line;
}

// An escaping exception would also skip the callbacks of the other requests that finished in the
// same pump.
void WebRequest::NotifyComplete() {
    if (!onComplete) return;
    // Nothing may unwind through the main loop.
    try {
        onComplete(*this);
    } catch (const std::exception& e) {
        Log::Exception(std::string("WebRequest: onComplete failed: ") + e.what(), "WebRequest.onComplete");
    } catch (...) {
        Log::Exception("WebRequest: onComplete failed", "WebRequest.onComplete");
    }
}

// Can run repeatedly, as each pointer is nulled. The easy handle goes first because it still
// refers to mime_, headers_ and curlError_.
void WebRequest::FreeHandles() {
    if (easy_) {
        curl_easy_cleanup(static_cast<CURL*>(easy_));
        easy_ = nullptr;
    }
    if (mime_) {
        curl_mime_free(mime_);
        mime_ = nullptr;
    }
    if (headers_) {
        curl_slist_free_all(headers_);
        headers_ = nullptr;
    }
    curlError_.reset();
}

}  // namespace dw
