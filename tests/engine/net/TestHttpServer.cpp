/*
 * Runs a loopback HTTP server in which one thread accepts clients and a separate thread serves one
 * request per connection. Serve reads the request, records it, runs the handler routed for its
 * path and sends the answer in the way the response's mode asks. Routes, counters, recorded
 * requests and the thread list are shared under mutex_. Blocking waits also watch wakePipe_, so
 * the destructor can end them with a single byte, and gatePipe_ releases held bodies in the same
 * way.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace dwtest {
namespace {
// send may take just part of the data, so this loops until everything is gone. MSG_NOSIGNAL turns
// a client that hung up into a false result instead of a SIGPIPE that would end the test process.
bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can be; hence the
    // cast.
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

TestHttpServer::TestHttpServer() {
    if (::pipe(wakePipe_) != 0 || ::pipe(gatePipe_) != 0) throw std::runtime_error("pipe");
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0)
        throw std::runtime_error("bind/listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, since AcceptLoop uses the listening socket and the wake pipe at once.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

// The order matters: wake the waiting threads, join the accept thread so that no connection can be
// added, join the connections, and close the descriptors once no thread polls them. The wake byte
// is not read by anyone, so one write reaches every waiting thread.
TestHttpServer::~TestHttpServer() {
    stopping_ = true;
    char byte = 1;
    [[maybe_unused]] auto w = ::write(wakePipe_[1], &byte, 1);
    acceptThread_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // The threads are moved out and joined without the lock, because Serve takes mutex_ itself
        // and joining under it could deadlock.
        connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
    for (int fd : {listenFd_, wakePipe_[0], wakePipe_[1], gatePipe_[0], gatePipe_[1]}) ::close(fd);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    // The key is the path without its query, as Serve looks it up. Routing the same path again
    // replaces the handler.
    routes_[path] = std::move(handler);
}

int TestHttpServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    // Requests answered with 404 count too, since Serve counts before it looks for a route.
    return it == hits_.end() ? 0 : it->second;
}

std::vector<TestHttpServer::Request> TestHttpServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void TestHttpServer::OpenGate() {
    // The byte is never read, so the gate stays open for every later request too.
    char byte = 1;
    [[maybe_unused]] auto w = ::write(gatePipe_[1], &byte, 1);
}

// True when fd is readable; false when the server is stopping.
bool TestHttpServer::WaitReadable(int fd) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    for (;;) {
        // Waits without a time limit; a stop, activity on fd or an error ends it.
        const int n = ::poll(fds, 2, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // Checked first, so stopping wins over data that is still waiting.
        if (fds[1].revents) return false;
        // Any event counts, including a hang-up or an error; the caller's next recv then reports
        // it.
        return fds[0].revents != 0;
    }
}

void TestHttpServer::AcceptLoop() {
    while (!stopping_) {
        if (!WaitReadable(listenFd_)) return;
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard lock(mutex_);
        // A thread per client keeps a held response from blocking other requests. Finished threads
        // stay in the list until the destructor joins them.
        connections_.emplace_back([this, client] {
            Serve(client);
            ::close(client);
        });
    }
}

void TestHttpServer::Serve(int client) {
    std::string data;
    char buf[16384];
    size_t headerEnd = std::string::npos;
    // The header block may arrive in pieces, and the last piece may already carry the start of the
    // body.
    while (headerEnd == std::string::npos) {
        if (!WaitReadable(client)) return;
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        data.append(buf, size_t(n));
        headerEnd = data.find("\r\n\r\n");
    }
    Request req;
    {
        const std::string head = data.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        // For "GET /text HTTP/1.1" the spaces are at 3 and 9, so the target is the 5 characters
        // from 4 on.
        const auto sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
        req.method = requestLine.substr(0, sp1);
        req.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string::npos) end = head.size();
            const std::string line = head.substr(pos, end - pos);
            // Splits at the first colon, so values may contain more of them. A repeated header
            // keeps its last value.
            if (auto colon = line.find(':'); colon != std::string::npos) {
                size_t v = colon + 1;
                while (v < line.size() && line[v] == ' ') ++v;
                req.headers[Lower(line.substr(0, colon))] = line.substr(v);
            }
            pos = end + 2;
        }
    }
    size_t bodyLength = 0;
    if (auto it = req.headers.find("content-length"); it != req.headers.end()) bodyLength = std::stoul(it->second);
    // Skips the 4 characters of the blank line; whatever follows is the part of the body read so
    // far.
    req.body = data.substr(headerEnd + 4);
    while (req.body.size() < bodyLength) {
        if (!WaitReadable(client)) return;
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        req.body.append(buf, size_t(n));
    }

    const std::string path = req.target.substr(0, req.target.find('?'));
    Handler handler;
    {
        // The request is recorded before the answer, so a response that is held back still counts.
        // The handler is copied out and run without the lock, so it may call Route or Hits itself.
        std::lock_guard lock(mutex_);
        ++hits_[path];
        received_.push_back(req);
        if (auto it = routes_.find(path); it != routes_.end()) handler = it->second;
    }
    Response res;
    if (handler) {
        res = handler(req);
    } else {
        res.status = 404;
        res.reason = "Not Found";
        res.body = "no route";
    }

    if (res.mode == Response::Mode::NeverAnswer) {
        // Wait for the client to hang up (readable with EOF) or for the server to stop.
        while (WaitReadable(client))
            if (::recv(client, buf, sizeof buf, 0) <= 0) return;
        return;
    }

    std::string head = "HTTP/1.1 " + std::to_string(res.status) + " " + res.reason + "\r\n";
    for (const auto& [name, value] : res.headers) head += name + ": " + value + "\r\n";
    if (res.sendLength) head += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";

    if (res.mode == Response::Mode::HeadersThenHang || res.mode == Response::Mode::HalfThenGate) {
        // HalfThenGate sends size / 2 bytes first, so 2 of 5; HeadersThenHang sends at most 4.
        const size_t half = res.mode == Response::Mode::HalfThenGate ? res.body.size() / 2 : std::min<size_t>(4, res.body.size());
        if (!SendAll(client, head + res.body.substr(0, half))) return;
        if (res.mode == Response::Mode::HeadersThenHang) {
            while (WaitReadable(client))
                if (::recv(client, buf, sizeof buf, 0) <= 0) return;
            return;
        }
        // Hold the rest back until the gate opens, the client hangs up or the server stops.
        for (;;) {
            pollfd fds[3] = {{gatePipe_[0], POLLIN, 0}, {wakePipe_[0], POLLIN, 0}, {client, POLLIN, 0}};
            if (::poll(fds, 3, -1) < 0) continue;
            if (fds[1].revents) return;
            // Bytes the client sends meanwhile are read and dropped; a result of 0 or less means
            // it has gone.
            if (fds[2].revents && ::recv(client, buf, sizeof buf, 0) <= 0) return;
            if (fds[0].revents) break;
        }
        SendAll(client, res.body.substr(half));
        return;
    }
    // Shutting down the write side afterwards marks the end of the body, which a client needs when
    // no Content-Length was sent.
    SendAll(client, head + res.body);
    ::shutdown(client, SHUT_WR);
}

}  // namespace dwtest
