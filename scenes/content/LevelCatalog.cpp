/*
 * Reads the index file, then each level it names through LevelFile::read(), into one catalog. The
 * lists levels and files_ grow in step, one entry for each entry of the index, so a refused or
 * broken level still takes up its number. An index that cannot be opened or parsed ends the load
 * with one problem and no levels.
 */
#include "scenes/content/LevelCatalog.h"

#include <fstream>
#include <sstream>

#include "scenes/content/JsonFields.h"
#include "scenes/content/LevelFile.h"

LevelCatalog LevelCatalog::load(const std::filesystem::path& contentDir) {
    LevelCatalog catalog;
    JsonFields index(kIndexFile);
    std::ifstream in(contentDir / kIndexFile, std::ios::binary);
    if (!in) {
        catalog.problems.push_back({kIndexFile, "", "cannot be read from " + contentDir.string()});
        return catalog;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        catalog.problems.push_back({kIndexFile, "", std::string("is not valid JSON (") + e.what() + ")"});
        return catalog;
    }
    const nlohmann::json& names = index.array(root, "", "levels");
    if (names.is_array() && names.empty()) index.problem("/levels", "lists no level");
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string at = JsonFields::path("/levels", i);
        // An entry that is not a string becomes an empty name and is refused by the same test as a
        // bad one.
        std::string name = names[i].is_string() ? names[i].get<std::string>() : std::string();
        // Level files sit beside the index; a name that climbs out of the folder is refused.
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.starts_with('.')) {
            index.problem(at, "should name a file in levels/");
            // Both lists get an entry before the loop moves on; without them, later levels would
            // shift down by one and problemsOf() would match the wrong file.
            catalog.levels.emplace_back();
            catalog.files_.emplace_back();
            continue;
        }
        std::string shown = "levels/" + name;
        std::filesystem::path path = contentDir / "levels" / name;
        if (!std::filesystem::exists(path)) {
            index.problem(at, "names a missing file: " + shown);
            catalog.levels.emplace_back();
            catalog.files_.emplace_back(shown);
            continue;
        }
        LevelFile::Result level = LevelFile::read(path, shown);
        catalog.problems.insert(catalog.problems.end(), level.problems.begin(), level.problems.end());
        catalog.levels.push_back(std::move(level.level));
        catalog.files_.push_back(shown);
    }
    // Index problems are gathered during the loop but put in front here, so they come before those
    // of the level files.
    catalog.problems.insert(catalog.problems.begin(), index.problems().begin(), index.problems().end());
    return catalog;
}

// Matches by the level's file name, or by an index problem that points at exactly this entry: for
// index 3 that is "/levels/3", while one at "/levels" belongs to no single level. An index past
// the end gives an empty list.
std::vector<ContentError> LevelCatalog::problemsOf(std::size_t index) const {
    std::vector<ContentError> found;
    if (index >= files_.size()) return found;
    for (const ContentError& e : problems)
        if (e.file == files_[index] || (e.file == kIndexFile && e.pointer == "/levels/" + std::to_string(index)))
            found.push_back(e);
    return found;
}
