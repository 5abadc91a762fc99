/*
 * Sends one blocking POST through libcurl and turns the result into an outcome holding either the
 * body or an error text. While curl_easy_perform runs, it calls collect for body bytes and
 * progress at intervals, on the same thread, so the Transfer they share on post's stack needs no
 * lock. Either callback can end the transfer early, and post then reads the flags they left to
 * word the error.
 */
#include "platform/remoteconfig/CurlFetcher.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

#include "platform/core/TextFormat.h"

namespace engine::remoteconfig {

namespace {

using Clock = std::chrono::steady_clock;

struct Transfer {
    std::string body;
    long limit = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
    // curl's own low-speed limit averages over a window that still holds the request just sent, so a
    // server that answers headers and then nothing outlasts it; silence is timed here instead.
    Clock::duration stallLimit{};
    // The clock starts when the Transfer is built, so connecting and waiting for the first byte
    // count as silence too.
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastBytes = 0;
    bool stalled = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Checked before appending, so the body stops at the limit: with a limit of 10 and 8 bytes
    // held, 2 more are kept but 3 end the transfer.
    if (static_cast<long>(transfer->body.size() + bytes) > transfer->limit) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int progress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    auto* transfer = static_cast<Transfer*>(user);
    // A nonzero return makes curl abort. A stop sets no flag of its own, so post reports it with
    // curl's own error text.
    if (transfer->stop && transfer->stop->load()) return 1;
    Clock::time_point now = Clock::now();
    // Both directions count, so a slow upload is not mistaken for a silent server.
    if (downloaded + uploaded != transfer->lastBytes) {
        transfer->lastBytes = downloaded + uploaded;
        transfer->lastActivity = now;
    } else if (now - transfer->lastActivity >= transfer->stallLimit) {
        transfer->stalled = true;
        return 1;
    }
    return 0;
}

// Fractions of a millisecond are cut off: 2.5 gives 2500, and anything under 0.001 gives 0, which
// curl does not treat as an immediate timeout.
long milliseconds(double seconds) { return static_cast<long>(seconds * 1000.0); }

// Concurrent first requests wait here until the one global initialisation has finished.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlFetcher::Outcome CurlFetcher::post(const RemoteConfigSettings& settings, const std::string& jsonBody,
                                       const std::atomic<bool>& stop) {
    if (std::optional<Outcome> refused = Outcome::refusing(settings.url)) return *refused;
    Outcome out;
    initialiseCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        out.error = "libcurl could not start a transfer";
        return out;
    }
    Transfer transfer;
    transfer.limit = settings.maxBodyBytes;
    transfer.stop = &stop;
    transfer.stallLimit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.stallSeconds));
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // curl keeps only a pointer to the list, so it must stay alive until the transfer ends.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, curl_slist_free_all);

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, settings.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, so a 302 ends below as an HTTP error.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caBundle.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, settings.caBundle.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get SIGALRM from timeouts
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(settings.connectTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, milliseconds(settings.totalTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    // curl does not copy the body either; jsonBody must stay unchanged until curl_easy_perform
    // returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, jsonBody.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(jsonBody.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // Without this curl never calls progress, and neither the stop flag nor the stall limit would
    // work.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.httpStatus);
    // The flags come before the curl code because a callback that aborts also makes curl fail,
    // with a vaguer message. A partial body is never handed out.
    if (transfer.tooLarge) {
        out.error = "the answer is larger than " + std::to_string(settings.maxBodyBytes) + " bytes";
    } else if (transfer.stalled) {
        out.error = "the server stalled: nothing came for " + fixedDecimals(settings.stallSeconds, 1) + " s";
    } else if (code != CURLE_OK) {
        out.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    } else if (out.httpStatus < 200 || out.httpStatus >= 300) {
        out.error = "the server answered HTTP " + std::to_string(out.httpStatus);
    } else {
        out.ok = true;
        out.body = std::move(transfer.body);
    }
    return out;
}

}  // namespace engine::remoteconfig
