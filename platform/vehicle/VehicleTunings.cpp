#include "platform/vehicle/VehicleTunings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::size_t kCount = 5;
using Column = std::array<float, kCount>;
using S = VehicleSettings;

/// The tunings' names, in the order of every table's columns below.
constexpr std::array<const char*, kCount> kNames{"hatchback", "muscle", "suv", "sports", "buggy"};

struct FloatRow {
    float S::*field;
    Column values;
};

// One row per setting, one column per tuning, so the five can be read and compared side by side.
// clang-format off
const FloatRow kFloats[] = {
    //                                      hatchback  muscle   suv      sports   buggy
    {&S::massKg,                            {1150.0f,  1650.0f, 2100.0f, 1350.0f,  850.0f}},
    {&S::idleRpm,                           { 850.0f,   750.0f,  750.0f,  900.0f,  900.0f}},
    {&S::maxRpm,                            {6600.0f,  6300.0f, 5300.0f, 8000.0f, 7200.0f}},
    {&S::reverseRatio,                      {   3.3f,     2.8f,    3.6f,    3.0f,    3.2f}},
    {&S::finalDrive,                        {   4.1f,     3.3f,    3.7f,    3.6f,    4.2f}},
    {&S::shiftUpRpm,                        {6100.0f,  5900.0f, 4800.0f, 7500.0f, 6700.0f}},
    {&S::shiftDownRpm,                      {2600.0f,  2500.0f, 2000.0f, 3500.0f, 3000.0f}},
    {&S::brakeForceN,                       {11000.0f, 13000.0f, 15000.0f, 17000.0f, 7600.0f}},
    {&S::handbrakeForceN,                   {4500.0f,  6000.0f, 7000.0f, 6000.0f, 3500.0f}},
    {&S::maxSteerDegrees,                   {  36.0f,    32.0f,   31.0f,   34.0f,   40.0f}},
    {&S::highSpeedSteerFactor,              {  0.35f,     0.3f,    0.4f,    0.3f,    0.5f}},
    {&S::highSpeedKmh,                      { 130.0f,   140.0f,  110.0f,  160.0f,  100.0f}},
    {&S::suspensionStiffness,               {  70.0f,   110.0f,   60.0f,   85.0f,   50.0f}},
    {&S::compressionDamping,                {   5.9f,     5.6f,    5.4f,    6.5f,    4.9f}},
    {&S::reboundDamping,                    {   9.2f,     8.9f,    8.5f,   10.1f,    7.8f}},
    {&S::suspensionRestLength,              {  0.30f,    0.32f,   0.38f,   0.25f,   0.45f}},
    {&S::suspensionTravel,                  {  0.22f,    0.22f,   0.28f,   0.18f,   0.35f}},
    {&S::wheelRadius,                       {  0.31f,    0.34f,   0.38f,   0.33f,   0.36f}},
    {&S::wheelWidth,                        {  0.20f,    0.26f,   0.26f,   0.28f,   0.30f}},
    {&S::tyreGrip,                          {  1.25f,    1.15f,    1.1f,    1.4f,    1.2f}},
    {&S::dragCoefficient,                   {  0.36f,    0.40f,   0.50f,   0.32f,   0.45f}},
    {&S::downforceCoefficient,              {   0.3f,     0.4f,    0.2f,    1.2f,    0.1f}},
    {&S::rollingResistance,                 { 0.015f,   0.015f,  0.015f,  0.015f,  0.015f}},
    {&S::engineBrakeShare,                  {  0.15f,    0.15f,   0.15f,   0.15f,   0.15f}},
    {&S::topSpeedKmh,                       { 175.0f,   230.0f,  165.0f,  260.0f,  150.0f}},
    {&S::reverseTopSpeedKmh,                {  25.0f,    25.0f,   25.0f,   25.0f,   25.0f}},
};
// clang-format on

enum class Drive { Front, Rear, All };

/// The body and the wheels' footprint, metres.
struct Shape {
    float width, length, height, clearance, wheelbase, track;
    glm::vec3 centerOfMass;
    Drive drive;
};

// The sports car's engine sits just ahead of its middle (front-mid) and it rides 4 cm above a track
// car's height: with its mass behind the middle its rear went light over a loop's top under full power
// and it came out 5-10 degrees off the exit line, and lower it touched the deck on the way down.
// clang-format off
const std::array<Shape, kCount> kShapes{{
    //  width  length height clearance wheelbase track  centre of mass            drive
    {   1.70f, 4.0f,  1.45f, 0.30f,    2.50f,    1.50f, {0.0f, 0.42f, -0.15f},   Drive::Front},  // hatchback
    {   1.90f, 4.7f,  1.35f, 0.32f,    2.85f,    1.60f, {0.0f, 0.45f,  0.00f},   Drive::Rear},   // muscle
    {   1.95f, 4.7f,  1.80f, 0.40f,    2.85f,    1.65f, {0.0f, 0.60f,  0.00f},   Drive::All},    // suv
    {   1.90f, 4.4f,  1.20f, 0.32f,    2.60f,    1.60f, {0.0f, 0.36f, -0.10f},   Drive::Rear},   // sports
    {   1.80f, 3.5f,  1.30f, 0.45f,    2.40f,    1.60f, {0.0f, 0.50f,  0.00f},   Drive::All},    // buggy
}};

struct Drivetrain {
    std::vector<TorquePoint> torqueCurve;  // rpm, N·m at full throttle
    std::vector<float> gearRatios;
};

