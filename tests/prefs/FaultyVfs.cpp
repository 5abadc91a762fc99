/*
 * Puts a layer between SQLite and its default VFS that can act as if the disk were full.
 * Constructing a FaultyVfs registers it as the default; files opened from then on carry this
 * layer's method table and pass their calls on to the real file stored behind them. Only writes
 * and the growth of the shared-memory index look at the full flag, and they fail while it is set.
 * The callbacks are plain functions and find the live object through the static current pointer,
 * so only one can exist, and connections opened through it must be closed before it is destroyed.
 */
#include "tests/prefs/FaultyVfs.h"

#include <sys/stat.h>

#include <stdexcept>
#include <string>

namespace prefstest {

namespace {

/// What SQLite allocates for one open file: ours, with the real layer's file right behind it.
struct FaultyFile {
    // Must stay the first member: SQLite sees the file as a sqlite3_file, and the casts here rely
    // on both having the same address.
    sqlite3_file base;
    // Points into the same allocation, so it is not freed separately.
    sqlite3_file* real;
    const char* name;  ///< SQLite keeps the name alive while the file is open
};

// Forwarders use this twice, once to find the method and once as its argument, since the real
// layer expects its own file structure and not ours.
sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->real; }
// Without a live FaultyVfs the disk counts as not full.
bool diskFull() { return FaultyVfs::current() != nullptr && FaultyVfs::current()->full(); }

long long sizeOf(const std::string& path) {
    struct stat info {};
    // A file that cannot be examined counts as 0 bytes, so creating the index for the first time
    // is treated as growth.
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

int faultyClose(sqlite3_file* file) { return real(file)->pMethods->xClose(real(file)); }
int faultyRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}
int faultyWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Refused before the real layer is called, so no part of the data is written, even where it
    // would only replace existing bytes.
    if (diskFull()) return SQLITE_FULL;
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}
int faultyTruncate(sqlite3_file* file, sqlite3_int64 size) { return real(file)->pMethods->xTruncate(real(file), size); }
int faultySync(sqlite3_file* file, int flags) { return real(file)->pMethods->xSync(real(file), flags); }
int faultyFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return real(file)->pMethods->xFileSize(real(file), size);
}
int faultyLock(sqlite3_file* file, int level) { return real(file)->pMethods->xLock(real(file), level); }
int faultyUnlock(sqlite3_file* file, int level) { return real(file)->pMethods->xUnlock(real(file), level); }
int faultyCheckReservedLock(sqlite3_file* file, int* out) {
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int faultyFileControl(sqlite3_file* file, int op, void* arg) {
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}
int faultySectorSize(sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); }
int faultyDeviceCharacteristics(sqlite3_file* file) {
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}
int faultyShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    // The index grows by writing into new space, which a full disk does not have.
    if (diskFull() && extend != 0) {
        const auto* faulty = reinterpret_cast<FaultyFile*>(file);
        // Region numbers start at 0, so region 1 of 32768 bytes needs a file of 65536; if only
        // 32768 are there, the call fails. Regions the file already covers can still be mapped on
        // a full disk. The cast comes before the multiplication so the product is computed in 64
        // bits.
        if (sizeOf(std::string(faulty->name) + "-shm") < static_cast<long long>(page + 1) * pageSize)
            return SQLITE_IOERR_SHMSIZE;
    }
    return real(file)->pMethods->xShmMap(real(file), page, pageSize, extend, out);
}
int faultyShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
}
void faultyShmBarrier(sqlite3_file* file) { real(file)->pMethods->xShmBarrier(real(file)); }
int faultyShmUnmap(sqlite3_file* file, int deleteFlag) {
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}
int faultyFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return real(file)->pMethods->xFetch(real(file), offset, amount, out);
}
int faultyUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return real(file)->pMethods->xUnfetch(real(file), offset, page);
}

// Filled by position, so the order must match sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory calls and the fetch pair at the end are present.
const sqlite3_io_methods kMethods = {3,
                                     faultyClose,
                                     faultyRead,
                                     faultyWrite,
                                     faultyTruncate,
                                     faultySync,
                                     faultyFileSize,
                                     faultyLock,
                                     faultyUnlock,
                                     faultyCheckReservedLock,
                                     faultyFileControl,
                                     faultySectorSize,
                                     faultyDeviceCharacteristics,
                                     faultyShmMap,
                                     faultyShmLock,
                                     faultyShmBarrier,
                                     faultyShmUnmap,
                                     faultyFetch,
                                     faultyUnfetch};

