#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/prefs/PrefsStore.h"

namespace engine {

/// A store that lives as long as the object: for tests and for sessions that must not touch the disk.
/// Keeping the value is all it promises, so every write counts as saved, unless it stands in for a store
/// that could not be opened at all.
class MemoryPrefsStore final : public PrefsStore {
public:
    /// `standsInForDisk`: the session wanted its values on disk and cannot have that, so no write is saved.
    explicit MemoryPrefsStore(bool standsInForDisk = false) : writesSaved_(!standsInForDisk) {}

    bool hasKey(std::string_view key) const override;
    void clear() override;
    std::vector<PrefsEntry> entries() const override;

private:
    std::optional<double> find(std::string_view key, PrefsEntry::Type type) const override;
    bool write(std::string_view key, PrefsEntry::Type type, double value) override;

    const bool writesSaved_;
    mutable std::mutex mutex_;
    std::map<std::string, PrefsEntry, std::less<>> entries_;
};

}  // namespace engine
