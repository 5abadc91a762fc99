#include "scenes/menu/MenuPanels.h"

#include <string>

#include "Scripts/GameSettings.h"
#include "Scripts/LevelButtonsHighlight.h"
#include "Scripts/LevelGridStars.h"
#include "Scripts/LevelNumber.h"
#include "Scripts/Menu_UI_Controllers.h"
#include "Scripts/Menu_UI_Manager.h"
#include "Scripts/TouchLayoutEditor.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "scenes/UiParts.h"
#include "platform/ui/UiPalette.h"
#include "scenes/menu/MenuWidgets.h"

using engine::SceneObject;
using namespace engine::ui_palette;
using namespace uiparts::anchor;
using menuwidgets::button;
using menuwidgets::roundButton;

namespace {

/// Three pips at the foot of a level's button, lit by LevelGridStars.
LevelGridStars::Pips starPips(engine::SceneObject& level) {
    LevelGridStars::Pips pips;
    for (std::size_t s = 0; s < pips.size(); ++s) {
        engine::SceneObject& pip = uiparts::panel(level, "Star" + std::to_string(s + 1), kBottom,
                                                  {-20.0f + 20.0f * static_cast<float>(s), 8.0f}, {14.0f, 14.0f},
                                                  LevelGridStars::kUnearned);
        auto* image = pip.getComponent<engine::UiImage>();
        image->shape = engine::UiShape::Circle;
        image->raycastTarget = false;
        pips[s] = image;
    }
    return pips;
}

/// The banner ad sits at the bottom centre: what is pinned there stands above it.
constexpr float kBannerClearance = 66.0f;

engine::UiText& textOf(SceneObject& o) { return *o.getComponent<engine::UiText>(); }

SceneObject& backButton(SceneObject& panel, engine::Component& target, const std::string& operation) {
    return button(panel, "BackButton", "< BACK", kTopLeft, {20, -14}, {180, 68}, kNeutral, target, operation);
}

SceneObject& card(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    SceneObject& edge = uiparts::panel(parent, name, kCentre, position, size + glm::vec2(6.0f), kAccent);
    uiparts::panel(edge, "Face", kCentre, {0, 0}, size, {0.07f, 0.09f, 0.16f, 1.0f});
    return edge;
}

}  // namespace

SceneObject& MenuPanels::vehicleNameLabel() {
    SceneObject& garagePanel = *manager.GaragePanel;
    return *garagePanel.findPath("TitleBar/VehicleName");
}

void MenuPanels::header() {
    SceneObject& panel = menuwidgets::animatedPanel(canvas, "HeaderPanel", {0, 0, 0, 0});
    manager.headerPanel = &panel;
    SceneObject& top = uiparts::topBar(panel, "Top", 160.0f, {0.02f, 0.03f, 0.08f, 0.55f});
    SceneObject& name = uiparts::label(top, "Title", "STUNT & PARK", kTopLeft, {34, -18}, {620, 80}, 68.0f, kText);
    textOf(name).align = engine::TextAlign::Left;
    SceneObject& tagline =
        uiparts::label(top, "Tagline", "Loops, jumps and tight parking bays", kTopLeft, {38, -96}, {620, 40}, 26.0f,
                       kSoftText);
    textOf(tagline).align = engine::TextAlign::Left;
    manager.scoreText.push_back(&menuwidgets::cashBox(panel));
    SceneObject& video = button(panel, "WatchVideoButton", "+$500  FREE VIDEO", kTopRight, {-24, -90}, {290, 56},
                                kPlay, controllers, "WatchVideoNow", {}, 24.0f);
    manager.WatchVideoBtn.push_back(&video);

    button(panel, "TapToPlayButton", "TAP TO PLAY", kBottom, {0, kBannerClearance}, {420, 120}, kAccent, controllers, "TapToPlay",
           {}, 50.0f);
    // Thumbs rest in the lower corners: the side buttons stack there, clear of the play button.
    button(panel, "GarageButton", "GARAGE", kBottomLeft, {30, 136}, {220, 84}, kNeutral, controllers, "GarageBtn");
    button(panel, "SettingsButton", "SETTINGS", kBottomLeft, {30, 40}, {220, 84}, kNeutral, controllers,
           "SettingBtn", {"1"});
    button(panel, "ExitButton", "EXIT", kBottomRight, {-30, 40}, {220, 84}, kDanger, controllers, "ExitBtn", {"1"});
    button(panel, "PrivacyButton", "Privacy policy", kBottomRight, {-30, 136}, {220, 60}, {0.0f, 0.0f, 0.0f, 0.45f},
           controllers, "openprivacy", {}, 22.0f);
}

