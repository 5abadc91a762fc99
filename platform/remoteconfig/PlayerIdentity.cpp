/*
 * Reads the stored player id and accepts it if well formed; otherwise makes a random one and
 * returns it only once it is written.
 */
#include "platform/remoteconfig/PlayerIdentity.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>

namespace engine::remoteconfig {

namespace {
constexpr std::size_t kIdLength = 32;

std::string freshId() {
    std::random_device entropy;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    // Each digit takes 4 random bits, 128 in all.
    for (std::size_t i = 0; i < kIdLength; ++i) id += kDigits[entropy() % 16];
    return id;
}
}  // namespace

// Accepts just what freshId() produces, so uppercase digits are rejected.
bool PlayerIdentity::wellFormed(const std::string& id) {
    return id.size() == kIdLength &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

std::optional<std::string> PlayerIdentity::loadOrCreate(std::string& error) const {
    {
        std::ifstream in(file_);
        std::string stored;
        // Extraction skips whitespace, which drops the newline written below. The enclosing block
        // closes the file before it is reopened for writing.
        if (in >> stored && wellFormed(stored)) return stored;
    }
    // No id yet, or one that was damaged: a new anonymous player.
    std::string id = freshId();
    std::ofstream out(file_, std::ios::trunc);
    out << id << "\n";
    out.flush();
    if (!out) {
        error = "cannot store the player id in " + file_.string();
        return std::nullopt;
    }
    return id;
}

}  // namespace engine::remoteconfig
