/*
 * Reads the stored player id and accepts it only if it has exactly the form freshId produces;
 * otherwise it makes a new one and writes it over the old.
 */
#include "platform/remoteconfig/PlayerIdentity.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/core/RegularFile.h"

namespace engine::remoteconfig {

namespace {
constexpr std::size_t kIdLength = 32;

std::string freshId() {
    std::random_device entropy;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    // Each digit takes its own draw, reduced to 0..15: a draw of 26 gives 10, the digit 'a'.
    for (std::size_t i = 0; i < kIdLength; ++i) id += kDigits[entropy() % 16];
    return id;
}
}  // namespace

bool PlayerIdentity::wellFormed(const std::string& id) {
    return id.size() == kIdLength &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

std::optional<std::string> PlayerIdentity::loadOrCreate(std::string& error) const {
    if (file_.empty()) return freshId();
    if (RegularFile in = RegularFile::open(file_, RegularFile::Mode::Read); in.isOpen()) {
        // The file ends in the newline written below; untrimmed, the 33 characters would fail
        // wellFormed and replace the id every session.
        std::string stored = in.readAll().value_or("");
        while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back()))) stored.pop_back();
        if (wellFormed(stored)) return stored;
    }
    // No id yet, or one that was damaged: a new anonymous player.
    std::string id = freshId();
    RegularFile out = RegularFile::open(file_, RegularFile::Mode::Replace);
    // The id is returned only once written, since an unsaved one would change next session.
    if (!out.isOpen() || !out.writeAll(id + "\n")) {
        error = "cannot store the player id in " + file_.string() + " (" + out.problem() + ")";
        return std::nullopt;
    }
    return id;
}

}  // namespace engine::remoteconfig
