#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "platform/render/Gl.h"
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/render/GlMeshCache.h"
#include "platform/render/GlTexture.h"
#include "platform/render/MeshPass.h"
#include "platform/render/MultisampleTarget.h"
#include "platform/render/NoiseTexture.h"
#include "platform/render/ShaderCommon.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyPass.h"
#include "platform/render/UiPainter.h"
#include "platform/render/ViewFrustum.h"

namespace engine {

namespace {

constexpr int kNoiseTexels = 256;
constexpr std::uint64_t kFramesBetweenSweeps = 120;
constexpr float kFarthest = 1e30f;  // sorts the parts wider than a cell after every cell
constexpr float kShadowDrop = 6.0f;  // metres below what moves that its sharp shadow is looked for
constexpr float kLowestSun = 0.1f;  // the sun's height (sine) its shadows are swept for at least

constexpr float kNearFitStep = 0.25f;  // metres the sharp map's half width grows or shrinks by

bool casts(const MeshDraw& m) {
    return m.castShadows && !m.material.unlit && m.mesh && !m.mesh->vertices.empty();
}

Bounds ownBounds(const MeshData& mesh) {
    Bounds own;
    for (const MeshVertex& v : mesh.vertices) own.add(v.position);
    return own;
}

/// A sphere around a placed mesh (centre, radius) that does not change as it turns.
glm::vec4 boundingSphere(const Bounds& own, const glm::mat4& world) {
    float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                            glm::length(glm::vec3(world[2]))});
    return glm::vec4(glm::vec3(world * glm::vec4(own.centre(), 1.0f)), 0.5f * glm::length(own.size()) * scale);
}

/// Where a mesh lies once placed: its own box's corners, moved.
Bounds placedBounds(const Bounds& own, const glm::mat4& world) {
    Bounds placed;
    if (own.empty()) return placed;
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p((corner & 1) ? own.high.x : own.low.x, (corner & 2) ? own.high.y : own.low.y,
                    (corner & 4) ? own.high.z : own.low.z);
        placed.add(glm::vec3(world * glm::vec4(p, 1.0f)));
    }
    return placed;
}

/// One texel's size in metres of a light projection made by squareShadowViewProjection.
float texelWorld(const glm::mat4& m, int texels) {
    float halfWidth = 1.0f / glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
    return 2.0f * halfWidth / static_cast<float>(texels);
}

/// Where shadows matter most: the ground a little ahead of the camera, where a chase view has the car.
glm::vec3 shadowFocus(const CameraView& camera, float ahead) {
    glm::vec3 forward = camera.rotation * glm::vec3(0, 0, -1);
    return camera.position + forward * ahead;
}

/// What of a material chooses the program it is drawn with and the blending it is drawn in.
bool drawnAlike(const Material& a, const Material& b) {
    return a.surface == b.surface && a.unlit == b.unlit && (a.color.a < 1.0f) == (b.color.a < 1.0f);
}

}  // namespace