void MenuPanels::modeSelection() {
    SceneObject& panel = menuwidgets::animatedPanel(canvas, "ModePanel", kScrim);
    manager.ModePanel = &panel;
    menuwidgets::title(panel, "CHOOSE A MODE");
    backButton(panel, controllers, "ModePanelBackBtn");
    manager.scoreText.push_back(&menuwidgets::cashBox(panel));

    struct Mode {
        const char* name;
        const char* caption;
        const char* line;
        glm::vec4 colour;
        float x;
        int button;
    };
    for (const Mode& m : {Mode{"DayButton", "DAY", "Stunts and parking in the sun", kDay, -250.0f, 1},
                          Mode{"NightButton", "NIGHT", "Headlights on: three hits and you are out", kNight, 250.0f, 2}}) {
        SceneObject& b = button(panel, m.name, m.caption, kCentre, {m.x, 20}, {440, 300}, m.colour, controllers,
                                "ModePanelButtonsCall", {std::to_string(m.button)}, 72.0f);
        b.findChild("Caption")->getComponent<engine::UiRect>()->anchoredPosition = {0, 30};
        uiparts::label(b, "Line", m.line, kCentre, {0, -70}, {420, 40}, 22.0f, kSoftText);
    }
    button(panel, "FeedbackButton", "RATE US", kBottom, {-130, kBannerClearance}, {230, 70}, kNeutral, controllers,
           "ModePanelButtonsCall", {"3"}, 26.0f);
    button(panel, "MoreAppsButton", "MORE GAMES", kBottom, {130, kBannerClearance}, {230, 70}, kNeutral, controllers,
           "ModePanelButtonsCall", {"4"}, 26.0f);
}

void MenuPanels::garage() {
    SceneObject& panel = menuwidgets::animatedPanel(canvas, "GaragePanel", {0, 0, 0, 0});
    manager.GaragePanel = &panel;
    SceneObject& bar = menuwidgets::title(panel, "GARAGE");
    bar.findChild("Title")->getComponent<engine::UiRect>()->anchoredPosition = {0, 16};
    uiparts::label(bar, "VehicleName", "", kCentre, {0, -26}, {500, 36}, 28.0f, kAccent);
    backButton(panel, controllers, "GarageBackBtn");
    manager.scoreText.push_back(&menuwidgets::cashBox(panel));

    roundButton(panel, "PrevButton", "<", kLeft, {36, -10}, 104, kNeutral, controllers, "GaragePanelButtonsCall", {"2"});
    roundButton(panel, "NextButton", ">", kRight, {-36, -10}, 104, kNeutral, controllers, "GaragePanelButtonsCall",
                {"1"});

    // The three bars, bottom left: labels and tracks first, then the fills the controller grows.
    SceneObject& stats = uiparts::panel(panel, "Properties", kBottomLeft, {24, 24}, {400, 190}, kPanel);
    const char* names[] = {"SPEED", "HANDLING", "BRAKE"};
    auto rowY = [](int i) { return -30.0f - 56.0f * static_cast<float>(i); };
    for (int i = 0; i < 3; ++i) {
        SceneObject& name = uiparts::label(stats, std::string(names[i]) + "Label", names[i], kTopLeft,
                                           {18, rowY(i) + 14}, {150, 40}, 24.0f, kSoftText);
        textOf(name).align = engine::TextAlign::Left;
        uiparts::panel(stats, std::string(names[i]) + "Track", kTopLeft, {170, rowY(i)}, {210, 22}, kNeutral);
    }
    SceneObject& fills = stats.createChild("Bars");
    fills.addComponent<engine::UiRect>().stretchToParent();
    for (int i = 0; i < 3; ++i) {
        SceneObject& fill =
            uiparts::panel(fills, std::string(names[i]) + "Bar", kTopLeft, {170, rowY(i)}, {210, 22}, kAccent);
        auto& image = *fill.getComponent<engine::UiImage>();
        image.fill = engine::UiFill::Horizontal;
        image.setFillAmount(0.0f);
        image.raycastTarget = false;
    }
    controllers.vehiclePropertiesUi = &fills;

    SceneObject& lock = uiparts::panel(panel, "VehicleLock", kCentre, {0, 170}, {240, 64}, kLocked, false);
    uiparts::label(lock, "Caption", "LOCKED", kCentre, {0, 0}, {240, 60}, 32.0f, kGold);
    controllers.vehicleLock = &lock;
    SceneObject& buy = button(panel, "BuyButton", "BUY", kBottom, {0, kBannerClearance}, {300, 100}, kAccent, controllers, "BuyBtn",
                              {}, 36.0f);
    buy.findChild("Caption")->getComponent<engine::UiRect>()->anchoredPosition = {0, 18};
    SceneObject& price = uiparts::label(buy, "Price", "", kCentre, {0, -24}, {300, 40}, 28.0f, kDarkText);
    buy.setActive(false);
    controllers.Buybtn = &buy;
    controllers.vehicleprice = &textOf(price);

    button(panel, "PlayButton", "PLAY  >", kBottomRight, {-24, 36}, {270, 100}, kPlay, controllers,
           "GaragePanelButtonsCall", {"3"}, 42.0f);
}

