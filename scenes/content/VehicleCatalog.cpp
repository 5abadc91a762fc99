/*
 * Turns the text of the vehicle list into a catalogue, all or nothing. The loader reads the file
 * whole and hands it to the parser, which runs each entry through one field reader that gathers
 * the problems. A result never holds both vehicles and problems, so a caller can test the problems
 * first.
 */
#include "scenes/content/VehicleCatalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/vehicle/VehicleTunings.h"
#include "scenes/content/JsonFields.h"

VehicleCatalog VehicleCatalog::parse(const std::string& text) {
    VehicleCatalog catalog;
    JsonFields f(kFile);
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        catalog.problems.push_back({kFile, "", std::string("is not valid JSON (") + e.what() + ")"});
        return catalog;
    }
    std::vector<std::string> tunings = engine::VehicleTunings::names();
    const nlohmann::json& list = f.array(root, "", "vehicles");
    if (list.is_array() && list.empty()) f.problem("/vehicles", "lists no vehicle");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string at = JsonFields::path("/vehicles", i);
        VehicleEntry v;
        v.name = f.text(list[i], at, "name");
        v.tuning = f.text(list[i], at, "tuning");
        // An empty tuning skips the lookup. Any other must be in the kit's table, since
        // VehicleListBuilder later fetches the vehicle's settings by this name.
        if (!v.tuning.empty() && std::find(tunings.begin(), tunings.end(), v.tuning) == tunings.end())
            f.problem(at + "/tuning", "names no tuning of the kit: '" + v.tuning + "'");
        v.price = f.integer(list[i], at, "price", 0, 10'000'000);
        v.paint = f.colour(list[i], at, "paint");
        catalog.vehicles.push_back(v);
    }
    catalog.problems = f.problems();
    // One bad entry empties the list: three vehicles, one with an unknown tuning, give no vehicles
    // and that problem.
    if (!catalog.problems.empty()) catalog.vehicles.clear();
    return catalog;
}

VehicleCatalog VehicleCatalog::load(const std::filesystem::path& contentDir) {
    std::ifstream in(contentDir / kFile, std::ios::binary);
    if (!in) {
        VehicleCatalog catalog;
        catalog.problems.push_back({kFile, "", "cannot be read from " + contentDir.string()});
        return catalog;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
}
