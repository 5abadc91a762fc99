#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

/// A tiny HTTP/1.1 server on 127.0.0.1 for tests of remote fetches, on a port of its own, served from
/// one thread. It answers what it is told to: a status and a body (500, empty, garbage...), or headers
/// and part of a body followed by silence (a stalled response) until it is stopped. Every request is
/// read whole first and counted.
class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    void answer(int status, std::string body);
    /// Sends the headers (promising more body than it sends) and `partialBody`, then nothing more.
    void stallAfter(std::string partialBody);

    std::string url() const;
    int requestCount() const { return requests_.load(); }
    std::string lastRequestBody() const;

    /// A URL on 127.0.0.1 where nothing listens, so a connection is refused.
    static std::string refusingUrl();

private:
    void serve();
    void handle(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_ = "{}";
    bool stall_ = false;
    std::string lastRequest_;
    std::thread thread_;
};

}  // namespace testsupport
