#pragma once
// A small real HTTP/1.1 server for tests: it listens on 127.0.0.1 on a free
// port from construction until Stop() or destruction, answers each connection
// from its own thread and closes it after one response. Routes are exact
// paths (the query is ignored); a folder can be served under a path prefix.
//
//     dwtest::TestHttpServer server;
//     server.Serve("/ad2/AdConfig.json", R"({"Type": 1})", "application/json");
//     server.ServeFolder("/ad2/Texture/", picturesFolder);   // files by name, never outside it
//     server.Status("/adtop/AdTopConfig.json", 503);
//     server.Redirect("/old/AdConfig.json", "/ad2/AdConfig.json");
//     server.Stall("/slow-host");                            // reads the request, never answers
//
//     auto r = dw::WebRequest::Get(server.Url("/ad2/AdConfig.json"));
//     r->Send();
//     ASSERT_TRUE(dwtest::PumpUntilDone(r));   // tests/engine/net/NetTestSupport.h
//     EXPECT_EQ(server.Hits("/ad2/AdConfig.json"), 1);
//
//     server.Stop();                           // from now on connections are refused
//
// Bodies can be held back: a response with Mode::HalfThenGate sends half its
// body and the rest once the test calls OpenGate(), so a download can be seen
// in progress without any clock. Mode::Trickle sends the body in small pieces
// with a pause between them (the server paces itself; tests never wait on time).
// Anything not routed is a 404 "no route".
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace dwtest {

class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;                          // path with query, as sent
        std::string path;                            // target without the query
        std::map<std::string, std::string> headers;  // lower-case names
        std::string body;
    };

    struct Response {
        enum class Mode {
            Normal,
            NeverAnswer,      // read the request, then say nothing until the client gives up
            HeadersThenHang,  // headers and the first 4 body bytes, then nothing
            HalfThenGate,     // headers and half the body; the rest once OpenGate() is called
            Trickle,          // the body in pieces of trickleBytes with tricklePause between
        };
        int status = 200;
        std::string reason;  // empty: the usual phrase for the status
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool sendLength = true;  // false: the body ends when the connection closes
        Mode mode = Mode::Normal;
        size_t trickleBytes = 256;
        std::chrono::milliseconds tricklePause{10};
    };

    using Handler = std::function<Response(const Request&)>;

    TestHttpServer() {
        if (::pipe2(wakePipe_, O_CLOEXEC) != 0 || ::pipe2(gatePipe_, O_CLOEXEC) != 0)
            throw std::runtime_error("TestHttpServer: pipe");
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listenFd_, 64) != 0)
            throw std::runtime_error("TestHttpServer: bind/listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptThread_ = std::thread([this] { AcceptLoop(); });
    }

    ~TestHttpServer() {
        Stop();
        for (int fd : {wakePipe_[0], wakePipe_[1], gatePipe_[0], gatePipe_[1]}) ::close(fd);
    }

    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path; still the same address after Stop().
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Answers requests for `path` (a later route for the same path replaces it).
    void Route(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(handler);
    }
    // A fixed body; any bytes, large ones too.
    void Serve(const std::string& path, std::string body, const std::string& contentType = "application/octet-stream",
               int status = 200) {
        Route(path, [body = std::move(body), contentType, status](const Request&) {
            Response r;
            r.status = status;
            r.headers.push_back({"Content-Type", contentType});
            r.body = body;
            return r;
        });
    }
    // A file read when it is asked for (so the test may change it between requests); 404 while missing.
    void ServeFile(const std::string& path, const std::string& file, const std::string& contentType = "application/octet-stream") {
        Route(path, [file, contentType](const Request&) { return FileResponse(file, contentType); });
    }
    // Every file of `folder` (and its subfolders) under the URL prefix ("/ad2/Texture/").
    // Names are percent-decoded; a name that would leave the folder (".." or "."
    // segments, empty segments, backslashes, NUL) is a 404, never a file outside it.
    void ServeFolder(const std::string& prefix, const std::string& folder) {
        std::lock_guard lock(mutex_);
        folders_.push_back({prefix.empty() || prefix.back() != '/' ? prefix + "/" : prefix, folder});
    }
    void Status(const std::string& path, int status, std::string body = {}) {
        Route(path, [status, body = std::move(body)](const Request&) {
            Response r;
            r.status = status;
            r.body = body;
            return r;
        });
    }
    // `location` as sent: a path on this server ("/new") or a whole address.
    void Redirect(const std::string& path, const std::string& location, int status = 302) {
        Route(path, [location, status](const Request&) {
            Response r;
            r.status = status;
            r.headers.push_back({"Location", location});
            return r;
        });
    }
    // Reads the request and never answers, until the client hangs up or the server stops.
    void Stall(const std::string& path) {
        Route(path, [](const Request&) {
            Response r;
            r.mode = Response::Mode::NeverAnswer;
            return r;
        });
    }

    // Requests whose path (without the query) was `path`, routed or not.
    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    int TotalHits() const {
        std::lock_guard lock(mutex_);
        return int(received_.size());
    }
    std::vector<Request> Received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    void ClearCounts() {
        std::lock_guard lock(mutex_);
        hits_.clear();
        received_.clear();
    }

    // Lets every held-back HalfThenGate body finish, now and for all later requests.
    void OpenGate() {
        char byte = 1;
        [[maybe_unused]] auto w = ::write(gatePipe_[1], &byte, 1);
    }

    // Closes the port and ends every open connection; waits for the server's threads.
    void Stop() {
        if (stopped_.exchange(true)) return;
        char byte = 1;
        [[maybe_unused]] auto w = ::write(wakePipe_[1], &byte, 1);
        if (acceptThread_.joinable()) acceptThread_.join();
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(mutex_);
            connections.swap(connections_);
        }
        for (auto& t : connections) t.join();
        ::close(listenFd_);
        listenFd_ = -1;
    }

    // `size` bytes in which every byte value occurs and no short stretch repeats,
    // so a dropped, doubled or reordered piece of a large body shows.
    static std::string PatternBytes(size_t size, uint32_t seed = 1) {
        std::string out(size, '\0');
        uint32_t s = seed;
        for (size_t i = 0; i < size; ++i) {
            s = s * 1664525u + 1013904223u;
            out[i] = char(s >> 24);
        }
        return out;
    }

    static std::string ReasonFor(int status) {
        switch (status) {
            case 200: return "OK";
            case 201: return "Created";
            case 204: return "No Content";
            case 206: return "Partial Content";
            case 301: return "Moved Permanently";
            case 302: return "Found";
            case 303: return "See Other";
            case 304: return "Not Modified";
            case 307: return "Temporary Redirect";
            case 308: return "Permanent Redirect";
            case 400: return "Bad Request";
            case 401: return "Unauthorized";
            case 403: return "Forbidden";
            case 404: return "Not Found";
            case 408: return "Request Timeout";
            case 429: return "Too Many Requests";
            case 500: return "Internal Server Error";
            case 502: return "Bad Gateway";
            case 503: return "Service Unavailable";
            case 504: return "Gateway Timeout";
            default: return "Status";
        }
    }

