/*
 * Runs a small HTTP server on the loopback address, so a client can be tested against real
 * sockets. The constructor opens the listener and starts a thread, which takes one connection at a
 * time, reads the request, and sends the answer the test has set. The answer and the last request
 * body are shared between threads under the mutex. Waits are short polls, so the stop flag is
 * noticed and the destructor can join the thread.
 */
#include "tests/support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

// The longest a wait goes without looking at the stop flag.
constexpr int kPollMilliseconds = 20;

int boundSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname() then tells which, so servers running
    // side by side do not collide.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("test server: cannot bind 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// False means either that the server is stopping or that poll failed; callers tell them apart by
// the flag.
bool waitReadable(int fd, const std::atomic<bool>& stopping) {
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, kPollMilliseconds);
        if (ready > 0) return true;
        if (ready < 0) return false;
    }
    return false;
}

void sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send() may take part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that hung
        // up into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

HttpTestServer::HttpTestServer() {
    listener_ = boundSocket(port_);
    if (::listen(listener_, 8) != 0) throw std::runtime_error("test server: cannot listen");
    // Started after listen(), so a client can connect as soon as the constructor returns; the
    // system queues it until the thread accepts.
    thread_ = std::thread([this] { serve(); });
}

HttpTestServer::~HttpTestServer() {
    stopping_ = true;
    // Joined before the listener is closed, because the thread polls and accepts on it until it
    // ends.
    thread_.join();
    ::close(listener_);
}

void HttpTestServer::answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
    stall_ = false;
}

// Sends a 200 with a body that stops short, then keeps the connection open. answer() goes back to
// whole replies.
void HttpTestServer::stallAfter(std::string partialBody) {
    std::lock_guard lock(mutex_);
    status_ = 200;
    body_ = std::move(partialBody);
    stall_ = true;
}

std::string HttpTestServer::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

std::string HttpTestServer::lastRequestBody() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

// Binds a port to learn a free number, then gives it up, so that connecting to it is refused.
std::string HttpTestServer::refusingUrl() {
    int port = 0;
    int fd = boundSocket(port);
    ::close(fd);  // the port was free a moment ago and nothing listens on it now
    return "http://127.0.0.1:" + std::to_string(port) + "/config";
}

void HttpTestServer::serve() {
    while (!stopping_) {
        if (!waitReadable(listener_, stopping_)) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        handle(connection);
        ::close(connection);
    }
}

void HttpTestServer::handle(int connection) {
    std::string request;
    std::size_t headerEnd = std::string::npos;
    std::size_t wanted = 0;
    char buffer[4096];
    while (!stopping_) {
        if (headerEnd == std::string::npos) {
            headerEnd = request.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::size_t at = request.find("Content-Length:");
                std::size_t length = at == std::string::npos ? 0 : std::strtoul(request.c_str() + at + 15, nullptr, 10);
                // The four bytes are the blank line's \r\n\r\n: headers ending at 100 with a
                // length of 20 need 124 bytes. Without a length the request ends with its headers.
                wanted = headerEnd + 4 + length;
            }
        }
        if (headerEnd != std::string::npos && request.size() >= wanted) break;
        if (!waitReadable(connection, stopping_)) return;
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    int status;
    std::string body;
    bool stall;
    {
        // Copies the answer and releases the lock before sending, so a stalled reply does not
        // block a test that calls answer().
        std::lock_guard lock(mutex_);
        lastRequest_ = headerEnd == std::string::npos ? std::string() : request.substr(headerEnd + 4);
        status = status_;
        body = body_;
        stall = stall_;
    }
    ++requests_;
    // A stalled reply promises 4096 bytes more than it sends, so a client that got 10 bytes is
    // told to expect 4106 and keeps waiting.
    std::size_t promised = stall ? body.size() + 4096 : body.size();
    sendAll(connection, "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(promised) + "\r\nConnection: close\r\n\r\n" + body);
    if (!stall) return;
    // Hold the connection open and say nothing more, until the client gives up or the test ends.
    while (!stopping_) {
        pollfd p{connection, POLLIN, 0};
        if (::poll(&p, 1, kPollMilliseconds) > 0) {
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            // Zero bytes means the client closed its end; anything else it sends is read and
            // dropped.
            if (n <= 0) return;
        }
    }
}

}  // namespace testsupport
