/*
 * Loads both catalogs just for their problem lists, the levels' first, and drops the loaded data;
 * an empty result means neither noted a problem.
 */
#include "scenes/content/ContentCheck.h"

#include "scenes/content/LevelCatalog.h"
#include "scenes/content/VehicleCatalog.h"

std::vector<ContentError> ContentCheck::run(const std::filesystem::path& contentDir) {
    std::vector<ContentError> problems = LevelCatalog::load(contentDir).problems;
    std::vector<ContentError> vehicles = VehicleCatalog::load(contentDir).problems;
    problems.insert(problems.end(), vehicles.begin(), vehicles.end());
    return problems;
}