GlRenderer::GlRenderer(Log& log, GlRendererOptions options)
    : options_(options),
      meshes_(std::make_unique<GlMeshCache>()),
      noise_(std::make_unique<GlTexture>(makeNoiseTexture(kNoiseTexels, 7u))),
      shadowMap_(std::make_unique<ShadowMap>(options.shadowMapTexels)),
      nearShadowMap_(std::make_unique<ShadowMap>(options.nearShadowMapTexels)),
      sky_(std::make_unique<SkyPass>()),
      meshPass_(std::make_unique<MeshPass>()),
      ui_(std::make_unique<UiPainter>(log)),
      target_(std::make_unique<MultisampleTarget>(log, options.multisamples)),
      batch_(options.staticCellSize) {
    // The triangle every program is first drawn with: three corners in one point, no pixel covered.
    MeshData triangle;
    triangle.vertices.resize(3);
    triangle.indices = {0, 1, 2};
    warmUpTriangle_ = std::make_shared<const MeshData>(std::move(triangle));
    MeshDraw draw;
    draw.desc = MeshDesc::of(warmUpTriangle_);
    draw.mesh = warmUpTriangle_.get();
    meshes_->get(draw);
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::draw(const RenderFrame& frame, const UiDrawList& overlay) {
    if (viewport_.x <= 0 || viewport_.y <= 0) return;  // minimised
    if (++frames_ % kFramesBetweenSweeps == 0) meshes_->dropUnused();
    float aspect = static_cast<float>(viewport_.x) / static_cast<float>(viewport_.y);
    // Without a camera the sky still shows, seen level from a default view.
    CameraView camera = frame.camera.value_or(CameraView{});
    if (batch_.update(frame.meshes)) {
        staticShadowValid_ = false;
        // Every cell in both versions goes up with the level: a cell first coming into view, or first
        // drawn coarse, would otherwise make and fill its buffers in the middle of a drive.
        for (const StaticBatch::Part& part : batch_.parts()) {
            meshes_->get(part.draw);
            meshes_->get(part.coarse);
        }
    }
    DetailDistance detail(camera.fieldOfViewDegrees, viewport_.y);
    MeshLighting lighting = prepareLighting(frame, camera, aspect, detail);
    lighting.noise = noise_.get();
    chooseLocalLights(frame, lighting);
    glm::vec3 toSun = frame.light ? -glm::normalize(frame.light->direction) : glm::vec3(0.0f);
    sky_->prepare(frame.settings.skyMaterial, toSun, *noise_);

    target_->begin(viewport_);
    glDepthMask(GL_TRUE);
    // The sky covers every pixel, so only depth needs clearing.
    glClear(GL_DEPTH_BUFFER_BIT);
    glm::mat4 rotationOnly(glm::mat3(camera.view()));
    glm::mat4 skyProjection = camera.projection(aspect) * rotationOnly;

    if (!frame.camera) {
        sky_->draw(skyProjection);
    } else {
        std::size_t opaque = orderDraws(frame, lighting, detail);
        std::span<const LitDraw> all(litDraws_.data(), litDraws_.size());
        meshPass_->drawLit(all.first(opaque), lighting, *meshes_);
        // The sky only where no opaque surface is: it costs nothing under the ground.
        sky_->draw(skyProjection);
        meshPass_->drawLit(all.subspan(opaque), lighting, *meshes_);
    }
    ui_->draw(overlay, viewport_);
    target_->resolve();
}

void GlRenderer::warmUp(const RenderFrame& everything) {
    // Static scenery goes up merged, with the level's first frame.
    for (const MeshDraw& m : everything.meshes)
        if (m.mesh && !StaticBatch::takes(m)) meshes_->get(m);
    if (viewport_.x <= 0 || viewport_.y <= 0) return;
    target_->begin(viewport_);
    warmUpLitDraws(everything);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::warmUpLitDraws(const RenderFrame& everything) {
    std::vector<MeshDraw> kinds;
    for (const MeshDraw& m : everything.meshes) {
        if (std::any_of(kinds.begin(), kinds.end(), [&](const MeshDraw& k) { return drawnAlike(k.material, m.material); }))
            continue;
        MeshDraw kind;
        kind.desc = MeshDesc::of(warmUpTriangle_);
        kind.mesh = warmUpTriangle_.get();
        kind.material = m.material;
        kinds.push_back(kind);
    }
    MeshLighting lighting;
    lighting.light = everything.light;
    lighting.settings = &everything.settings;
    lighting.noise = noise_.get();
    bool shadows = everything.light && everything.light->shadows == ShadowMode::Soft;
    if (shadows) {
        lighting.shadowMap = shadowMap_.get();
        lighting.nearShadowMap = nearShadowMap_.get();
    }
    // A lamp without bounds to test reaches every draw: the variants with local lights.
    int lampCounts = !everything.localLights.empty() && everything.settings.localLights > 0.0f ? 2 : 1;
    std::vector<LitDraw> draws;
    for (int lamps = 0; lamps < lampCounts; ++lamps) {
        lighting.localLightCount = lamps;
        for (bool near : {false, true}) {
            if (near && !shadows) continue;
            draws.clear();
            for (const MeshDraw& kind : kinds) draws.push_back({&kind, near, nullptr});
            meshPass_->drawLit(draws, lighting, *meshes_);
        }
    }
}

std::size_t GlRenderer::orderDraws(const RenderFrame& frame, const MeshLighting& lighting,
                                   const DetailDistance& detail) {
    litDraws_.clear();
    seeThrough_.clear();
    nearestParts_.clear();
    ViewFrustum view(lighting.viewProjection);
    glm::vec3 eye = lighting.cameraPosition;
    // What moves first (the chase view's car is nearest), then the scenery's cells in view nearest
    // first, each fine or coarse by how far it is, then the wide parts with the ground last: the early
    // depth test then turns away most pixels that something nearer covers before they are shaded.
    // See-through draws follow, farthest first.
    for (const MeshDraw& m : frame.meshes) {
        if (StaticBatch::takes(m)) continue;
        if (m.material.color.a < 1.0f)
            seeThrough_.push_back(&m);
        else
            litDraws_.push_back({&m, true});
    }
    const std::vector<StaticBatch::Part>& parts = batch_.parts();
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (view.sees(parts[i].bounds))
            nearestParts_.emplace_back(parts[i].spansCells ? kFarthest : parts[i].bounds.distanceTo(eye), i);
    std::sort(nearestParts_.begin(), nearestParts_.end());
    for (const auto& [order, i] : nearestParts_) {
        float distance = parts[i].spansCells ? parts[i].bounds.distanceTo(eye) : order;
        litDraws_.push_back({&parts[i].seenFrom(distance, detail), nearReach_.overlaps(parts[i].bounds),
                             &parts[i].bounds});
    }
    auto farther = [&](const MeshDraw* a, const MeshDraw* b) {
        return glm::distance(eye, glm::vec3(a->world[3])) > glm::distance(eye, glm::vec3(b->world[3]));
    };
    // Stable and without the scratch buffer std::stable_sort allocates: there are only a few of them.
    for (std::size_t i = 1; i < seeThrough_.size(); ++i)
        for (std::size_t j = i; j > 0 && farther(seeThrough_[j], seeThrough_[j - 1]); --j)
            std::swap(seeThrough_[j], seeThrough_[j - 1]);
    std::size_t opaque = litDraws_.size();
    for (const MeshDraw* m : seeThrough_) litDraws_.push_back({m, true});
    sent_ = Sent{};
    sent_.draws = litDraws_.size();
    for (const LitDraw& d : litDraws_) {
        std::size_t triangles = d.mesh->mesh ? d.mesh->mesh->indices.size() / 3 : 0;
        sent_.triangles += triangles;
        if (StaticBatch::takes(*d.mesh)) sent_.staticTriangles += triangles;
    }
    return opaque;
}

MeshLighting GlRenderer::prepareLighting(const RenderFrame& frame, const CameraView& camera, float aspect,
                                         const DetailDistance& detail) {
    MeshLighting lighting;
    lighting.viewProjection = camera.projection(aspect) * camera.view();
    lighting.cameraPosition = camera.position;
    lighting.light = frame.light;
    lighting.settings = &frame.settings;
    if (!frame.camera || !frame.light || frame.light->shadows != ShadowMode::Soft) return lighting;

    // The wide map of static scenery moves in steps of a quarter of its size, and is redrawn only then.
    float half = options_.staticShadowSize * 0.5f;
    float step = options_.staticShadowSize * 0.25f;
    glm::vec3 focus = shadowFocus(camera, half * 0.5f);
    glm::vec3 snapped(std::round(focus.x / step) * step, 0.0f, std::round(focus.z / step) * step);
    glm::mat4 wide = squareShadowViewProjection(snapped, half, frame.light->direction,
                                                options_.shadowCasterReach, 0.0f, shadowMap_->texels());
    if (!staticShadowValid_ || wide != staticShadowMatrix_) {
        // Only the cells the light's square reaches, with the casters up to its reach towards the sun,
        // each fine or coarse by how near the eye may come before the square moves on: about a step's
        // diagonal.
        ViewFrustum light(wide);
        float texel = texelWorld(wide, shadowMap_->texels());
        casters_.clear();
        for (const StaticBatch::Part& part : batch_.parts())
            if (light.sees(part.bounds))
                casters_.push_back(&part.castFrom(part.bounds.distanceTo(camera.position), step * std::sqrt(2.0f),
                                                  texel, detail));
        shadowMap_->beginWrite();
        meshPass_->drawDepth(casters_, wide, *meshes_, MeshPass::CastingFaces::Both);
        shadowMap_->endWrite();
        staticShadowMatrix_ = wide;
        staticShadowValid_ = true;
    }
    lighting.shadowMap = shadowMap_.get();
    lighting.lightViewProjection = wide;
    lighting.shadowTexelWorld = texelWorld(wide, shadowMap_->texels());

    // What moves casts into a sharp map fitted around it (a car: about a centimetre a texel); spread
    // wider than the map may be, around the view instead.
    casters_.clear();
    casterSpheres_.clear();
    nearReach_ = Bounds{};
    Bounds spheres;
    for (const MeshDraw& m : frame.meshes) {
        if (m.isStatic) continue;
        casters_.push_back(&m);
        if (!casts(m)) continue;
        Bounds own = ownBounds(*m.mesh);
        nearReach_.add(placedBounds(own, m.world));
        glm::vec4 sphere = boundingSphere(own, m.world);
        casterSpheres_.push_back(sphere);
        spheres.add(Bounds{glm::vec3(sphere) - sphere.w, glm::vec3(sphere) + sphere.w});
    }
    // Only the scenery the moving casters' shadows can fall on takes the sharp map: their box swept
    // along the sunlight down to a few metres below them (a ramp's foot, a landing).
    // The map reaches as far along the light, or a low sun's long shadows would stop short on it.
    float shadowLength = 0.0f;
    if (!nearReach_.empty()) {
        glm::vec3 dir = glm::normalize(frame.light->direction);
        float drop = nearReach_.size().y + kShadowDrop;
        shadowLength = drop / std::max(-dir.y, kLowestSun);
        nearReach_.low.y -= kShadowDrop;
        Bounds swept = nearReach_;
        swept.add(nearReach_.low + dir * shadowLength);
        swept.add(nearReach_.high + dir * shadowLength);
        nearReach_ = swept;
    }
    glm::vec3 nearCentre = spheres.centre();
    float nearHalf = 0.0f;
    for (const glm::vec4& sphere : casterSpheres_)
        nearHalf = std::max(nearHalf, glm::distance(nearCentre, glm::vec3(sphere)) + sphere.w);
    // In steps, so the map's texels keep their size and its edges do not shimmer as the car turns.
    nearHalf = std::ceil(nearHalf / kNearFitStep) * kNearFitStep;
    if (spheres.empty() || nearHalf > options_.nearShadowSize * 0.5f) {
        nearCentre = shadowFocus(camera, options_.nearShadowSize * 0.3f);
        nearHalf = options_.nearShadowSize * 0.5f;
    }
    glm::mat4 near = squareShadowViewProjection(nearCentre, nearHalf, frame.light->direction,
                                                options_.shadowCasterReach, shadowLength, nearShadowMap_->texels());
    nearShadowMap_->beginWrite();
    // What moves is solid (cars, their wheels and drivers): a ray of light that meets one leaves it
    // through a face turned from the light, so those faces alone cast the whole shadow.
    meshPass_->drawDepth(casters_, near, *meshes_, MeshPass::CastingFaces::AwayFromLight);
    nearShadowMap_->endWrite();
    lighting.nearShadowMap = nearShadowMap_.get();
    lighting.nearLightViewProjection = near;
    lighting.nearShadowTexelWorld = texelWorld(near, nearShadowMap_->texels());
    return lighting;
}

void GlRenderer::chooseLocalLights(const RenderFrame& frame, MeshLighting& lighting) {
    float strength = frame.settings.localLights;
    if (strength <= 0.0f || !frame.camera) return;
    // The nearest lights by how close their reach comes to the camera: those light what is seen.
    lightOrder_.clear();
    for (const LocalLightView& l : frame.localLights)
        lightOrder_.emplace_back(glm::distance(l.position, frame.camera->position) - l.range, &l);
    auto count = std::min<std::size_t>(lightOrder_.size(), MeshLighting::kMaxLocalLights);
    std::partial_sort(lightOrder_.begin(), lightOrder_.begin() + static_cast<std::ptrdiff_t>(count),
                      lightOrder_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    lighting.localLightCount = static_cast<int>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const LocalLightView& l = *lightOrder_[i].second;
        glm::vec3 color = linearColor(l.color) * strength;
        lighting.localPosition[i] = glm::vec4(l.position, l.range);
        lighting.localColor[i] = glm::vec4(color, l.cosInner);
        lighting.localDirection[i] = glm::vec4(glm::normalize(l.direction), l.cosOuter);
    }
}

std::size_t GlRenderer::meshUploads() const {
    return meshes_->uploads();
}

std::size_t GlRenderer::programsMade() const {
    return meshPass_->programsMade();
}

int GlRenderer::samples() const {
    return target_->samples();
}

Image GlRenderer::readPixels() const {
    int w = viewport_.x, h = viewport_.y;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(h - 1 - y) * row),
                    row, topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    // The window's alpha channel is whatever blending left there; a screenshot is opaque.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return Image(w, h, std::move(topDown));
}

}  // namespace engine
