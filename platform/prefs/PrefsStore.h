#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One stored preference, as the console's `prefs dump` lists it.
struct PrefsEntry {
    enum class Type { Int, Float };

    std::string key;
    Type type = Type::Int;
    double value = 0.0;  ///< holds every int and every float exactly

    bool operator==(const PrefsEntry&) const = default;
};

/// Progress and settings by text key. A key holds one value of one type: writing replaces both, and
/// reading a key as the other type finds nothing, so the caller's default comes back. Every write is
/// stored at once; the game never needs to flush. A write tells whether it was saved: a store that
/// cannot save keeps the value for the session all the same. NaN has no stored form: setFloat(key, NaN)
/// leaves the key as it was and reports it not saved. Writes that belong together go in a PrefsBatch.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    int getInt(std::string_view key, int defaultValue = 0) const {
        const auto value = find(key, PrefsEntry::Type::Int);
        return value ? static_cast<int>(*value) : defaultValue;
    }
    float getFloat(std::string_view key, float defaultValue = 0.0f) const {
        const auto value = find(key, PrefsEntry::Type::Float);
        return value ? static_cast<float>(*value) : defaultValue;
    }

    /// What `key` holds, whatever its type; found by key, without listing the other entries.
    std::optional<PrefsEntry> entry(std::string_view key) const {
        for (const auto type : {PrefsEntry::Type::Int, PrefsEntry::Type::Float})
            if (const auto value = find(key, type)) return PrefsEntry{std::string(key), type, *value};
        return std::nullopt;
    }

    /// True when the value was saved; false when it is kept for this session only (or, for NaN, not at all).
    bool setInt(std::string_view key, int value) { return write(key, PrefsEntry::Type::Int, value); }
    bool setFloat(std::string_view key, float value) {
        if (!std::isnan(value)) return write(key, PrefsEntry::Type::Float, value);
        refuseNaN(key);
        return false;
    }

    /// True whatever the type the key holds.
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void clear() = 0;
    /// Every entry, sorted by the key's bytes.
    virtual std::vector<PrefsEntry> entries() const = 0;
    /// Makes what is saved survive a power cut as well as a crash. The platform calls it when the game
    /// loses focus, pauses or quits; game code never needs to.
    virtual void syncToDisk() {}

private:
    friend class PrefsBatch;
    /// A batch opens (PrefsBatch); batches nest, and only the outermost one's end saves.
    virtual void beginBatch() {}
    virtual void endBatch() {}

    /// The value when `key` holds one of `type`.
    virtual std::optional<double> find(std::string_view key, PrefsEntry::Type type) const = 0;
    /// `value` is exactly an int for Type::Int, exactly a float for Type::Float. True when saved.
    virtual bool write(std::string_view key, PrefsEntry::Type type, double value) = 0;
    /// Told when a NaN was not stored, for stores that report such things.
    virtual void refuseNaN(std::string_view /*key*/) {}
};

}  // namespace engine
