/*
 * Sets a file aside under a timestamped name together with its SQLite companions. It first
 * searches for a name that is free for the whole group, then renames the companions and finally
 * the file. The first failed rename ends the work with its error and an empty path.
 */
#include "platform/prefs/MoveAside.h"

#include <array>
#include <ctime>
#include <string>

namespace engine {

namespace {

// Companions go first: a file arriving at the old name must never find a stale log waiting for it.
constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};
constexpr int kMaxCounter = 10000;

std::string utcStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return {text.data(), length};
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path out = path;
    // Appends to the file name itself; the / operator would start a new component.
    out += suffix;
    return out;
}

bool taken(const std::filesystem::path& path) {
    std::error_code ignored;
    // Anything but a clear "nothing there" (a dangling link, a path that cannot be checked) counts as taken.
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

// A leftover companion blocks the name as well: rename would overwrite it, or the moved file would
// be paired with a log that is not its own.
bool takenWithCompanions(const std::filesystem::path& path) {
    if (taken(path)) return true;
    for (const char* companion : kCompanions)
        if (taken(withSuffix(path, companion))) return true;
    return false;
}

}  // namespace

std::filesystem::path moveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now,
                                std::error_code& error) {
    error.clear();
    const std::string base = ".corrupt-" + utcStamp(now);
    std::filesystem::path target;
    for (int counter = 1;; ++counter) {
        // The loop has no condition of its own, so this limit ends it after 10000 names.
        if (counter > kMaxCounter) {
            error = std::make_error_code(std::errc::file_exists);
            return {};
        }
        // For "a.db" the first try ends in the bare stamp, as in "a.db.corrupt-20240131T235959Z",
        // and the second adds "-2".
        target = withSuffix(file, counter == 1 ? base : base + "-" + std::to_string(counter));
        if (!takenWithCompanions(target)) break;
    }
    for (const char* companion : kCompanions) {
        const auto from = withSuffix(file, companion);
        if (!taken(from)) continue;
        std::filesystem::rename(from, withSuffix(target, companion), error);
        if (error) return {};
    }
    std::filesystem::rename(file, target, error);
    if (error) return {};
    return target;
}

}  // namespace engine
