#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace testsupport {

/// An HTTPS server on 127.0.0.1 with a self-signed certificate for 127.0.0.1, run by the openssl
/// command-line tool as a child process that the test starts and stops. `certificate()` is the PEM a
/// client may trust to accept it.
class TlsTestServer {
public:
    explicit TlsTestServer(const std::filesystem::path& folder);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    /// False when the certificate could not be made or the server did not come up.
    bool running() const { return running_; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/config"; }
    const std::filesystem::path& certificate() const { return certificate_; }

private:
    std::filesystem::path certificate_;
    pid_t child_ = -1;
    int port_ = 0;
    bool running_ = false;
};

}  // namespace testsupport
