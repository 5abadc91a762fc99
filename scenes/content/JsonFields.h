#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "scenes/content/ContentError.h"

/// Typed reads from one content file's JSON that note a problem (file + JSON pointer) instead of throwing,
/// so that one pass over a file reports all that is wrong with it. A failed read returns the fallback.
class JsonFields {
public:
    using json = nlohmann::json;

    explicit JsonFields(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    const std::vector<ContentError>& problems() const { return problems_; }
    bool ok() const { return problems_.empty(); }
    void problem(const std::string& pointer, const std::string& message);

    /// Parses `text` and hands its root to `read`. Text that is no JSON, is nested too deep or holds a
    /// number out of range, and anything the JSON library throws while `read` runs, become problems of
    /// this file (at the member where reading stopped) instead of leaving here.
    void read(std::string_view text, const std::function<void(const json& root)>& read);

    /// The member `key` of `node` (at `at`), or nullptr after noting it missing (when `required`).
    const json* member(const json& node, const std::string& at, const std::string& key, bool required = true);

    double number(const json& node, const std::string& at, const std::string& key, double low, double high,
                  std::optional<double> fallback = std::nullopt);
    int integer(const json& node, const std::string& at, const std::string& key, int low, int high,
                std::optional<int> fallback = std::nullopt);
    std::string text(const json& node, const std::string& at, const std::string& key,
                     std::optional<std::string> fallback = std::nullopt);
    /// [x, z] on the ground, within the content's reach of the origin.
    glm::vec2 ground(const json& node, const std::string& at, const std::string& key);
    /// [r, g, b], each 0..1.
    glm::vec3 colour(const json& node, const std::string& at, const std::string& key);
    /// `node[key]` as an array of at most `most` entries (empty after noting a problem; absent and not
    /// required: empty).
    const json& array(const json& node, const std::string& at, const std::string& key, std::size_t most,
                      bool required = true);

    static std::string path(const std::string& at, const std::string& key) { return at + "/" + key; }
    static std::string path(const std::string& at, std::size_t index) { return at + "/" + std::to_string(index); }

private:
    std::string file_;
    std::vector<ContentError> problems_;
};