void MenuPanels::levelSelection(std::size_t levelCount) {
    SceneObject& panel = menuwidgets::animatedPanel(canvas, "LevelsPanel", {0.02f, 0.03f, 0.08f, 0.78f});
    manager.LevelsPanel = &panel;
    menuwidgets::title(panel, "SELECT A LEVEL");
    backButton(panel, controllers, "LevelPanelBackButtonCall");
    manager.scoreText.push_back(&menuwidgets::cashBox(panel));

    constexpr std::size_t kColumns = 5;
    const glm::vec2 cell{160.0f, 112.0f};
    const std::size_t rows = (levelCount + kColumns - 1) / kColumns;
    SceneObject& grid = panel.createChild("Grid");
    grid.addComponent<engine::UiRect>().pinTo(kCentre, {-60, -20}, {cell.x * kColumns, cell.y * static_cast<float>(rows)});
    auto& highlight = grid.addComponent<LevelButtonsHighlight>();
    highlight.buttons = &grid;
    highlight.normalColour = kNeutral;
    highlight.chosenColour = kAccent;
    auto& stars = grid.addComponent<LevelGridStars>();
    SceneObject& locks = panel.createChild("LevelLocks");
    locks.addComponent<engine::UiRect>().pinTo(kCentre, {-60, -20}, {cell.x * kColumns, cell.y * static_cast<float>(rows)});
    for (std::size_t i = 0; i < levelCount; ++i) {
        const glm::vec2 at{cell.x * static_cast<float>(i % kColumns) + 8.0f, -cell.y * static_cast<float>(i / kColumns) - 8.0f};
        const glm::vec2 size = cell - glm::vec2(16.0f);
        const std::string number = std::to_string(i + 1);
        const std::string padded = LevelNumber::twoDigits(static_cast<int>(i + 1));
        SceneObject& level = button(grid, "Level" + padded, number, kTopLeft, at, size, kNeutral,
                                    controllers, "SelectLevel", {number}, 48.0f);
        level.getComponent<engine::UiButton>()->onClick.bind(&highlight, "Highlight", {number});
        stars.levels.push_back(starPips(level));
        // On top of its button, the overlay takes the press while the level is locked.
        SceneObject& overlay = uiparts::panel(locks, "Lock" + padded, kTopLeft, at, size, kLockedLevel);
        uiparts::label(overlay, "Number", number, kCentre, {0, 10}, {size.x, 56}, 40.0f, kNeutral);
        uiparts::label(overlay, "Caption", "LOCKED", kCentre, {0, -30}, {size.x, 28}, 18.0f, kSoftText);
    }
    controllers.levelsLock = &locks;
    button(panel, "PlayButton", "PLAY  >", kBottomRight, {-24, 36}, {260, 110}, kPlay, controllers, "Play", {}, 44.0f);
}

