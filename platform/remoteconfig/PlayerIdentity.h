#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine::remoteconfig {

/// The anonymous player id, made once and kept in the data folder: 32 random hexadecimal digits.
class PlayerIdentity {
public:
    /// An empty `file` keeps nothing: every session is a new player.
    explicit PlayerIdentity(std::filesystem::path file) : file_(std::move(file)) {}

    /// The stored id, or a new one written first; none (with `error`) when it cannot be kept.
    std::optional<std::string> loadOrCreate(std::string& error) const;

    static bool wellFormed(const std::string& id);

private:
    std::filesystem::path file_;
};

}  // namespace engine::remoteconfig
