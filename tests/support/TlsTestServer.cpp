/*
 * Makes a short-lived key and certificate with the openssl tool, forks a child that becomes an
 * openssl HTTPS server, and connects to it over plain TCP until it accepts. The constructor runs
 * these steps in order and returns early after a failed certificate, leaving `running_` false. The
 * destructor ends the child and collects its exit status.
 */
#include "tests/support/TlsTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testsupport {

namespace {

// Binding to port 0 lets the kernel pick an unused port, which getsockname reads back; closing the
// socket frees it for the child to bind.
int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

bool accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

TlsTestServer::TlsTestServer(const std::filesystem::path& folder) : certificate_(folder / "cert.pem") {
    std::filesystem::path key = folder / "key.pem";
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                       " -addext subjectAltName=IP:127.0.0.1 -keyout '" + key.string() + "' -out '" +
                       certificate_.string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    port_ = freePort();
    child_ = ::fork();
    if (child_ == 0) {
        std::string accept = "127.0.0.1:" + std::to_string(port_);
        ::execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
                 certificate_.c_str(), "-key", key.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    for (int i = 0; i < 200 && !running_; ++i) {
        running_ = accepts(port_);
        if (!running_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TlsTestServer::~TlsTestServer() {
    // No child exists when the certificate or the fork failed, and kill with -1 would signal every
    // process it may reach.
    if (child_ <= 0) return;
    ::kill(child_, SIGTERM);
    int status = 0;
    ::waitpid(child_, &status, 0);
}

}  // namespace testsupport
