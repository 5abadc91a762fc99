#include "platform/vehiclelook/VehicleModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshGenerator.h"
#include "platform/render/SpotLight.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehiclelook/BodyLoft.h"
#include "platform/vehiclelook/SeatedDriver.h"
#include "platform/vehiclelook/ModelParts.h"
#include "platform/vehiclelook/SteeringWheelVisual.h"
#include "platform/vehiclelook/VehicleStyle.h"
#include "platform/vehiclelook/WheelModel.h"

namespace engine {

namespace {

const Material kGlass{{0.10f, 0.14f, 0.20f, 1.0f}, {}, false, Surface::Glass};
const Material kTrim{{0.10f, 0.10f, 0.11f, 1.0f}, {}, false, Surface::Rubber};
const Material kHeadlamp{{1.0f, 0.98f, 0.92f, 1.0f}, {1.4f, 1.35f, 1.2f}, false, Surface::Glass};
const Material kTaillamp{{0.8f, 0.05f, 0.05f, 1.0f}, {1.1f, 0.05f, 0.03f}, false, Surface::Glass};
const Material kCage{{0.15f, 0.15f, 0.16f, 1.0f}, {}, false, Surface::Metal};
const Material kMirror{{0.85f, 0.86f, 0.9f, 1.0f}, {}, false, Surface::Metal};

// How finely the body is lofted. Sections are sampled densely along the car and only those where its
// outline bends are kept; columns go round each section where it turns. About 1 200 triangles of body
// read as smooth from the chase camera and the garage's close turntable: a facet there spans a few
// pixels of outline at most.
constexpr int kDenseSections = 160;
constexpr int kBodyRows = 26;
constexpr int kBodyAround = 20;
constexpr int kGlassRows = 16;
constexpr int kRoofRows = 10;
constexpr int kCabinAround = 20;
// The glass is seen down to the beltline, well above its loft's bottom, which stays inside the body.
constexpr float kGlassBandDegrees = 140.0f;
constexpr float kRoofBandDegrees = 62.0f;
constexpr int kLampSegments = 10;
constexpr int kMirrorSegments = 12;
constexpr int kTubeSegments = 6;

/// The body's size, read from the tuning's collision boxes and wheels.
struct Frame {
    float halfWidth, length, height, clearance;
    float front, rear;  ///< z of the nose and the tail
};

Frame measure(const VehicleSettings& s) {
    Frame f{0.8f, 4.0f, 1.4f, 0.3f, -2.0f, 2.0f};
    if (s.chassis.empty()) return f;
    float minZ = 1e9f, maxZ = -1e9f, top = 0.0f, bottom = 1e9f, half = 0.0f;
    for (const ChassisBox& b : s.chassis) {
        minZ = std::min(minZ, b.center.z - b.size.z * 0.5f);
        maxZ = std::max(maxZ, b.center.z + b.size.z * 0.5f);
        top = std::max(top, b.center.y + b.size.y * 0.5f);
        bottom = std::min(bottom, b.center.y - b.size.y * 0.5f);
        half = std::max(half, b.size.x * 0.5f);
    }
    return {half, maxZ - minZ, top, bottom, minZ, maxZ};
}

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

class BodyShaper {
public:
    BodyShaper(const VehicleStyle& style, const Frame& frame, const VehicleSettings& settings)
        : style_(style), f_(frame), settings_(settings) {}

    float zAt(float t) const { return f_.front + t * f_.length; }
    float beltY() const { return f_.clearance + (f_.height - f_.clearance) * style_.belt; }

    /// Half width in plan: full along the middle, rounding in at nose and tail.
    float planWidth(float t) const {
        float e = std::abs(2.0f * t - 1.0f);
        return f_.halfWidth * (0.78f + 0.22f * std::pow(std::max(0.0f, 1.0f - std::pow(e, 5.0f)), 0.35f));
    }

    float topAt(float t) const {
        float belt = beltY();
        float sill = f_.clearance + 0.05f;
        float nose = sill + (belt - sill) * style_.noseTop;
        if (t < style_.screenBase) return nose + (belt - nose) * std::sqrt(smooth(t / style_.screenBase));
        if (t > style_.rearBase) {
            float tail = belt * style_.tailTop;
            return belt + (tail - belt) * smooth((t - style_.rearBase) / (1.0f - style_.rearBase));
        }
        return belt;
    }

