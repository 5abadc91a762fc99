#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace engine {

/// A store that lives as long as the object: for tests and for sessions that must not touch the disk.
/// Keeping the value is all it promises, so every write counts as saved.
class MemoryPrefsStore final : public PrefsStore {
public:
    bool hasKey(std::string_view key) const override;
    void clear() override;
    std::vector<PrefsEntry> entries() const override;

private:
    std::optional<double> find(std::string_view key, PrefsEntry::Type type) const override;
    bool write(std::string_view key, PrefsEntry::Type type, double value) override;

    mutable std::mutex mutex_;
    std::map<std::string, PrefsEntry, std::less<>> entries_;
};

}  // namespace engine
