/*
 * Lists the folders where an installed game may keep its content and picks the first that holds
 * the level index. `desktopPlaces` only builds paths and does not touch the disk; `first` does the
 * looking, and its order is the order of the list.
 */
#include "scenes/content/ContentSearch.h"

#include <string>
#include <system_error>

#include "scenes/content/LevelCatalog.h"

namespace {

constexpr const char* kFolderName = "stuntpark";
// What the XDG base directory rules use when the variable is unset or empty.
constexpr std::string_view kDefaultDataDirs = "/usr/local/share/:/usr/share/";

std::string listed(const std::vector<std::filesystem::path>& places) {
    std::string text;
    for (const auto& place : places) text += (text.empty() ? "" : ", ") + place.string();
    return text.empty() ? "(nowhere)" : text;
}

// The rules say relative entries are to be ignored.
std::vector<std::filesystem::path> absoluteEntries(std::string_view list) {
    // "/a:b:/c" is cut at 0, 3 and 5 and gives "/a" and "/c". Empty entries are not absolute, so
    // they drop out as well.
    std::vector<std::filesystem::path> entries;
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string_view::npos) end = list.size();
        std::filesystem::path entry(list.substr(start, end - start));
        if (entry.is_absolute()) entries.push_back(entry);
        start = end + 1;
    }
    return entries;
}

bool holdsContent(const std::filesystem::path& folder) {
    // With an error code the test does not throw for a folder that cannot be examined; it counts
    // as holding nothing and the search goes on.
    std::error_code ignored;
    return std::filesystem::is_regular_file(folder / LevelCatalog::kIndexFile, ignored);
}

}  // namespace

ContentNotFound::ContentNotFound(const std::vector<std::filesystem::path>& tried)
    : std::runtime_error("no game content found (looked in " + listed(tried) + "); name its folder with --content-dir") {}

std::vector<std::filesystem::path> ContentSearch::desktopPlaces(const std::filesystem::path& executable,
                                                                std::string_view xdgDataDirs,
                                                                const std::filesystem::path& buildTree) {
    std::vector<std::filesystem::path> places;
    // /usr/bin/game gives /usr/share/stuntpark. An empty path means the executable is unknown, and
    // this place is left out.
    if (!executable.empty())
        places.push_back((executable.parent_path().parent_path() / "share" / kFolderName).lexically_normal());
    std::vector<std::filesystem::path> dataDirs = absoluteEntries(xdgDataDirs);
    // A list with only relative entries falls back to the default too, not just an empty one.
    if (dataDirs.empty()) dataDirs = absoluteEntries(kDefaultDataDirs);
    for (const auto& dir : dataDirs) places.push_back((dir / kFolderName).lexically_normal());
    places.push_back(buildTree);
    return places;
}

std::filesystem::path ContentSearch::first(const std::vector<std::filesystem::path>& places) {
    for (const auto& place : places)
        if (holdsContent(place)) return place;
    throw ContentNotFound(places);
}