    /// The sill, raised into arches over the wheels and rounded up at both ends.
    float bottomAt(float t) const {
        float z = zAt(t);
        float bottom = f_.clearance + 0.04f;
        for (const WheelSettings& w : settings_.wheels) {
            float reach = settings_.wheelRadius * 1.18f, dz = z - w.position.z;
            if (std::abs(dz) < reach)
                bottom = std::max(bottom, w.position.y + std::sqrt(reach * reach - dz * dz) * 0.88f);
        }
        float e = std::min(t, 1.0f - t) / 0.06f;
        if (e < 1.0f) bottom += (1.0f - std::sqrt(std::max(0.0f, 1.0f - (1.0f - e) * (1.0f - e)))) * 0.12f;
        return bottom;
    }

    MeshData lowerBody() const {
        std::vector<LoftSection> sections;
        for (int i = 0; i <= kDenseSections; ++i) {
            float t = static_cast<float>(i) / kDenseSections;
            float top = topAt(t), bottom = std::min(bottomAt(t), top - 0.06f);
            float end = std::clamp(std::min(t, 1.0f - t) / 0.035f, 0.0f, 1.0f);
            float shrink = 0.55f + 0.45f * std::sqrt(end);
            sections.push_back({zAt(t), (top + bottom) * 0.5f, planWidth(t) * (0.85f + 0.15f * shrink),
                                (top - bottom) * 0.5f * shrink + 0.001f, style_.roundness, -1.0f});
        }
        return loftBody(keepWhereItBends(sections, kBodyRows), kBodyAround);
    }

    /// Rises from the beltline at the windscreen's foot to the roof and back down to the rear window.
    float roofShare(float t) const {
        if (t <= style_.screenBase || t >= style_.rearBase) return 0.0f;
        if (t < style_.roofFront) return std::sin(glm::half_pi<float>() * (t - style_.screenBase) /
                                                  (style_.roofFront - style_.screenBase));
        if (t > style_.roofRear)
            return std::sin(glm::half_pi<float>() * (style_.rearBase - t) / (style_.rearBase - style_.roofRear));
        return 1.0f;
    }

