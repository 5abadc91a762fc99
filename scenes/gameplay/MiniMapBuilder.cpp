/*
 * Draws a level's plan once, as UI shapes on a square map, and gives the map's view script the
 * marker to work with. The world window and map size are set on the view first, because its
 * conversion from world to map places the route, rings, bay and marker.
 */
#include "scenes/gameplay/MiniMapBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "Scripts/MiniMapView.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

using engine::SceneObject;

namespace {

const glm::vec4 kBackground{0.05f, 0.07f, 0.1f, 0.62f};
const glm::vec4 kRoute{0.92f, 0.92f, 0.95f, 0.9f};
const glm::vec4 kRing{0.2f, 0.7f, 1.0f, 1.0f};
const glm::vec4 kBay{0.25f, 1.0f, 0.45f, 1.0f};
const glm::vec4 kFinish{1.0f, 0.85f, 0.1f, 1.0f};
const glm::vec4 kMarker{1.0f, 0.3f, 0.2f, 1.0f};

/// A shape centred at `at` on the map (design pixels from its lower-left corner).
engine::UiImage& mark(SceneObject& map, const std::string& name, glm::vec2 at, glm::vec2 size, float degrees,
                      glm::vec4 colour, engine::UiShape shape = engine::UiShape::Rect) {
    SceneObject& o = map.createChild(name);
    auto& rect = o.addComponent<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
    rect.pivot = glm::vec2(0.5f);
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    rect.localRotation = degrees;
    auto& image = o.addComponent<engine::UiImage>();
    image.color = colour;
    image.shape = shape;
    image.raycastTarget = false;
    return image;
}

// A line is a rectangle centred between its ends and turned to their direction. From (10, 20) to
// (10, 60) at width 6 it is centred at (10, 40), 46 long and turned 90 degrees. The extra width
// carries each end half a width past its point, so neighbouring segments overlap at bends.
void line(SceneObject& map, const std::string& name, glm::vec2 a, glm::vec2 b, float width, glm::vec4 colour) {
    glm::vec2 d = b - a;
    // Two equal points would give a length of zero; the floor of 1 still leaves a small mark.
    float length = std::max(glm::length(d), 1.0f);
    mark(map, name, (a + b) * 0.5f, {length + width, width}, glm::degrees(std::atan2(d.y, d.x)), colour);
}

}  // namespace

SceneObject& MiniMapBuilder::build(engine::Scene& scene, const LevelData& level, std::size_t /*mode*/) {
    SceneObject& canvas = scene.createObject("MiniMapCanvas");
    canvas.addComponent<engine::UiCanvas>().sortOrder = 1;
    SceneObject& map = canvas.createChild("MiniMap");
    map.addComponent<engine::UiRect>().pinTo({1.0f, 1.0f}, glm::vec2(-kMargin), glm::vec2(kMapPixels));
    auto& back = map.addComponent<engine::UiImage>();
    back.color = kBackground;
    back.raycastTarget = false;

    auto& view = map.addComponent<MiniMapView>();
    // A square window on the level's bounds, so the picture keeps its proportions.
    glm::vec2 mid = (level.boundsMin + level.boundsMax) * 0.5f;
    // The longer side sets the window, plus 5 metres at each edge. Bounds of 100 by 60 give a half
    // of 55, a window 110 metres square and 2 pixels per metre.
    float half = std::max(level.boundsMax.x - level.boundsMin.x, level.boundsMax.y - level.boundsMin.y) * 0.5f + 5.0f;
    view.worldMin = mid - glm::vec2(half);
    view.worldMax = mid + glm::vec2(half);
    view.mapSize = glm::vec2(kMapPixels);

    // The route begins at the start pose, so each waypoint adds one segment. After the loop this
    // holds the last waypoint, where the finish goes, or the start if the route is empty.
    glm::vec2 from = view.toMap(level.start.at);
    for (std::size_t i = 0; i < level.route.size(); ++i) {
        glm::vec2 to = view.toMap(level.route[i].at);
        line(map, "Route" + std::to_string(i), from, to, level.kind == LevelKind::Stunt ? 6.0f : 2.0f, kRoute);
        from = to;
    }
    if (level.kind == LevelKind::Stunt) {
        mark(map, "Finish", from, {14, 14}, 0.0f, kFinish, engine::UiShape::Circle);
    } else {
        for (std::size_t i = 0; i < level.rings.size(); ++i)
            mark(map, "Ring" + std::to_string(i + 1), view.toMap(level.rings[i].at), {12, 12}, 0.0f, kRing,
                 engine::UiShape::Ring);
        float pixelsPerMetre = kMapPixels / (2.0f * half);
        // Drawn to scale, but at least 6 by 10 pixels so that it stays visible on large lots. At 2
        // pixels per metre it is 6.8 by 12.8; at 1 the minimum applies to both sides. The 3.4 and
        // 6.4 repeat ParkingCourseBuilder's bay size and must change with it.
        mark(map, "Bay", view.toMap(level.bay.at), glm::max(glm::vec2(3.4f, 6.4f) * pixelsPerMetre, glm::vec2(6, 10)),
             level.bay.yaw, kBay);
    }
    SceneObject& marker = mark(map, "Marker", view.toMap(level.start.at), {12.0f, 18.0f}, 0.0f, kMarker).object();
    // Being a child of the 12 by 18 marker, it is placed from the marker's lower-left corner: (6,
    // 18) is the middle of the top edge, which shows the heading.
    mark(marker, "Nose", {6.0f, 18.0f}, {6, 6}, 0.0f, {1, 1, 1, 1}, engine::UiShape::Circle);
    view.marker = marker.getComponent<engine::UiRect>();
    return map;
}
