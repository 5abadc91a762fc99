#include "platform/scenery/TyreStack.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/Lathe.h"
#include "platform/render/MeshBuilder.h"

namespace engine {

namespace {

constexpr int kLayers = 3;
constexpr float kColumnPitch = 0.62f;
constexpr float kLayerPitch = 0.24f;
constexpr float kFirstLayer = 0.12f;   // the bottom tyre's middle above the ground
constexpr float kTubeCentre = 0.22f;   // the tyre's tube from the stack's axis
constexpr float kTube = 0.1f;          // the tube's radius
constexpr float kBandDegrees = 12.0f;  // the band, either side of the tyre's widest ring

float layerHeight(int layer) {
    return kFirstLayer + kLayerPitch * static_cast<float>(layer);
}

/// The point of a tyre's tube `degrees` round from its widest ring (up positive).
ProfilePoint tube(int layer, float degrees) {
    float a = glm::radians(degrees);
    return {kTubeCentre + kTube * std::cos(a), layerHeight(layer) + kTube * std::sin(a), {std::cos(a), std::sin(a)}};
}

/// Where two tyres of a column meet, at the bottom of the groove between them. The tyres below and
/// inside each other are never seen, so a column is one surface: its outside, and the top tyre's hollow.
ProfilePoint groove(int below) {
    return {kTubeCentre, layerHeight(below) + kLayerPitch * 0.5f, {1.0f, 0.0f}};
}

using Profile = std::vector<ProfilePoint>;

/// A column's outline from the ground up to the bottom of the hollow, cut where the bands are into
/// rubber pieces and band pieces. `round` adds the tubes' roundness between the bands and the grooves.
void outline(bool round, std::vector<Profile>& rubber, std::vector<Profile>& bands) {
    Profile piece{tube(0, -90.0f)};
    for (int layer = 0; layer < kLayers; ++layer) {
        if (round) piece.push_back(tube(layer, -50.0f));
        piece.push_back(tube(layer, -kBandDegrees));
        rubber.push_back(piece);
        bands.push_back({tube(layer, -kBandDegrees), tube(layer, kBandDegrees)});
        piece = {tube(layer, kBandDegrees)};
        if (round) piece.push_back(tube(layer, 50.0f));
        if (layer + 1 < kLayers) piece.push_back(groove(layer));
    }
    piece.push_back(tube(kLayers - 1, 90.0f));
    if (round) piece.push_back(tube(kLayers - 1, 135.0f));
    piece.push_back(tube(kLayers - 1, 180.0f));
    piece.push_back({kTubeCentre - kTube, tube(0, -90.0f).height, {-1.0f, 0.0f}});
    rubber.push_back(piece);
}

MeshData columns(const std::vector<Profile>& pieces, int count, int around) {
    MeshBuilder column;
    for (const Profile& piece : pieces) column.append(lathe(piece, around), glm::mat4(1.0f));
    MeshData one = column.take();
    MeshBuilder wall;
    float first = -0.5f * kColumnPitch * static_cast<float>(count - 1);
    for (int c = 0; c < count; ++c)
        wall.append(one, glm::translate(glm::mat4(1.0f), {0, 0, first + kColumnPitch * static_cast<float>(c)}));
    return wall.take();
}

TyreStack stack(float length, bool round, int around) {
    std::vector<Profile> rubber, bands;
    outline(round, rubber, bands);
    int count = TyreStack::columns(length);
    return {columns(rubber, count, around), columns(bands, count, around)};
}

}  // namespace

int TyreStack::columns(float length) {
    return std::max(1, static_cast<int>(length / kColumnPitch));
}

TyreStack TyreStack::near(float length) {
    return stack(length, true, 12);
}

TyreStack TyreStack::far(float length) {
    return stack(length, false, 6);
}

}  // namespace engine
