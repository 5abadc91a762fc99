/*
 * Reads the vehicle list from its JSON file, keeping file order, and returns either the vehicles
 * or the problems found. `load` fetches the text and `parse` checks each entry, going on after a
 * bad one so that one pass can report several.
 */
#include "scenes/content/VehicleCatalog.h"

#include <algorithm>

#include "platform/vehicle/VehicleTunings.h"
#include "scenes/content/ContentLimits.h"
#include "scenes/content/ContentText.h"
#include "scenes/content/JsonFields.h"

VehicleCatalog VehicleCatalog::parse(const std::string& text) {
    VehicleCatalog catalog;
    JsonFields f(kFile);
    const std::vector<std::string> tunings = engine::VehicleTunings::names();
    f.read(text, [&](const nlohmann::json& root) {
        const nlohmann::json& list = f.array(root, "", "vehicles", content_limits::kVehicles);
        if (list.is_array() && list.empty()) f.problem("/vehicles", "lists no vehicle");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = JsonFields::path("/vehicles", i);
            VehicleEntry v;
            v.name = f.text(list[i], at, "name");
            v.tuning = f.text(list[i], at, "tuning");
            // An empty tuning is left out of this test; other names must match the kit's table
            // exactly, case included.
            if (!v.tuning.empty() && std::find(tunings.begin(), tunings.end(), v.tuning) == tunings.end())
                f.problem(at + "/tuning", "names no tuning of the kit: '" + v.tuning + "'");
            v.price = f.integer(list[i], at, "price", 0, 10'000'000);
            v.paint = f.colour(list[i], at, "paint");
            catalog.vehicles.push_back(v);
        }
    });
    catalog.problems = f.problems();
    // Entries are pushed even when a field was bad, so one problem empties the list and no
    // half-read vehicle gets out.
    if (!catalog.problems.empty()) catalog.vehicles.clear();
    return catalog;
}

VehicleCatalog VehicleCatalog::load(const std::filesystem::path& contentDir) {
    VehicleCatalog catalog;
    if (std::optional<std::string> text = ContentText::read(contentDir / kFile, kFile, catalog.problems))
        return parse(*text);
    return catalog;
}
