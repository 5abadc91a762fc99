#pragma once

#include <sqlite3.h>

#include <atomic>

namespace prefstest {

/// Stands in for SQLite's default file layer while it lives, passing every call through to it, and on
/// demand behaves like a full disk: writes fail with SQLITE_FULL, and the log index (-shm) cannot grow,
/// which is how SQLite meets a full disk when it opens a file.
class FaultyVfs {
public:
    FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;
    ~FaultyVfs();

    void fillDisk() { full_ = true; }
    void freeSpace() { full_ = false; }
    bool full() const { return full_; }

    static FaultyVfs* current() { return current_; }
    sqlite3_vfs* real() const { return real_; }

private:
    static inline FaultyVfs* current_ = nullptr;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::atomic<bool> full_{false};
};

}  // namespace prefstest
