/*
 * Finds a key by its exact name in a fixed table; the match is case-sensitive, so "w" is found and
 * "W" gives nullopt.
 */
#include "platform/input/Key.h"

#include <array>
#include <utility>

namespace engine {

std::optional<Key> keyFromName(std::string_view name) {
    // The count has to follow the rows: too small does not compile, too large leaves blank pairs
    // at the end. Several names may share a key, as "esc" and "escape" do.
    static constexpr std::array<std::pair<std::string_view, Key>, 29> names{{
        {"up", Key::Up},         {"down", Key::Down},       {"left", Key::Left},     {"right", Key::Right},
        {"w", Key::W},           {"a", Key::A},             {"s", Key::S},           {"d", Key::D},
        {"q", Key::Q},           {"e", Key::E},             {"r", Key::R},           {"c", Key::C},
        {"f", Key::F},           {"g", Key::G},             {"h", Key::H},           {"z", Key::Z},             {"x", Key::X},           {"space", Key::Space},
        {"shift", Key::LeftShift}, {"rshift", Key::RightShift}, {"enter", Key::Enter}, {"tab", Key::Tab},
        {"escape", Key::Escape}, {"back", Key::AndroidBack}, {"androidback", Key::AndroidBack},
        {"backquote", Key::Backquote}, {"f11", Key::F11},   {"f12", Key::F12},       {"esc", Key::Escape},
    }};
    for (const auto& [text, key] : names)
        if (text == name) return key;
    return std::nullopt;
}

}  // namespace engine