// Needs a live FaultyVfs, as current is not checked here. The forwarders below pass the result on
// as the VFS argument too, so the real layer gets its own structure back.
sqlite3_vfs* realVfs() { return FaultyVfs::current()->real(); }

int faultyOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // The real file's storage starts right after ours; the constructor's szOsFile makes SQLite
    // allocate enough for both.
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    // SQLite passes null for temporary files, and building a std::string from null later would be
    // undefined.
    faulty->name = name != nullptr ? name : "";
    // Cleared before the real open, so that if it fails without setting methods SQLite will not
    // call close on this file.
    faulty->base.pMethods = nullptr;
    const int rc = realVfs()->xOpen(realVfs(), name, faulty->real, flags, outFlags);
    // SQLite closes a file only when its methods are set; the real layer sets its own only on success.
    if (faulty->real->pMethods != nullptr) faulty->base.pMethods = &kMethods;
    return rc;
}
int faultyDelete(sqlite3_vfs*, const char* name, int syncDir) { return realVfs()->xDelete(realVfs(), name, syncDir); }
int faultyAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs()->xAccess(realVfs(), name, flags, out);
}
int faultyFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs()->xFullPathname(realVfs(), name, size, out);
}
void* faultyDlOpen(sqlite3_vfs*, const char* name) { return realVfs()->xDlOpen(realVfs(), name); }
void faultyDlError(sqlite3_vfs*, int size, char* out) { realVfs()->xDlError(realVfs(), size, out); }
// The declaration reads as a function that takes the VFS, a handle and a symbol name and returns a
// pointer to a function.
void (*faultyDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return realVfs()->xDlSym(realVfs(), handle, symbol);
}
void faultyDlClose(sqlite3_vfs*, void* handle) { realVfs()->xDlClose(realVfs(), handle); }
int faultyRandomness(sqlite3_vfs*, int size, char* out) { return realVfs()->xRandomness(realVfs(), size, out); }
int faultySleep(sqlite3_vfs*, int microseconds) { return realVfs()->xSleep(realVfs(), microseconds); }
int faultyCurrentTime(sqlite3_vfs*, double* out) { return realVfs()->xCurrentTime(realVfs(), out); }
int faultyGetLastError(sqlite3_vfs*, int size, char* out) { return realVfs()->xGetLastError(realVfs(), size, out); }
int faultyCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return realVfs()->xCurrentTimeInt64(realVfs(), out);
}

}  // namespace

FaultyVfs::FaultyVfs() {
    // A second object would take over current and find this layer as its real one, so the
    // callbacks would call themselves without end. The throw comes before anything is registered.
    if (current_ != nullptr) throw std::logic_error("one FaultyVfs at a time");
    // Null asks for the default VFS, so this must run before ours is registered as the default.
    real_ = sqlite3_vfs_find(nullptr);
    // Version 2 is what adds xCurrentTimeInt64, which is forwarded without a null check.
    if (real_ == nullptr || real_->iVersion < 2) throw std::runtime_error("no usable default SQLite VFS");
    vfs_.iVersion = 2;
    // Room for our structure plus whatever the real layer needs per file, as faultyOpen lays them
    // out.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real_->szOsFile;
    // Path names are resolved by the real layer, so its length limit applies here as well.
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "stuntpark-faulty";
    vfs_.xOpen = faultyOpen;
    vfs_.xDelete = faultyDelete;
    vfs_.xAccess = faultyAccess;
    vfs_.xFullPathname = faultyFullPathname;
    vfs_.xDlOpen = faultyDlOpen;
    vfs_.xDlError = faultyDlError;
    vfs_.xDlSym = faultyDlSym;
    vfs_.xDlClose = faultyDlClose;
    vfs_.xRandomness = faultyRandomness;
    vfs_.xSleep = faultySleep;
    vfs_.xCurrentTime = faultyCurrentTime;
    vfs_.xGetLastError = faultyGetLastError;
    vfs_.xCurrentTimeInt64 = faultyCurrentTimeInt64;
    // Set before registration, because the callbacks look up the real layer through it as soon as
    // SQLite can call them.
    current_ = this;
    // The 1 makes this the default, so code that opens a database without naming a VFS goes
    // through it.
    sqlite3_vfs_register(&vfs_, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // The real layer was still registered; registering it again with 1 makes it the default once
    // more.
    sqlite3_vfs_register(real_, 1);
    current_ = nullptr;
}

}  // namespace prefstest
