#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "scenes/content/ContentError.h"

/// One vehicle of the garage and of the gameplay scene's vehicle list (same order in both).
struct VehicleEntry {
    std::string name;
    std::string tuning;  ///< a name of the kit's tuning table
    int price = 0;
    glm::vec3 paint{0.5f};
};

/// `vehicles.json`: the vehicles in garage order.
struct VehicleCatalog {
    static constexpr const char* kFile = "vehicles.json";

    std::vector<VehicleEntry> vehicles;
    std::vector<ContentError> problems;

    static VehicleCatalog load(const std::filesystem::path& contentDir);
    static VehicleCatalog parse(const std::string& text);
};
