/*
 * Keeps preferences in a map, with one mutex held through each operation so that threads see whole
 * entries. Writes always reach the map; writesSaved_ decides only what they report.
 */
#include "platform/prefs/MemoryPrefsStore.h"

namespace engine {

bool MemoryPrefsStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return entries_.find(key) != entries_.end();
}

void MemoryPrefsStore::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::vector<PrefsEntry> MemoryPrefsStore::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<PrefsEntry> out;
    out.reserve(entries_.size());
    // The map's string order compares bytes as unsigned, which gives the sorting PrefsStore
    // promises.
    for (const auto& [key, entry] : entries_) out.push_back(entry);
    return out;
}

std::optional<double> MemoryPrefsStore::find(std::string_view key, PrefsEntry::Type type) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.type != type) return std::nullopt;
    return it->second.value;
}

bool MemoryPrefsStore::write(std::string_view key, PrefsEntry::Type type, double value) {
    std::lock_guard lock(mutex_);
    // The transparent comparator looks up the view directly, so a string is allocated only for a
    // new key.
    if (const auto it = entries_.find(key); it != entries_.end()) {
        it->second.type = type;
        it->second.value = value;
        return writesSaved_;
    }
    std::string owned(key);
    entries_.emplace(owned, PrefsEntry{owned, type, value});
    return writesSaved_;
}

}  // namespace engine