private:
    struct Folder {
        std::string prefix;
        std::string dir;
    };

    static Response NotFound(std::string body) {
        Response r;
        r.status = 404;
        r.body = std::move(body);
        return r;
    }

    static Response FileResponse(const std::string& file, const std::string& contentType) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return NotFound("no such file");
        Response r;
        r.headers.push_back({"Content-Type", contentType});
        r.body.assign(std::istreambuf_iterator<char>(in), {});
        return r;
    }

    static int HexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // The folder-relative file for a request path, or "" when it would leave the folder.
    static std::string FileInFolder(const std::string& rest) {
        std::string decoded;
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
                decoded += char(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
                i += 2;
            } else {
                decoded += rest[i];
            }
        }
        if (decoded.empty() || decoded.find('\0') != std::string::npos || decoded.find('\\') != std::string::npos)
            return {};
        size_t start = 0;
        for (;;) {
            const size_t slash = decoded.find('/', start);
            const std::string segment = decoded.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (segment.empty() || segment == "." || segment == "..") return {};
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return decoded;
    }

    static bool SendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return true;
    }

    static std::string Lower(std::string s) {
        for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // True when fd is readable; false when the server is stopping.
    bool WaitReadable(int fd) const {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        for (;;) {
            const int n = ::poll(fds, 2, -1);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (fds[1].revents) return false;
            return fds[0].revents != 0;
        }
    }

    // Waits until the client hangs up or the server stops.
    void HoldUntilHangUp(int client) const {
        char buf[4096];
        while (WaitReadable(client))
            if (::recv(client, buf, sizeof buf, 0) <= 0) return;
    }

    void AcceptLoop() {
        for (;;) {
            if (!WaitReadable(listenFd_)) return;
            const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, client] {
                Serve(client);
                ::close(client);
            });
        }
    }

    bool ReadRequest(int client, Request& req) const {
        std::string data;
        char buf[16384];
        size_t headerEnd = std::string::npos;
        while (headerEnd == std::string::npos) {
            if (!WaitReadable(client)) return false;
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return false;
            data.append(buf, size_t(n));
            headerEnd = data.find("\r\n\r\n");
        }
        const std::string head = data.substr(0, headerEnd);
        const size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const auto sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
        if (sp1 == std::string::npos || sp2 <= sp1) return false;
        req.method = requestLine.substr(0, sp1);
        req.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        req.path = req.target.substr(0, req.target.find('?'));
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string::npos) end = head.size();
            const std::string line = head.substr(pos, end - pos);
            if (auto colon = line.find(':'); colon != std::string::npos) {
                size_t v = colon + 1;
                while (v < line.size() && line[v] == ' ') ++v;
                req.headers[Lower(line.substr(0, colon))] = line.substr(v);
            }
            pos = end + 2;
        }
        size_t bodyLength = 0;
        if (auto it = req.headers.find("content-length"); it != req.headers.end()) {
            try {
                bodyLength = std::stoul(it->second);
            } catch (const std::exception&) {
                return false;
            }
        }
        req.body = data.substr(headerEnd + 4);
        while (req.body.size() < bodyLength) {
            if (!WaitReadable(client)) return false;
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return false;
            req.body.append(buf, size_t(n));
        }
        return true;
    }

    Response Answer(const Request& req) {
        Handler handler;
        std::string folderFile;
        {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            received_.push_back(req);
            if (auto it = routes_.find(req.path); it != routes_.end()) {
                handler = it->second;
            } else {
                const Folder* best = nullptr;
                for (const Folder& f : folders_)
                    if (req.path.rfind(f.prefix, 0) == 0 && (!best || f.prefix.size() > best->prefix.size())) best = &f;
                if (best) {
                    const std::string name = FileInFolder(req.path.substr(best->prefix.size()));
                    if (name.empty()) return NotFound("refused name");
                    folderFile = best->dir + "/" + name;
                }
            }
        }
        if (handler) return handler(req);
        if (!folderFile.empty()) return FileResponse(folderFile, "application/octet-stream");
        return NotFound("no route");
    }

    void Serve(int client) {
        Request req;
        if (!ReadRequest(client, req)) return;
        const Response res = Answer(req);
        using Mode = Response::Mode;

        if (res.mode == Mode::NeverAnswer) return HoldUntilHangUp(client);

        std::string head = "HTTP/1.1 " + std::to_string(res.status) + " " +
                           (res.reason.empty() ? ReasonFor(res.status) : res.reason) + "\r\n";
        for (const auto& [name, value] : res.headers) head += name + ": " + value + "\r\n";
        if (res.sendLength) head += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        const std::string body = req.method == "HEAD" ? std::string() : res.body;

        switch (res.mode) {
            case Mode::HeadersThenHang:
                if (SendAll(client, head + body.substr(0, std::min<size_t>(4, body.size())))) HoldUntilHangUp(client);
                return;
            case Mode::HalfThenGate: {
                const size_t half = body.size() / 2;
                if (!SendAll(client, head + body.substr(0, half))) return;
                // Hold the rest back until the gate opens, the client hangs up or the server stops.
                char buf[4096];
                for (;;) {
                    pollfd fds[3] = {{gatePipe_[0], POLLIN, 0}, {wakePipe_[0], POLLIN, 0}, {client, POLLIN, 0}};
                    if (::poll(fds, 3, -1) < 0) continue;
                    if (fds[1].revents) return;
                    if (fds[2].revents && ::recv(client, buf, sizeof buf, 0) <= 0) return;
                    if (fds[0].revents) break;
                }
                SendAll(client, body.substr(half));
                break;
            }
            case Mode::Trickle: {
                if (!SendAll(client, head)) return;
                const size_t piece = std::max<size_t>(1, res.trickleBytes);
                for (size_t at = 0; at < body.size(); at += piece) {
                    if (at > 0) {
                        // The pause doubles as a check for a stopping server.
                        pollfd wake{wakePipe_[0], POLLIN, 0};
                        if (::poll(&wake, 1, int(res.tricklePause.count())) > 0) return;
                    }
                    if (!SendAll(client, body.substr(at, piece))) return;
                }
                break;
            }
            case Mode::Normal:
            case Mode::NeverAnswer:
                if (!SendAll(client, head + body)) return;
                break;
        }
        ::shutdown(client, SHUT_WR);
    }

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int gatePipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopped_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::vector<Folder> folders_;
    std::map<std::string, int> hits_;
    std::vector<Request> received_;
    std::vector<std::thread> connections_;
};

}  // namespace dwtest
