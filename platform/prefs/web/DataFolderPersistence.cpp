#include "platform/prefs/DataFolderPersistence.h"

#include <emscripten.h>

namespace engine {

// The page mounts the folder on IndexedDB and owns the write-through (app/web/page/page.js).
void persistDataFolder() {
    EM_ASM({
        if (Module.persistData) Module.persistData();
    });
}

}  // namespace engine
