#include "platform/remoteconfig/ConfigCache.h"

#include <fstream>
#include <sstream>

#include "platform/core/JsonText.h"

namespace engine::remoteconfig {

std::optional<nlohmann::json> ConfigCache::load() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    JsonText::Parsed parsed = JsonText::parse(text.str());
    if (!parsed.value || !parsed.value->is_object()) return std::nullopt;
    return std::move(parsed.value);
}

bool ConfigCache::store(const nlohmann::json& values, std::string& error) const {
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << values.dump();
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, file_, failed);
    if (failed) {
        error = "cannot replace " + file_.string() + ": " + failed.message();
        std::filesystem::remove(temporary, failed);
        return false;
    }
    return true;
}

}  // namespace engine::remoteconfig
