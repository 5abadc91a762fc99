/*
 * Turns the ad service's current state into draw items, keeping nothing between calls but a
 * reference to the service, which must outlive it. draw appends back to front: strips for the
 * units on screen, then the debugger list or the full-screen ad over them, if there is one.
 * Rectangles are in screen pixels, and fixed sizes are multiplied by the layout's pixels per unit
 * to match. A text is a separate item pushed after the box it sits on, so the order of the pushes
 * matters.
 */
#include "platform/ads/AdOverlay.h"

#include <cmath>
#include <glm/common.hpp>
#include <string>

#include "platform/ads/InProcessAdService.h"

namespace engine::ads {

namespace {

const glm::vec4 kAdBackground{0.10f, 0.13f, 0.22f, 0.96f};
const glm::vec4 kCard{0.95f, 0.96f, 0.98f, 1.0f};
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.82f};
const glm::vec4 kLabel{1.0f, 0.80f, 0.15f, 1.0f};
const glm::vec4 kDarkText{0.12f, 0.14f, 0.20f, 1.0f};
const glm::vec4 kClose{0.97f, 0.97f, 0.97f, 1.0f};
const glm::vec4 kBorder{1.0f, 0.80f, 0.15f, 1.0f};

UiDrawItem box(const AdRect& r, glm::vec4 color, UiShape shape = UiShape::Rect) {
    UiDrawItem item;
    glm::vec2 a = r.origin, b = r.origin + r.size;
    // With y running down, the corners go bottom-left, top-left, top-right, bottom-right.
    item.corners = {glm::vec2{a.x, b.y}, glm::vec2{a.x, a.y}, glm::vec2{b.x, a.y}, glm::vec2{b.x, b.y}};
    item.color = color;
    item.shape = shape;
    return item;
}

UiDrawItem label(const AdRect& r, std::string text, glm::vec4 color, float pixels, TextAlign align = TextAlign::Center) {
    // The rectangle places the text and `color` is the text's own; callers push a box first where
    // they want a background.
    UiDrawItem item = box(r, color);
    item.text = std::move(text);
    item.fontPixels = pixels;
    item.align = align;
    return item;
}

// Takes `by` off all four sides, so it must stay below half the shorter side or the size turns
// negative.
AdRect inset(const AdRect& r, float by) { return {r.origin + glm::vec2(by), r.size - glm::vec2(2.0f * by)}; }

void drawBadge(UiDrawList& out, glm::vec2 at, float height) {
    AdRect badge{at, {height * 3.6f, height}};
    out.push_back(box(badge, kLabel));
    out.push_back(label(badge, "TEST AD", kDarkText, height * 0.7f));
}

void drawStrip(UiDrawList& out, const AdRect& r, const char* kind, float scale) {
    float border = 2.0f * scale;
    out.push_back(box(r, kBorder));
    // The border is what this smaller card leaves uncovered of the box beneath it.
    out.push_back(box(inset(r, border), kCard));
    // The share of the height keeps the badge inside a low strip, the cap keeps it small in a tall
    // one: at scale 1 both a 50 and a 250 high strip get 18.
    float badge = std::min(r.size.y * 0.42f, 18.0f * scale);
    drawBadge(out, r.origin + glm::vec2(border + 3.0f * scale), badge);
    out.push_back(label(inset(r, border), kind, kDarkText, std::min(r.size.y * 0.36f, 22.0f * scale)));
}

std::string fullscreenTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "Rewarded video";
        case AdFormat::AppOpen: return "App-open ad";
        default: return "Interstitial";
    }
}

}  // namespace

void AdOverlay::drawDebugger(UiDrawList& out, const AdLayout& place) const {
    float s = place.pixelsPerUnit();
    out.push_back(box(place.fullscreen(), kDim));
    float line = 26.0f * s;
    out.push_back(label({{0.0f, 16.0f * s}, {place.screen().x, line * 1.4f}}, "Mediation debugger: in-process test network",
                        kCard, line));
    float y = 16.0f * s + line * 2.0f;
    for (const auto& [id, u] : ads_.units()) {
        // Loading is tested first, so a unit that is loading is listed as such whatever its ready
        // flag says.
        std::string state = u.loading ? "loading" : u.ready ? "ready" : "no ad";
        if (u.shown) state += ", shown";
        out.push_back(label({{0.0f, y}, {place.screen().x, line}}, std::string(formatName(u.format)) + "  " + id + "  " + state,
                            kCard, line * 0.75f));
        y += line;
    }
    AdRect close = place.closeButton();
    out.push_back(box(close, kClose, UiShape::Circle));
    out.push_back(label(close, "X", kDarkText, close.size.y * 0.55f));
}

void AdOverlay::draw(UiDrawList& out) const {
    AdLayout place = ads_.layout();
    float s = place.pixelsPerUnit();
    for (const auto& [id, u] : ads_.units()) {
        if (!u.onScreen()) continue;
        // Any other format on screen is drawn as a banner.
        if (u.format == AdFormat::MRec) {
            drawStrip(out, place.mrec(u.position), "Medium rectangle", s);
            continue;
        }
        AdRect banner = place.banner(u.position);
        // A banner's background colour fills its row across the screen, around the ad itself.
        if (u.background.a > 0.0f) out.push_back(box({{0.0f, banner.origin.y}, {place.screen().x, banner.size.y}}, u.background));
        drawStrip(out, banner, "Banner", s);
    }
    // A full-screen ad takes precedence: the debugger is left out while one is showing.
    if (ads_.debuggerOpen() && !ads_.showing()) drawDebugger(out, place);
    const auto& showing = ads_.showing();
    if (!showing) return;

    AdRect screen = place.fullscreen();
    out.push_back(box(screen, kDim));
    // A share of the screen, capped in units: on 1280x720 at scale 1 the cap wins and the card is
    // 560x420, with its corner at (360, 150).
    glm::vec2 cardSize = glm::min(screen.size * glm::vec2(0.7f, 0.72f), glm::vec2(560.0f, 420.0f) * s);
    AdRect card{(screen.size - cardSize) * 0.5f, cardSize};
    out.push_back(box(card, kCard));
    // The card is eight lines high, and row takes its offset and height in these lines; an offset
    // plus height above 8 would leave the card.
    float line = cardSize.y / 8.0f;
    auto row = [&](float at, float height) { return AdRect{{card.origin.x, card.origin.y + at * line}, {card.size.x, height * line}}; };
    out.push_back(box(row(0.0f, 2.0f), kAdBackground));
    drawBadge(out, card.origin + glm::vec2(line * 0.5f, line * 0.5f), line * 0.9f);
    out.push_back(label(row(2.3f, 1.0f), fullscreenTitle(showing->format), kDarkText, line * 0.7f));
    out.push_back(label(row(3.5f, 0.8f), "A test advertisement of this build's own ad network.", kDarkText, line * 0.38f));
    std::string status = "Tap X to close";
    if (showing->format == AdFormat::Rewarded) {
        double left = ads_.rewardSecondsLeft();
        // Rounded up, so 4.2 seconds left reads 5 and the count shows 0 only when no time is left.
        status = showing->rewarded ? "Reward earned. Tap X to continue"
                                   : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) +
                                         " s (closing now gives none)";
    }
    out.push_back(label(row(5.0f, 0.9f), status, kDarkText, line * 0.45f));

    // Placed in the corner of the screen, not of the card, and pushed last so that nothing covers
    // it.
    AdRect close = place.closeButton();
    out.push_back(box(close, kClose, UiShape::Circle));
    out.push_back(label(close, "X", kDarkText, close.size.y * 0.55f));
}

}  // namespace engine::ads