    std::vector<LoftSection> greenhouse(float grow, float from, float to, int rows) const {
        std::vector<LoftSection> sections;
        float belt = beltY();
        for (int i = 0; i <= kDenseSections; ++i) {
            float t = from + (to - from) * static_cast<float>(i) / kDenseSections;
            float rise = (f_.height - belt) * std::max(roofShare(t), 0.02f);
            float width = planWidth(t) * 0.94f;
            sections.push_back({zAt(t), belt - 0.05f + rise * 0.5f + grow * 0.5f, width + grow,
                                (rise + 0.05f) * 0.5f + grow * 0.5f, 3.0f, width * style_.roofWidth + grow});
        }
        return keepWhereItBends(sections, rows);
    }

private:
    const VehicleStyle& style_;
    Frame f_;
    const VehicleSettings& settings_;
};

Material paintOf(glm::vec4 color) {
    return {color, {}, false, Surface::Paint};
}

SceneObject& part(SceneObject& parent, const char* name) {
    return parent.createChild(name);
}

void addLamps(SceneObject& model, const BodyShaper& shape, const Frame& f, const VehicleStyle& style) {
    MeshBuilder front, back;
    float belt = shape.beltY();
    float frontY = shape.topAt(0.03f) - 0.09f, backY = std::min(belt * style.tailTop, shape.topAt(0.985f)) - 0.08f;
    for (float s : {-1.0f, 1.0f}) {
        appendEllipsoid(front, {s * shape.planWidth(0.03f) * 0.68f, frontY, f.front + 0.06f}, {0.15f, 0.06f, 0.07f},
                        kLampSegments);
        appendEllipsoid(back, {s * shape.planWidth(0.98f) * 0.7f, backY, f.rear - 0.05f}, {0.16f, 0.05f, 0.06f},
                        kLampSegments);
    }
    // Lamps sit in the body's outline: their shadow is the body's.
    showParts(part(model, "Headlamps"), front, kHeadlamp, Shadow::None);
    showParts(part(model, "Taillamps"), back, kTaillamp, Shadow::None);
    for (float s : {-1.0f, 1.0f}) {
        SceneObject& beam = model.createChild(s < 0 ? "HeadlightL" : "HeadlightR");
        beam.transform().setLocalPosition({s * shape.planWidth(0.03f) * 0.68f, frontY, f.front - 0.05f});
        // A little down, so the beams meet the road ahead of the car.
        beam.transform().setLocalRotation(glm::angleAxis(glm::radians(-6.0f), glm::vec3(1, 0, 0)));
        auto& light = beam.addComponent<SpotLight>();
        light.range = 45.0f;
        light.intensity = 2.5f;
    }
}

/// Bumpers, grille and roof rails in trim; mirrors and a spoiler added to the painted body's builder.
void addTrim(SceneObject& model, MeshBuilder& paintwork, const BodyShaper& shape, const Frame& f,
             const VehicleStyle& style) {
    MeshBuilder trim;
    // Bumpers tucked under the nose and the tail: only their lower lips show.
    float bumperY = f.clearance + 0.14f;
    appendBox(trim, {0, bumperY, f.front + 0.16f}, {shape.planWidth(0.03f) * 1.8f, 0.11f, 0.2f});
    appendBox(trim, {0, bumperY, f.rear - 0.16f}, {shape.planWidth(0.97f) * 1.8f, 0.11f, 0.2f});
    // Grille between the headlamps.
    appendBox(trim, {0, shape.topAt(0.03f) - 0.12f, f.front + 0.02f}, {shape.planWidth(0.03f) * 0.7f, 0.12f, 0.06f});
    if (style.roofRails)
        for (float s : {-1.0f, 1.0f})
            appendBox(trim, {s * shape.planWidth(0.6f) * style.roofWidth * 0.85f, f.height + 0.04f,
                             shape.zAt((style.roofFront + style.roofRear) * 0.5f)},
                      {0.05f, 0.05f, (style.roofRear - style.roofFront) * f.length * 0.9f});

    MeshBuilder mirrorGlass;
    if (style.mirrors)
        for (float s : {-1.0f, 1.0f}) {
            // On an arm out of the door at the screen's foot, its glass facing back: a mirror, not a blob
            // in the air beside the window.
            float t = style.screenBase + 0.03f;
            float side = shape.planWidth(t), y = shape.beltY() + 0.07f, z = shape.zAt(t);
            appendTube(paintwork, {s * (side - 0.03f), y - 0.02f, z}, {s * (side + 0.09f), y + 0.01f, z + 0.01f},
                       0.018f, kMirrorSegments);
            glm::vec3 housing{s * (side + 0.13f), y + 0.03f, z + 0.02f};
            appendEllipsoid(paintwork, housing, {0.085f, 0.055f, 0.04f}, kMirrorSegments);
            // Framed by the housing's rim, a shade of the sky behind.
            appendBox(mirrorGlass, housing + glm::vec3(0.0f, 0.0f, 0.042f), {0.12f, 0.065f, 0.008f});
        }
    if (!mirrorGlass.empty()) showParts(part(model, "MirrorGlass"), mirrorGlass, kMirror);
    // Roof rails throw a thin line of shadow beside the body's when the sun is low.
    showParts(part(model, "Trim"), trim, kTrim);
    if (style.spoiler) {
        float y = shape.topAt(0.96f) + 0.16f, z = f.rear - 0.25f;
        appendBox(paintwork, {0, y, z}, {f.halfWidth * 1.8f, 0.04f, 0.32f});
        for (float s : {-1.0f, 1.0f})
            appendBox(paintwork, {s * f.halfWidth * 0.6f, y - 0.09f, z + 0.05f}, {0.05f, 0.16f, 0.12f});
    }
}

void addCage(SceneObject& model, const BodyShaper& shape, const Frame& f, const VehicleStyle& style) {
    MeshBuilder cage;
    float belt = shape.beltY(), top = f.height;
    float zf = shape.zAt(style.roofFront), zr = shape.zAt(style.roofRear);
    float w = f.halfWidth * 0.85f, wt = w * style.roofWidth;
    for (float s : {-1.0f, 1.0f}) {
        appendTube(cage, {s * w, belt, shape.zAt(style.screenBase)}, {s * wt, top, zf}, 0.035f, kTubeSegments);
        appendTube(cage, {s * w, belt, zr + 0.2f}, {s * wt, top, zr}, 0.035f, kTubeSegments);
        appendTube(cage, {s * wt, top, zf}, {s * wt, top, zr}, 0.035f, kTubeSegments);
    }
    appendTube(cage, {-wt, top, zf}, {wt, top, zf}, 0.035f, kTubeSegments);
    appendTube(cage, {-wt, top, zr}, {wt, top, zr}, 0.035f, kTubeSegments);
    appendTube(cage, {-wt, top, zr}, {wt, belt, zr + 0.2f}, 0.03f, kTubeSegments);
    showParts(part(model, "RollCage"), cage, kCage);
    // A low windscreen on its frame.
    MeshBuilder screen;
    float zs = shape.zAt(style.screenBase);
    appendBox(screen, {0, belt + 0.16f, zs + 0.1f}, {w * 1.7f, 0.3f, 0.03f});
    showParts(part(model, "Windscreen"), screen, kGlass);
}

DriverSeat seatFor(const BodyShaper& shape, const Frame& f, const VehicleStyle& style) {
    float t = style.roofFront + (style.roofRear - style.roofFront) * (style.glassCabin ? 0.3f : 0.35f);
    DriverSeat seat;
    // Head under the roof, hips down in the seat.
    float headRoom = f.height - 0.12f;
    seat.hip = {-f.halfWidth * 0.38f, std::min(headRoom - 0.86f, shape.beltY() - 0.2f), shape.zAt(t) + 0.15f};
    seat.wheelCentre = seat.hip + glm::vec3(0.0f, 0.42f, -0.48f);
    seat.wheelRotation = glm::angleAxis(glm::radians(-25.0f), glm::vec3(1, 0, 0));
    return seat;
}

void addSteeringWheel(SceneObject& model, SceneObject& vehicle, const DriverSeat& seat) {
    SceneObject& wheel = model.createChild("SteeringWheel");
    wheel.transform().setLocalPosition(seat.wheelCentre);
    wheel.transform().setLocalRotation(seat.wheelRotation);
    MeshBuilder rim;
    MeshDesc ring;
    ring.shape = MeshShape::Ring;
    ring.radius = seat.wheelRadius;
    ring.thickness = 0.03f;
    ring.segments = 12;
    rim.append(generateMesh(ring), glm::mat4(1.0f));
    appendTube(rim, {0, 0, 0}, {0, seat.wheelRadius, 0}, 0.012f, 4);
    appendTube(rim, {-seat.wheelRadius, 0, 0}, {seat.wheelRadius, 0, 0}, 0.012f, 4);
    appendTube(rim, {0, 0, 0}, {0, 0, 0.25f}, 0.025f, kTubeSegments);
    // Inside the cabin, under the roof or the cage: no shadow of its own that shows.
    showParts(wheel, rim, kTrim, Shadow::None);
    auto& turn = wheel.addComponent<SteeringWheelVisual>();
    turn.vehicle = ObjectRef(vehicle);
    turn.rest = seat.wheelRotation;
}

}  // namespace

SceneObject& buildVehicleModel(SceneObject& vehicle, std::string_view type, glm::vec4 bodyColor,
                               const VehicleSettings& settings) {
    std::optional<VehicleStyle> found = vehicleStyleByName(type);
    if (!found)
        throw std::invalid_argument("no vehicle model '" + std::string(type) +
                                    "' (known: hatchback, muscle, suv, sports, buggy)");
    const VehicleStyle& style = *found;
    Frame frame = measure(settings);
    BodyShaper shape(style, frame, settings);
    Material paint = paintOf(bodyColor);

    SceneObject& model = vehicle.createChild("Model");
    // Everything rigid in paint is one mesh: the body, the roof panel, mirrors and spoiler, one draw lit
    // and one into the shadow map.
    SceneObject& body = part(model, "Body");
    MeshBuilder paintwork;
    paintwork.append(shape.lowerBody(), glm::mat4(1.0f));
    if (style.glassCabin) {
        MeshBuilder glass;
        glass.append(loftBody(shape.greenhouse(0.0f, style.screenBase, style.rearBase, kGlassRows), kCabinAround, 0.0f,
                              kGlassBandDegrees),
                     glm::mat4(1.0f));
        showParts(part(model, "Glass"), glass, kGlass);
        float margin = 0.02f;
        paintwork.append(loftBody(shape.greenhouse(0.012f, style.roofFront - margin, style.roofRear + margin, kRoofRows),
                                  kCabinAround, 0.0f, kRoofBandDegrees),
                         glm::mat4(1.0f));
    } else {
        addCage(model, shape, frame, style);
    }
    addLamps(model, shape, frame, style);
    addTrim(model, paintwork, shape, frame, style);
    showParts(body, paintwork, paint);

    DriverSeat seat = seatFor(shape, frame, style);
    glm::vec4 suit = glm::vec4(glm::vec3(bodyColor) * 0.45f + glm::vec3(0.08f), 1.0f);
    buildSeatedDriver(model, seat, Material{suit});
    addSteeringWheel(model, vehicle, seat);

    auto* controller = vehicle.getComponent<VehicleController>();
    if (controller) controller->wheelVisuals.clear();
    bool offRoad = std::string_view(style.name) == "buggy" || std::string_view(style.name) == "suv";
    for (std::size_t i = 0; i < settings.wheels.size(); ++i) {
        const WheelSettings& w = settings.wheels[i];
        SceneObject& wheel = model.createChild("Wheel" + std::to_string(i));
        wheel.transform().setLocalPosition(w.position);
        // Wheels stand with their axle along local Y, turned onto X, as the controller turns them.
        wheel.transform().setLocalRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
        buildWheelModel(wheel, settings.wheelRadius, settings.wheelWidth, w.position.x < 0.0f, offRoad);
        if (controller) controller->wheelVisuals.emplace_back(wheel);
    }
    return model;
}

}  // namespace engine