void MenuPanels::settings(GameSettings& s, TouchLayoutEditor& layoutEditor) {
    SceneObject& panel = menuwidgets::animatedPanel(canvas, "SettingPanel", kScrim);
    manager.SettingPanel = &panel;
    SceneObject& box = card(panel, "Card", {0, 0}, {780, 678});
    SceneObject& face = *box.findChild("Face");
    uiparts::label(face, "Title", "SETTINGS", {0.5f, 1.0f}, {0, -18}, {600, 64}, 44.0f, kText);
    roundButton(face, "CloseButton", "X", kTopRight, {-16, -16}, 70, kDanger, controllers, "SettingBtn", {"0"});

    int row = 0;
    auto rowAt = [&](const char* name) {
        const float y = -116.0f - 70.0f * static_cast<float>(row++);
        SceneObject& label = uiparts::label(face, std::string(name) + "Label", name, kTopLeft, {40, y}, {300, 56},
                                            30.0f, kSoftText);
        textOf(label).align = engine::TextAlign::Left;
        return y;
    };
    auto toggle = [&](const char* name, const char* objectName, const char* operation) -> engine::UiText& {
        const float y = rowAt(name);
        SceneObject& b = button(face, objectName, "", kTopRight, {-40, y}, {300, 60}, kNeutral, s, operation);
        return menuwidgets::caption(b);
    };
    s.TransmissionText = &toggle("Transmission", "TransmissionButton", "SetTransmisionNext");
    const float steerY = rowAt("Steering");
    roundButton(face, "SteeringPrevButton", "<", kTopRight, {-280, steerY}, 60, kNeutral, s, "SetSteering", {"0"});
    s.SteerControlText = &textOf(uiparts::label(face, "SteeringName", "", kTopRight, {-100, steerY}, {180, 60}, 28.0f,
                                                kText));
    roundButton(face, "SteeringNextButton", ">", kTopRight, {-40, steerY}, 60, kNeutral, s, "SetSteering", {"1"});
    s.steerText = {"Wheel", "Buttons", "Tilt"};
    s.MetricsText = &toggle("Speed unit", "MetricsButton", "SetMetricsNext");
    s.Music = &toggle("Music", "MusicButton", "SetMusicNext");
    s.Sound = &toggle("Sound", "SoundButton", "SetSoundNext");
    s.Ghost = &toggle("Ghost car", "GhostButton", "SetGhostNext");
    button(face, "TouchLayoutButton", "EDIT LAYOUT", kTopRight, {-40, rowAt("Touch controls")}, {300, 60}, kAccent,
           layoutEditor, "Open", {}, 28.0f);

    const float tiltY = rowAt("Tilt sensitivity");
    SceneObject& sliderObject = uiparts::panel(face, "TiltSlider", kTopRight, {-40, tiltY - 14}, {300, 32}, kNeutral);
    auto& slider = sliderObject.addComponent<engine::UiSlider>();
    SceneObject& fill = uiparts::panel(sliderObject, "Fill", kLeft, {0, 0}, {0, 32}, kAccent);
    auto& fillRect = *fill.getComponent<engine::UiRect>();
    fillRect.anchorMin = {0.0f, 0.0f};
    fillRect.anchorMax = {0.5f, 1.0f};
    fillRect.sizeDelta = {0.0f, 0.0f};
    fill.getComponent<engine::UiImage>()->raycastTarget = false;
    SceneObject& handle = uiparts::panel(sliderObject, "Handle", kCentre, {0, 0}, {44, 44}, kText);
    handle.getComponent<engine::UiImage>()->shape = engine::UiShape::Circle;
    handle.getComponent<engine::UiImage>()->raycastTarget = false;
    slider.fillRect = fill.getComponent<engine::UiRect>();
    slider.handleRect = handle.getComponent<engine::UiRect>();
    slider.onValueChanged.bind(&s, "TiltSensitivity");
    s.tiltSlider = &slider;
}

void MenuPanels::exitConfirmation() {
    SceneObject& panel = menuwidgets::animatedPanel(canvas, "ExitPanel", kScrim);
    manager.exitPanel = &panel;
    SceneObject& box = card(panel, "Card", {0, 0}, {600, 320});
    SceneObject& face = *box.findChild("Face");
    uiparts::label(face, "Question", "Leave the game?", {0.5f, 1.0f}, {0, -40}, {560, 70}, 44.0f, kText);
    uiparts::label(face, "Note", "Your progress is saved.", {0.5f, 1.0f}, {0, -110}, {560, 40}, 26.0f, kSoftText);
    button(face, "YesButton", "YES", kBottom, {-130, 36}, {220, 90}, kDanger, controllers, "ExitBtnYes", {}, 36.0f);
    button(face, "NoButton", "NO", kBottom, {130, 36}, {220, 90}, kPlay, controllers, "ExitBtn", {"0"}, 36.0f);
}

void MenuPanels::loading() {
    SceneObject& panel = uiparts::fullPanel(canvas, "LoadingPanel", {0.03f, 0.04f, 0.09f, 1.0f}, false);
    manager.LoadingPanel = &panel;
    uiparts::label(panel, "Title", "LOADING...", kCentre, {0, 40}, {800, 90}, 64.0f, kText);
    uiparts::label(panel, "Tip", "Tip: hit a loop at full speed and do not steer", kCentre, {0, -50}, {900, 44},
                   28.0f, kSoftText);
    uiparts::panel(panel, "Stripe", kCentre, {0, -110}, {420, 6}, kAccent);
}
