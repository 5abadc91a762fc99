/*
 * Works out where a game's data belongs and creates folders on request. The base comes from
 * XDG_DATA_HOME, then HOME, then the user's passwd entry, and the game name is appended as a
 * single component. defaultDataDir swallows creation errors, while prepareDataDir turns them into
 * a message.
 */
#include "platform/prefs/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// A slash or a dot name could lead out of the base folder, and a NUL would cut the path short in
// system calls.
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The XDG rules say a relative value is to be ignored, as if unset.
std::filesystem::path absoluteFromEnv(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path{};
}

std::filesystem::path homeDir() {
    if (auto home = absoluteFromEnv("HOME"); !home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when there is no entry, so found must be checked too. pw_dir
    // points into buffer and is copied into the returned path before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    throw std::runtime_error("no home directory: HOME is unset and the user has no passwd entry");
}

}  // namespace

std::filesystem::path defaultDataDir(std::string_view gameName) {
    if (!isPlainName(gameName))
        throw std::invalid_argument("game name '" + std::string(gameName) + "' is not a plain directory name");
    std::filesystem::path base = absoluteFromEnv("XDG_DATA_HOME");
    if (base.empty()) base = homeDir() / ".local" / "share";
    const std::filesystem::path dir = base / std::string(gameName);
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

std::string prepareDataDir(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // is_directory reuses the error variable, so the second test keeps a failed lookup's own
    // reason instead of replacing it with not_a_directory.
    if (!error && !std::filesystem::is_directory(dir, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (!error) return {};
    return "cannot create the data folder '" + dir.string() + "' (" + error.message() + ")";
}

}  // namespace engine
