#include "platform/vehicle/VehicleTunings.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

enum class Drive { Front, Rear, All };

/// Five boxes: the floor in two halves, the cabin, and the nose and tail. Inside a loop the body is closest
/// to the track at the axles and beyond them, so the floor stops short of the axles and the nose and tail
/// sit higher, the way a car's approach and departure angles are shaped.
void shapeBody(VehicleSettings& s, float width, float length, float height, float clearance,
               float wheelbase) {
    const float floorShare = 0.8f;  // of the wheelbase
    float lower = (height - clearance) * 0.5f;
    float waist = clearance + lower;
    float cabin = height - waist;
    float floorLength = wheelbase * floorShare;
    float endLength = (length - floorLength) * 0.5f;
    float endBottom = clearance + lower * 0.45f;
    float endAt = (floorLength + endLength) * 0.5f;
    glm::vec3 floorSize{width, lower, floorLength * 0.5f};
    glm::vec3 endSize{width * 0.95f, waist - endBottom, endLength};
    float floorY = clearance + lower * 0.5f, endY = (endBottom + waist) * 0.5f;
    s.chassis = {
        {{0.0f, floorY, -floorLength * 0.25f}, floorSize},
        {{0.0f, floorY, floorLength * 0.25f}, floorSize},
        {{0.0f, waist + cabin * 0.5f, wheelbase * 0.05f},
         {width * 0.9f, cabin, std::min(length * 0.5f, wheelbase)}},
        {{0.0f, endY, -endAt}, endSize},
        {{0.0f, endY, endAt}, endSize},
    };
}

void placeWheels(VehicleSettings& s, float wheelbase, float track, Drive drive) {
    s.wheels.clear();
    for (bool front : {true, false})
        for (float side : {-1.0f, 1.0f}) {
            WheelSettings w;
            w.position = {side * track * 0.5f, s.wheelRadius, (front ? -0.5f : 0.5f) * wheelbase};
            w.steered = front;
            w.driven = drive == Drive::All || (front ? drive == Drive::Front : drive == Drive::Rear);
            w.handbrake = !front;
            s.wheels.push_back(w);
        }
}

VehicleSettings hatchback() {
    VehicleSettings s;
    s.name = "hatchback";
    s.massKg = 1150.0f;
    s.centerOfMass = {0.0f, 0.42f, -0.15f};
    s.torqueCurve = {{1000, 120}, {2500, 165}, {4000, 190}, {5500, 180}, {6600, 150}};
    s.idleRpm = 850.0f;
    s.maxRpm = 6600.0f;
    s.gearRatios = {3.45f, 2.10f, 1.45f, 1.10f, 0.87f};
    s.reverseRatio = 3.3f;
    s.finalDrive = 4.1f;
    s.shiftUpRpm = 6100.0f;
    s.shiftDownRpm = 2600.0f;
    s.brakeForceN = 11000.0f;
    s.handbrakeForceN = 4500.0f;
    s.maxSteerDegrees = 36.0f;
    s.highSpeedSteerFactor = 0.35f;
    s.highSpeedKmh = 130.0f;
    s.suspensionStiffness = 70.0f;
    s.compressionDamping = 5.9f;
    s.reboundDamping = 9.2f;
    s.suspensionRestLength = 0.30f;
    s.suspensionTravel = 0.22f;
    s.wheelRadius = 0.31f;
    s.wheelWidth = 0.20f;
    s.tyreGrip = 1.25f;
    s.dragCoefficient = 0.36f;
    s.downforceCoefficient = 0.3f;
    s.topSpeedKmh = 175.0f;
    shapeBody(s, 1.7f, 4.0f, 1.45f, 0.30f, 2.5f);
    placeWheels(s, 2.5f, 1.5f, Drive::Front);
    return s;
}

VehicleSettings muscle() {
    VehicleSettings s;
    s.name = "muscle";
    s.massKg = 1650.0f;
    s.centerOfMass = {0.0f, 0.45f, 0.0f};
    s.torqueCurve = {{1000, 300}, {2500, 470}, {4000, 550}, {5500, 500}, {6300, 430}};
    s.idleRpm = 750.0f;
    s.maxRpm = 6300.0f;
    s.gearRatios = {2.6f, 1.75f, 1.3f, 1.0f};
    s.reverseRatio = 2.8f;
    s.finalDrive = 3.3f;
    s.shiftUpRpm = 5900.0f;
    s.shiftDownRpm = 2500.0f;
    s.brakeForceN = 13000.0f;
    s.handbrakeForceN = 6000.0f;
    s.maxSteerDegrees = 32.0f;
    s.highSpeedSteerFactor = 0.3f;
    s.highSpeedKmh = 140.0f;
    s.suspensionStiffness = 65.0f;
    s.compressionDamping = 5.6f;
    s.reboundDamping = 8.9f;
    s.suspensionRestLength = 0.32f;
    s.suspensionTravel = 0.22f;
    s.wheelRadius = 0.34f;
    s.wheelWidth = 0.26f;
    s.tyreGrip = 1.15f;
    s.dragCoefficient = 0.40f;
    s.downforceCoefficient = 0.4f;
    s.topSpeedKmh = 230.0f;
    shapeBody(s, 1.9f, 4.7f, 1.35f, 0.32f, 2.85f);
    placeWheels(s, 2.85f, 1.6f, Drive::Rear);
    return s;
}

