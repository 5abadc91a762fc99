#pragma once

#include "platform/prefs/PrefsStore.h"

namespace engine {

/// Writes that only make sense together, such as all that one level completion stores (the next level,
/// its unlock, the cash, the best time): from the batch's start to its end the store's writes are saved
/// as one, so a game killed half-way leaves none of them rather than some. Reads inside see the batch's
/// own writes. A write inside reports whether it is on its way to the file; should the file refuse the
/// batch as it ends, that is logged and the batch's values are kept for the session like any write that
/// could not be saved. Batches nest: the outermost one saves. One thread's writes at a time.
class PrefsBatch {
public:
    explicit PrefsBatch(PrefsStore& store) : store_(store) { store_.beginBatch(); }
    ~PrefsBatch() { store_.endBatch(); }
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    PrefsStore& store_;
};

}  // namespace engine
