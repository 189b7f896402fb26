#pragma once
// A small HTTP/1.1 server for the net tests: listens on 127.0.0.1 on a free
// port, answers canned routes from its own threads, and can hold a response
// open (never answer, or stop half-way until the test opens the gate).
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dwtest {

class TestHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;  // path with query, as sent
        std::map<std::string, std::string> headers;  // lower-case names
        std::string body;
    };

    struct Response {
        enum class Mode {
            Normal,
            NeverAnswer,      // read the request, then say nothing until the client gives up
            HeadersThenHang,  // headers and the first body bytes, then nothing
            HalfThenGate,     // headers and half the body; the rest once OpenGate() is called
        };
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        bool sendLength = true;  // false: the body ends when the connection closes
        Mode mode = Mode::Normal;
    };

    using Handler = std::function<Response(const Request&)>;

    TestHttpServer();
    ~TestHttpServer();

    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    void Route(const std::string& path, Handler handler);
    int Hits(const std::string& path) const;
    std::vector<Request> Received() const;
    void OpenGate();

private:
    void AcceptLoop();
    void Serve(int client);
    bool WaitReadable(int fd) const;

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int gatePipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::map<std::string, int> hits_;
    std::vector<Request> received_;
    std::vector<std::thread> connections_;
    std::atomic<bool> stopping_{false};
};

}  // namespace dwtest