const std::array<Drivetrain, kCount> kDrivetrains{{
    {{{1000, 120}, {2500, 165}, {4000, 190}, {5500, 180}, {6600, 150}}, {3.45f, 2.10f, 1.45f, 1.10f, 0.87f}},
    {{{1000, 300}, {2500, 470}, {4000, 550}, {5500, 500}, {6300, 430}}, {2.60f, 1.75f, 1.30f, 1.00f}},
    {{{1000, 320}, {2000, 420}, {3500, 420}, {4500, 350}, {5300, 300}}, {4.00f, 2.40f, 1.60f, 1.20f, 1.00f, 0.80f}},
    {{{1000, 250}, {3000, 400}, {5000, 460}, {7000, 430}, {8000, 380}}, {3.10f, 2.10f, 1.60f, 1.25f, 1.00f, 0.82f}},
    {{{1000, 150}, {3000, 220}, {5000, 240}, {6500, 200}, {7200, 180}}, {3.20f, 2.10f, 1.50f, 1.15f, 0.92f}},
}};
// clang-format on

/// Five boxes: the floor in two halves, the cabin, and the nose and tail. Inside a loop the body is closest
/// to the track at the axles and beyond them, so the floor stops short of the axles and the nose and tail
/// sit higher, the way a car's approach and departure angles are shaped. In a 6 m loop the deck rises
/// about 0.3 m towards a long car's ends, and floored entries (130-150 km/h, over 20 g) squeeze the
/// springs most of their travel, so the nose and tail keep only the upper part of the body's lower half:
/// lower ends dug the nose into the deck and stopped the car halfway up.
void shapeBody(VehicleSettings& s, const Shape& shape) {
    const float floorShare = 0.8f;  // of the wheelbase
    float lower = (shape.height - shape.clearance) * 0.5f;
    float waist = shape.clearance + lower;
    float cabin = shape.height - waist;
    float floorLength = shape.wheelbase * floorShare;
    float endLength = (shape.length - floorLength) * 0.5f;
    float endBottom = shape.clearance + lower * 0.75f;
    float endAt = (floorLength + endLength) * 0.5f;
    glm::vec3 floorSize{shape.width, lower, floorLength * 0.5f};
    glm::vec3 endSize{shape.width * 0.95f, waist - endBottom, endLength};
    float floorY = shape.clearance + lower * 0.5f, endY = (endBottom + waist) * 0.5f;
    s.chassis = {
        {{0.0f, floorY, -floorLength * 0.25f}, floorSize},
        {{0.0f, floorY, floorLength * 0.25f}, floorSize},
        {{0.0f, waist + cabin * 0.5f, shape.wheelbase * 0.05f},
         {shape.width * 0.9f, cabin, std::min(shape.length * 0.5f, shape.wheelbase)}},
        {{0.0f, endY, -endAt}, endSize},
        {{0.0f, endY, endAt}, endSize},
    };
}

void placeWheels(VehicleSettings& s, const Shape& shape) {
    s.wheels.clear();
    for (bool front : {true, false})
        for (float side : {-1.0f, 1.0f}) {
            WheelSettings w;
            w.position = {side * shape.track * 0.5f, s.wheelRadius, (front ? -0.5f : 0.5f) * shape.wheelbase};
            w.steered = front;
            w.driven = shape.drive == Drive::All ||
                       (front ? shape.drive == Drive::Front : shape.drive == Drive::Rear);
            w.handbrake = !front;
            s.wheels.push_back(w);
        }
}

VehicleSettings column(std::size_t i) {
    VehicleSettings s;
    s.name = kNames[i];
    for (const FloatRow& row : kFloats) s.*row.field = row.values[i];
    s.centerOfMass = kShapes[i].centerOfMass;
    s.torqueCurve = kDrivetrains[i].torqueCurve;
    s.gearRatios = kDrivetrains[i].gearRatios;
    shapeBody(s, kShapes[i]);
    placeWheels(s, kShapes[i]);
    return s;
}

/// What the brakes alone can do, m/s² from the settings.
float braking(const VehicleSettings& s) {
    return s.brakeForceN / s.massKg;
}
/// Cornering ability: how hard the tyres hold, how far the wheels turn at low and high speed, and how
/// little mass there is to swing round.
float handling(const VehicleSettings& s) {
    return s.tyreGrip * s.maxSteerDegrees * (1.0f + s.highSpeedSteerFactor) / std::sqrt(s.massKg / 1000.0f);
}

}  // namespace

std::vector<std::string> VehicleTunings::names() {
    return {kNames.begin(), kNames.end()};
}

VehicleSettings VehicleTunings::byName(std::string_view name) {
    for (std::size_t i = 0; i < kCount; ++i)
        if (name == kNames[i]) return column(i);
    std::string known;
    for (const char* n : kNames) known += std::string(known.empty() ? "" : ", ") + n;
    throw std::invalid_argument("no vehicle tuning '" + std::string(name) + "' (known: " + known + ")");
}

VehicleBars VehicleTunings::bars(const VehicleSettings& settings) {
    float topSpeed = 0.0f, brakes = 0.0f, corners = 0.0f;
    for (std::size_t i = 0; i < kCount; ++i) {
        VehicleSettings s = column(i);
        topSpeed = std::max(topSpeed, s.topSpeedKmh);
        brakes = std::max(brakes, braking(s));
        corners = std::max(corners, handling(s));
    }
    auto share = [](float value, float best) { return std::clamp(value / best, 0.0f, 1.0f); };
    return {share(settings.topSpeedKmh, topSpeed), share(handling(settings), corners),
            share(braking(settings), brakes)};
}

}  // namespace engine
