/*
 * Collects what the desktop search needs from the running process. An unreadable link leaves the
 * path empty and an unset variable becomes an empty text; `desktopPlaces` handles both.
 */
#include "scenes/content/ContentPlaces.h"

#include <cstdlib>
#include <system_error>

#include "scenes/content/ContentDir.h"
#include "scenes/content/ContentSearch.h"

std::vector<std::filesystem::path> contentPlaces() {
    std::error_code unknown;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", unknown);
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    return ContentSearch::desktopPlaces(executable, dataDirs == nullptr ? "" : dataDirs, ContentDir::buildTree());
}
