#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::remoteconfig {

/// The last remote values, kept in the data folder for runs that cannot fetch. Written whole to a
/// temporary file and renamed over the old one, so a crash leaves the previous cache or the new one.
class ConfigCache {
public:
    /// An empty `file` keeps nothing: load() finds none and store() has nothing to do.
    explicit ConfigCache(std::filesystem::path file) : file_(std::move(file)) {}

    /// The cached values; none when there is no cache or it cannot be read as a JSON object (one written
    /// by hand or by an older build may be deeper than any answer that is accepted now).
    std::optional<nlohmann::json> load() const;
    /// False (with the reason in `error`) when the file cannot be written.
    bool store(const nlohmann::json& values, std::string& error) const;

private:
    std::filesystem::path file_;
};

}  // namespace engine::remoteconfig