VehicleSettings suv() {
    VehicleSettings s;
    s.name = "suv";
    s.massKg = 2100.0f;
    s.centerOfMass = {0.0f, 0.6f, 0.0f};
    s.torqueCurve = {{1000, 320}, {2000, 420}, {3500, 420}, {4500, 350}, {5300, 300}};
    s.idleRpm = 750.0f;
    s.maxRpm = 5300.0f;
    s.gearRatios = {4.0f, 2.4f, 1.6f, 1.2f, 1.0f, 0.8f};
    s.reverseRatio = 3.6f;
    s.finalDrive = 3.7f;
    s.shiftUpRpm = 4800.0f;
    s.shiftDownRpm = 2000.0f;
    s.brakeForceN = 15000.0f;
    s.handbrakeForceN = 7000.0f;
    s.maxSteerDegrees = 31.0f;
    s.highSpeedSteerFactor = 0.4f;
    s.highSpeedKmh = 110.0f;
    s.suspensionStiffness = 60.0f;
    s.compressionDamping = 5.4f;
    s.reboundDamping = 8.5f;
    s.suspensionRestLength = 0.38f;
    s.suspensionTravel = 0.28f;
    s.wheelRadius = 0.38f;
    s.wheelWidth = 0.26f;
    s.tyreGrip = 1.1f;
    s.dragCoefficient = 0.50f;
    s.downforceCoefficient = 0.2f;
    s.topSpeedKmh = 165.0f;
    shapeBody(s, 1.95f, 4.7f, 1.8f, 0.40f, 2.85f);
    placeWheels(s, 2.85f, 1.65f, Drive::All);
    return s;
}

VehicleSettings sports() {
    VehicleSettings s;
    s.name = "sports";
    s.massKg = 1350.0f;
    s.centerOfMass = {0.0f, 0.36f, 0.05f};
    s.torqueCurve = {{1000, 250}, {3000, 400}, {5000, 460}, {7000, 430}, {8000, 380}};
    s.idleRpm = 900.0f;
    s.maxRpm = 8000.0f;
    s.gearRatios = {3.1f, 2.1f, 1.6f, 1.25f, 1.0f, 0.82f};
    s.reverseRatio = 3.0f;
    s.finalDrive = 3.6f;
    s.shiftUpRpm = 7500.0f;
    s.shiftDownRpm = 3500.0f;
    s.brakeForceN = 17000.0f;
    s.handbrakeForceN = 6000.0f;
    s.maxSteerDegrees = 34.0f;
    s.highSpeedSteerFactor = 0.3f;
    s.highSpeedKmh = 160.0f;
    s.suspensionStiffness = 85.0f;
    s.compressionDamping = 6.5f;
    s.reboundDamping = 10.1f;
    s.suspensionRestLength = 0.25f;
    s.suspensionTravel = 0.18f;
    s.wheelRadius = 0.33f;
    s.wheelWidth = 0.28f;
    s.tyreGrip = 1.4f;
    s.dragCoefficient = 0.32f;
    s.downforceCoefficient = 1.2f;
    s.topSpeedKmh = 260.0f;
    shapeBody(s, 1.9f, 4.4f, 1.2f, 0.28f, 2.6f);
    placeWheels(s, 2.6f, 1.6f, Drive::Rear);
    return s;
}

VehicleSettings buggy() {
    VehicleSettings s;
    s.name = "buggy";
    s.massKg = 850.0f;
    s.centerOfMass = {0.0f, 0.5f, 0.0f};
    s.torqueCurve = {{1000, 150}, {3000, 220}, {5000, 240}, {6500, 200}, {7200, 180}};
    s.idleRpm = 900.0f;
    s.maxRpm = 7200.0f;
    s.gearRatios = {3.2f, 2.1f, 1.5f, 1.15f, 0.92f};
    s.reverseRatio = 3.2f;
    s.finalDrive = 4.2f;
    s.shiftUpRpm = 6700.0f;
    s.shiftDownRpm = 3000.0f;
    s.brakeForceN = 8000.0f;
    s.handbrakeForceN = 3500.0f;
    s.maxSteerDegrees = 40.0f;
    s.highSpeedSteerFactor = 0.5f;
    s.highSpeedKmh = 100.0f;
    s.suspensionStiffness = 50.0f;
    s.compressionDamping = 4.9f;
    s.reboundDamping = 7.8f;
    s.suspensionRestLength = 0.45f;
    s.suspensionTravel = 0.35f;
    s.wheelRadius = 0.36f;
    s.wheelWidth = 0.30f;
    s.tyreGrip = 1.2f;
    s.dragCoefficient = 0.45f;
    s.downforceCoefficient = 0.1f;
    s.topSpeedKmh = 150.0f;
    shapeBody(s, 1.8f, 3.5f, 1.3f, 0.45f, 2.4f);
    placeWheels(s, 2.4f, 1.6f, Drive::All);
    return s;
}

struct Named {
    const char* name;
    VehicleSettings (*make)();
};
constexpr Named kTunings[] = {
    {"hatchback", hatchback}, {"muscle", muscle}, {"suv", suv}, {"sports", sports}, {"buggy", buggy},
};

}  // namespace

std::vector<std::string> VehicleTunings::names() {
    std::vector<std::string> out;
    for (const Named& t : kTunings) out.emplace_back(t.name);
    return out;
}

VehicleSettings VehicleTunings::byName(std::string_view name) {
    for (const Named& t : kTunings)
        if (name == t.name) return t.make();
    std::string known;
    for (const Named& t : kTunings) known += std::string(known.empty() ? "" : ", ") + t.name;
    throw std::invalid_argument("no vehicle tuning '" + std::string(name) + "' (known: " + known + ")");
}

}  // namespace engine
