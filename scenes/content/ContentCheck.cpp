/*
 * Runs the loaders of the levels, the vehicles and the par times over one content folder and joins
 * their problems into a single list, in that order. The par times are checked last because their
 * number is compared with the number of levels just loaded.
 */
#include "scenes/content/ContentCheck.h"

#include "scenes/content/LevelCatalog.h"
#include "scenes/content/ParTimes.h"
#include "scenes/content/VehicleCatalog.h"

namespace {

/// The stars of a level without a par are capped, so shipped content gives every level one.
void checkParCovers(const std::filesystem::path& contentDir, std::size_t levelCount,
                    std::vector<ContentError>& problems) {
    if (!std::filesystem::exists(contentDir / ParTimes::kFile)) {
        problems.push_back({ParTimes::kFile, "", "is missing: no level would have a par"});
        return;
    }
    ParTimes par = ParTimes::load(contentDir);
    problems.insert(problems.end(), par.problems.begin(), par.problems.end());
    // The count is compared only when the par file itself read without problems, so a broken entry
    // is not reported a second time as a wrong total.
    if (par.problems.empty() && par.par.size() != levelCount)
        problems.push_back({ParTimes::kFile, "/levels",
                            "holds " + std::to_string(par.par.size()) + " entries for the " +
                                std::to_string(levelCount) + " levels of " + LevelCatalog::kIndexFile});
}

}  // namespace

std::vector<ContentError> ContentCheck::run(const std::filesystem::path& contentDir) {
    LevelCatalog levels = LevelCatalog::load(contentDir);
    std::vector<ContentError> problems = levels.problems;
    std::vector<ContentError> vehicles = VehicleCatalog::load(contentDir).problems;
    problems.insert(problems.end(), vehicles.begin(), vehicles.end());
    // `size()` counts broken levels too, as they keep their place, so one bad level file causes no
    // par mismatch.
    checkParCovers(contentDir, levels.size(), problems);
    return problems;
}
