/*
 * Reads typed values out of one JSON file and collects what is wrong instead of stopping at the
 * first fault. `read` parses the text and runs the caller's callback on the root; inside it the
 * caller asks for fields by node, by the node's own pointer `at` and by key. The typed readers go
 * through `member`, which reports a wrong parent or an absent key, so they add only problems of
 * type, size and range, and still return a value the caller can carry on with.
 */
#include "scenes/content/JsonFields.h"

#include <cmath>

#include "platform/core/JsonText.h"
#include "platform/core/TextFormat.h"
#include "scenes/content/ContentLimits.h"

namespace {
const nlohmann::json& emptyArray() {
    // Static because `array` returns a reference, which must outlive the call.
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}
std::string range(double low, double high) {
    return engine::formatShortest(static_cast<float>(low)) + ".." + engine::formatShortest(static_cast<float>(high));
}
}  // namespace

void JsonFields::problem(const std::string& pointer, const std::string& message) {
    problems_.push_back({file_, pointer, message});
}

void JsonFields::read(std::string_view text, const std::function<void(const json& root)>& read) {
    // The parsed document lives only until this method returns, so nodes and references taken from
    // it must not be kept after the callback.
    engine::JsonText::Parsed parsed = engine::JsonText::parse(text);
    if (!parsed.value) {
        problem(parsed.pointer, parsed.error);
        return;
    }
    try {
        read(*parsed.value);
    } catch (const json::exception& e) {
        // Problems noted before the throw stay in the list; this one gets the empty pointer, as
        // the place is not known here.
        problem("", std::string("cannot be read (") + e.what() + ")");
    }
}

const nlohmann::json* JsonFields::member(const json& node, const std::string& at, const std::string& key,
                                         bool required) {
    if (!node.is_object()) {
        problem(at, "should be an object");
        return nullptr;
    }
    auto it = node.find(key);
    if (it == node.end()) {
        // A missing key is reported at the place it should have: key "at" of the node "/route/2"
        // gives "/route/2/at".
        if (required) problem(path(at, key), "is missing");
        return nullptr;
    }
    return &*it;
}

double JsonFields::number(const json& node, const std::string& at, const std::string& key, double low,
                          double high, std::optional<double> fallback) {
    // Giving a fallback is what makes a field optional. Without one, absence is a problem and
    // `low` is returned, which keeps the result within the range.
    const json* value = member(node, at, key, !fallback.has_value());
    if (!value) return fallback.value_or(low);
    if (!value->is_number()) {
        problem(path(at, key), "should be a number");
        return fallback.value_or(low);
    }
    double v = value->get<double>();
    // Both limits are allowed values. NaN compares false with either of them, so it needs the
    // separate finite test.
    if (!std::isfinite(v) || v < low || v > high) {
        problem(path(at, key), "should be within " + range(low, high) + ", is " + value->dump());
        return fallback.value_or(low);
    }
    return v;
}

int JsonFields::integer(const json& node, const std::string& at, const std::string& key, int low, int high,
                        std::optional<int> fallback) {
    const json* value = member(node, at, key, !fallback.has_value());
    if (!value) return fallback.value_or(low);
    // A number written as 3.0 is stored as floating point and is refused here.
    if (!value->is_number_integer()) {
        problem(path(at, key), "should be a whole number");
        return fallback.value_or(low);
    }
    // Read wider than int so that 3000000000 is still itself when compared with the limits; the
    // cast below then cannot change the value.
    long long v = value->get<long long>();
    if (v < low || v > high) {
        problem(path(at, key), "should be within " + std::to_string(low) + ".." + std::to_string(high) + ", is " +
                                   std::to_string(v));
        return fallback.value_or(low);
    }
    return static_cast<int>(v);
}

std::string JsonFields::text(const json& node, const std::string& at, const std::string& key,
                             std::optional<std::string> fallback) {
    const json* value = member(node, at, key, !fallback.has_value());
    if (!value) return fallback.value_or("");
    if (!value->is_string()) {
        problem(path(at, key), "should be a text");
        return fallback.value_or("");
    }
    const std::string& text = value->get_ref<const std::string&>();
    // The limit counts bytes, so a text with accented letters reaches it with fewer characters.
    if (text.size() > content_limits::kTextBytes) {
        problem(path(at, key), "is longer than " + std::to_string(content_limits::kTextBytes) + " bytes");
        return fallback.value_or("");
    }
    return text;
}

glm::vec2 JsonFields::ground(const json& node, const std::string& at, const std::string& key) {
    const json* value = member(node, at, key);
    if (!value) return glm::vec2(0.0f);
    // The order matters: the elements are looked at only once the value is known to be a list of
    // two.
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
        problem(path(at, key), "should be [x, z] in metres");
        return glm::vec2(0.0f);
    }
    // Each axis is checked on its own and in double, before the narrowing to float.
    for (std::size_t i = 0; i < 2; ++i)
        if (std::abs((*value)[i].get<double>()) > content_limits::kFarMetres) {
            problem(path(at, key), "should lie within " + std::to_string(static_cast<int>(content_limits::kFarMetres)) +
                                       " m of the origin, is " + value->dump());
            return glm::vec2(0.0f);
        }
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

const nlohmann::json& JsonFields::array(const json& node, const std::string& at, const std::string& key,
                                        std::size_t most, bool required) {
    const json* value = member(node, at, key, required);
    if (!value) return emptyArray();
    if (!value->is_array()) {
        problem(path(at, key), "should be a list");
        return emptyArray();
    }
    // A list that is too long is refused whole, not cut to its first `most` entries, so callers
    // can loop over the result without a check of their own.
    if (value->size() > most) {
        problem(path(at, key), "holds " + std::to_string(value->size()) + " entries, more than the " +
                                   std::to_string(most) + " allowed");
        return emptyArray();
    }
    return *value;
}

glm::vec3 JsonFields::colour(const json& node, const std::string& at, const std::string& key) {
    const json* value = member(node, at, key);
    if (!value) return glm::vec3(0.5f);
    bool ok = value->is_array() && value->size() == 3;
    // `ok` in the condition keeps a wrong type or length from being indexed and stops at the first
    // bad channel.
    for (std::size_t i = 0; ok && i < 3; ++i)
        ok = (*value)[i].is_number() && (*value)[i].get<double>() >= 0.0 && (*value)[i].get<double>() <= 1.0;
    if (!ok) {
        problem(path(at, key), "should be [r, g, b], each within 0..1");
        return glm::vec3(0.5f);
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
}
