#pragma once

#include <optional>
#include <string>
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

    /// The member `key` of `node` (at `at`), or nullptr after noting it missing (when `required`).
    const json* member(const json& node, const std::string& at, const std::string& key, bool required = true);

    double number(const json& node, const std::string& at, const std::string& key, double low, double high,
                  std::optional<double> fallback = std::nullopt);
    int integer(const json& node, const std::string& at, const std::string& key, int low, int high,
                std::optional<int> fallback = std::nullopt);
    std::string text(const json& node, const std::string& at, const std::string& key,
                     std::optional<std::string> fallback = std::nullopt);
    /// [x, z] on the ground.
    glm::vec2 ground(const json& node, const std::string& at, const std::string& key);
    /// [r, g, b], each 0..1.
    glm::vec3 colour(const json& node, const std::string& at, const std::string& key);
    /// `node[key]` as an array (empty after noting a problem; absent and not required: empty).
    const json& array(const json& node, const std::string& at, const std::string& key, bool required = true);

    static std::string path(const std::string& at, const std::string& key) { return at + "/" + key; }
    static std::string path(const std::string& at, std::size_t index) { return at + "/" + std::to_string(index); }

private:
    std::string file_;
    std::vector<ContentError> problems_;
};
