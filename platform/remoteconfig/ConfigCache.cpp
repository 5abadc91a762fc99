/*
 * Keeps one JSON object on disk. Reading treats a missing, unreadable or malformed file alike as
 * no cache, while writing reports which step failed.
 */
#include "platform/remoteconfig/ConfigCache.h"

#include "platform/core/JsonText.h"
#include "platform/core/RegularFile.h"

namespace engine::remoteconfig {

std::optional<nlohmann::json> ConfigCache::load() const {
    if (file_.empty()) return std::nullopt;
    RegularFile in = RegularFile::open(file_, RegularFile::Mode::Read);
    if (!in.isOpen()) return std::nullopt;
    const std::optional<std::string> text = in.readAll();
    if (!text) return std::nullopt;
    JsonText::Parsed parsed = JsonText::parse(*text);
    // Valid JSON that is an array, a number or null also counts as no cache, so a caller that gets
    // a value can rely on it being an object.
    if (!parsed.value || !parsed.value->is_object()) return std::nullopt;
    return std::move(parsed.value);
}

bool ConfigCache::store(const nlohmann::json& values, std::string& error) const {
    if (file_.empty()) return true;
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    {
        // This handle lives only inside the block, so it is destroyed before the rename below.
        RegularFile out = RegularFile::open(temporary, RegularFile::Mode::Replace);
        if (!out.isOpen() || !out.writeAll(values.dump())) {
            error = "cannot write " + temporary.string() + " (" + out.problem() + ")";
            std::error_code ignored;
            // Only a file of ours is removed; whatever else is in the way stays as it was found.
            if (out.isOpen()) std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, file_, failed);
    if (failed) {
        error = "cannot replace " + file_.string() + ": " + failed.message();
        // The message above is built first because this call overwrites the error code.
        std::filesystem::remove(temporary, failed);
        return false;
    }
    return true;
}

}  // namespace engine::remoteconfig
