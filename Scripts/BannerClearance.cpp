/*
 * Moves bottom controls out of the way of the banner ad. Awake records where each piece was built,
 * and Update compares the banner and screen size with the last layout and calls keepClear when
 * either differs.
 */
#include "Scripts/BannerClearance.h"

#include <algorithm>

#include "PluginExtras/Scripts/AdsManager.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScreen.h"
#include "platform/vehicle/DrivingControlsLayout.h"
#include "platform/vehicle/OnScreenDrivingControls.h"

void BannerClearance::Awake() {
    // Pieces without a UiRect are left out. Later layouts use this recorded list, so entries added
    // to bottomPieces afterwards are not moved.
    for (const engine::ObjectRef& piece : bottomPieces)
        if (const auto* rect = piece ? piece->getComponent<engine::UiRect>() : nullptr)
            built_.push_back({piece, rect->anchoredPosition.y});
}

void BannerClearance::Update() {
    const AdsManager* ads = AdsManager::Instance.get();
    std::optional<engine::ads::AdRect> banner = ads ? ads->BannerLayout() : std::nullopt;
    const engine::UiScreen& screen = engine::UiScreen::of(engine());
    glm::vec2 screenSize{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    // laidOut_ forces the first pass, since the remembered values mean nothing until one layout is
    // done.
    if (laidOut_ && banner == laidOutFor_ && screenSize == laidOutScreen_) return;
    laidOut_ = true;
    laidOutFor_ = banner;
    laidOutScreen_ = screenSize;
    keepClear(banner);
}

void BannerClearance::keepClear(const std::optional<engine::ads::AdRect>& banner) {
    // The banner in a canvas's design pixels, from its lower-left corner.
    auto onCanvas = [&](const engine::SceneObject& o) -> std::optional<engine::DrivingControlsLayout::Placed> {
        const engine::UiCanvas* canvas = engine::enclosingCanvas(o);
        if (!banner || !canvas) return std::nullopt;
        engine::UiScreenMapping mapping = canvas->mapping();
        // Screen y grows downwards and canvas y upwards, so the banner's lower screen edge,
        // origin.y plus size.y, gives the minimum corner.
        return engine::DrivingControlsLayout::Placed{
            "Banner", mapping.toCanvas({banner->origin.x, banner->origin.y + banner->size.y}),
            mapping.toCanvas({banner->origin.x + banner->size.x, banner->origin.y})};
    };
    if (engine::OnScreenDrivingControls* kit = drivingControls.get()) {
        std::optional<engine::DrivingControlsLayout::Placed> area = onCanvas(kit->object());
        kit->layout().setKeptClear(area ? std::vector{*area} : std::vector<engine::DrivingControlsLayout::Placed>{});
    }
    for (const Built& piece : built_) {
        engine::UiRect* rect = piece.object ? piece.object->getComponent<engine::UiRect>() : nullptr;
        if (!rect) continue;
        std::optional<engine::DrivingControlsLayout::Placed> area = onCanvas(*piece.object);
        // Computed from the built height, so repeated passes don't add up. With the banner's top
        // at 90 and a gap of 12, a piece built at 40 goes to 102 and one at 150 stays.
        rect->anchoredPosition.y = area ? std::max(piece.bottom, area->max.y + gap) : piece.bottom;
    }
}
