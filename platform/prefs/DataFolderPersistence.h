#pragma once

namespace engine {

/// Makes what was just written to the data folder outlive the page. In the browser the folder is
/// held in memory and written through to IndexedDB, asynchronously (calls while a write-through is
/// under way fold into one more, so a burst of writes costs two); on the desktop the files are on
/// disk already and there is nothing to do.
#ifdef __EMSCRIPTEN__
void persistDataFolder();
#else
inline void persistDataFolder() {}
#endif

}  // namespace engine
