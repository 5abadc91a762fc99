#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// The one way text from outside (content files, service settings, remote answers, caches) becomes JSON.
/// Nothing the JSON library throws leaves it, and a document nested deeper than `kMaxDepth` is refused
/// while it is read: the library's own dump and compare recurse once per level, so a deep body stored
/// or copied could overflow a worker's stack long after it was accepted.
class JsonText {
public:
    /// Arrays and objects inside one another; no file of the game comes near it.
    static constexpr int kMaxDepth = 32;

    struct Parsed {
        std::optional<nlohmann::json> value;  ///< none when the text was refused
        std::string pointer;                  ///< where reading stopped ("" for the whole text)
        std::string error;                    ///< why it was refused
    };

    static Parsed parse(std::string_view text);
    /// "/a/b~1c": a JSON pointer's escapes for one key.
    static std::string pointerStep(const std::string& key);
};

}  // namespace engine
