/*
 * Posts to local servers that each test starts for itself, and judges the returned Outcome by its
 * ok flag and by a word looked for in its error text. The settings come from one helper with short
 * limits, so a fetch that goes wrong ends within seconds; a test that needs another limit changes
 * its own copy before posting. The stop flag stays false in every test, so no fetch here is ended
 * from outside.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/remoteconfig/CurlFetcher.h"
#include "tests/prefs/TempDir.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TlsTestServer.h"

namespace remoteconfigtest {
namespace {

using engine::remoteconfig::CurlFetcher;
using engine::remoteconfig::RemoteConfigSettings;

// The stall limit of 1 s lies below the 4 s total, so a silent server meets the stall limit first.
RemoteConfigSettings quick(std::string url) {
    RemoteConfigSettings s;
    s.url = std::move(url);
    s.connectTimeoutSeconds = 2.0;
    s.totalTimeoutSeconds = 4.0;
    s.stallSeconds = 1.0;
    return s;
}

TEST(CurlFetcher, AnUntrustedCertificateFailsTheFetchAndATrustedOnePasses) {
    prefstest::TempDir folder;
    testsupport::TlsTestServer server(folder.path());
    ASSERT_TRUE(server.running()) << "openssl s_server did not start";
    std::atomic<bool> stop{false};

    CurlFetcher::Outcome untrusted = CurlFetcher::post(quick(server.url()), "{}", stop);
    EXPECT_FALSE(untrusted.ok);
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;

    RemoteConfigSettings trusting = quick(server.url());
    trusting.totalTimeoutSeconds = 1.0;  // the handshake is what counts; the tool's answer to a POST is not
    trusting.caBundle = server.certificate().string();
    CurlFetcher::Outcome trusted = CurlFetcher::post(trusting, "{}", stop);
    // ok is left unchecked: a fetch that got past the handshake may still end at the 1 s total.
    EXPECT_EQ(trusted.error.find("certificate"), std::string::npos) << trusted.error;
}

TEST(CurlFetcher, AnswersLargerThanTheCapAreRefused) {
    testsupport::HttpTestServer server;
    // The status is a plain 200 and the JSON is well formed, so the size, 70011 bytes, is the only
    // ground for refusal.
    server.answer(200, "{\"pad\": \"" + std::string(70000, 'x') + "\"}");
    std::atomic<bool> stop{false};
    CurlFetcher::Outcome out = CurlFetcher::post(quick(server.url()), "{}", stop);
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.error.find("larger than"), std::string::npos) << out.error;
}

TEST(CurlFetcher, AServerThatSendsItsHeadersAndThenNothingIsGivenUpAtTheStallLimit) {
    testsupport::HttpTestServer server;
    server.stallAfter("");
    RemoteConfigSettings settings = quick(server.url());
    settings.totalTimeoutSeconds = 30.0;  // far beyond the stall limit: only the stall can end it
    std::atomic<bool> stop{false};
    CurlFetcher::Outcome out = CurlFetcher::post(settings, std::string(600, ' ') + "{}", stop);
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.error.find("stalled"), std::string::npos) << out.error;
}

TEST(CurlFetcher, TheUrlSchemeIsReadWithoutCase) {
    testsupport::HttpTestServer server;
    server.answer(200, "{}");
    std::string url = server.url();
    ASSERT_TRUE(url.starts_with("http://"));
    std::atomic<bool> stop{false};
    CurlFetcher::Outcome out = CurlFetcher::post(quick("HTTP://" + url.substr(7)), "{}", stop);
    EXPECT_TRUE(out.ok) << out.error;
    EXPECT_FALSE(CurlFetcher::post(quick("ftp://" + url.substr(7)), "{}", stop).ok);
}

}  // namespace
}  // namespace remoteconfigtest
