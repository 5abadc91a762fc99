/*
 * Loads the level index and then each level file it names, keeping one slot per index entry
 * whether or not the level can be used. Every entry adds one element to `levels` and one to
 * `files_`, so the same number finds a level and its file name. Without a readable index the
 * catalog comes back with no levels and the reason in `problems`.
 */
#include "scenes/content/LevelCatalog.h"

#include <map>

#include "scenes/content/ContentLimits.h"
#include "scenes/content/ContentText.h"
#include "scenes/content/JsonFields.h"
#include "scenes/content/LevelFile.h"

namespace {

/// Level files sit beside the index; a name that climbs out of the folder is refused.
bool namesAFileBeside(const std::string& name) {
    // "level01.json" passes; "../level01.json", "sub/a.json" and ".hidden" do not.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           !name.starts_with('.');
}

}  // namespace

LevelCatalog LevelCatalog::load(const std::filesystem::path& contentDir) {
    LevelCatalog catalog;
    std::optional<std::string> text = ContentText::read(contentDir / kIndexFile, kIndexFile, catalog.problems);
    if (!text) return catalog;
    JsonFields index(kIndexFile);
    index.read(*text, [&](const nlohmann::json& root) {
        const nlohmann::json& names = index.array(root, "", "levels", content_limits::kLevels);
        if (names.is_array() && names.empty()) index.problem("/levels", "lists no level");
        std::map<std::string, std::size_t> seen;
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string at = JsonFields::path("/levels", i);
            std::string name = names[i].is_string() ? names[i].get<std::string>() : std::string();
            // The slot is added before any check, so each `continue` below leaves an empty level
            // in its place.
            catalog.levels.emplace_back();
            if (!namesAFileBeside(name)) {
                index.problem(at, "should name a file in levels/");
                // An empty name keeps `files_` in step with `levels`.
                catalog.files_.emplace_back();
                continue;
            }
            std::string shown = "levels/" + name;
            catalog.files_.push_back(shown);
            // Two numbers for one level would make the player play it twice and one level's record two.
            if (auto [first, added] = seen.emplace(name, i); !added) {
                // `emplace` leaves the first entry untouched, so for a.json, b.json, a.json the
                // problem is noted at /levels/2 and points back to /levels/0.
                index.problem(at, "repeats " + shown + ", already listed at /levels/" + std::to_string(first->second));
                continue;
            }
            std::filesystem::path path = contentDir / "levels" / name;
            if (!std::filesystem::exists(path)) {
                index.problem(at, "names a missing file: " + shown);
                continue;
            }
            LevelFile::Result level = LevelFile::read(path, shown);
            catalog.problems.insert(catalog.problems.end(), level.problems.begin(), level.problems.end());
            catalog.levels.back() = std::move(level.level);
        }
    });
    // Problems of the index go in front of those of the level files, though they are complete only
    // after the loop.
    catalog.problems.insert(catalog.problems.begin(), index.problems().begin(), index.problems().end());
    return catalog;
}

std::vector<ContentError> LevelCatalog::problemsOf(std::size_t index) const {
    std::vector<ContentError> found;
    if (index >= files_.size()) return found;
    // Matches problems in the level's own file and those the index noted at exactly this entry;
    // comparing the whole pointer keeps /levels/1 apart from /levels/12.
    for (const ContentError& e : problems)
        if (e.file == files_[index] || (e.file == kIndexFile && e.pointer == "/levels/" + std::to_string(index)))
            found.push_back(e);
    return found;
}
