/*
 * Builds the menu's screens as trees of UI objects on one canvas and connects them to the code
 * that runs them. Each building method stores its panel in the manager, and most bind their
 * buttons by operation name, with fixed text arguments, to the controllers, the settings or the
 * layout editor. Labels and bars that change later are built empty, and their addresses are handed
 * to the object that fills them. Four panels add a cash label to the manager's shared list. The
 * garage must be built before its vehicle name label can be looked up.
 */
#include "scenes/menu/MenuPanels.h"

#include <cmath>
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
    // The pips are returned in left to right order, so index 0 is the leftmost star.
    LevelGridStars::Pips pips;
    for (std::size_t s = 0; s < pips.size(); ++s) {
        // Centres lie at x = -20, 0 and 20 for s = 0, 1 and 2; with pips 14 wide that leaves gaps
        // of 6.
        engine::SceneObject& pip = uiparts::panel(level, "Star" + std::to_string(s + 1), kBottom,
                                                  {-20.0f + 20.0f * static_cast<float>(s), 8.0f}, {14.0f, 14.0f},
                                                  LevelGridStars::kUnearned);
        auto* image = pip.getComponent<engine::UiImage>();
        image->shape = engine::UiShape::Circle;
        // A pip lies on top of the level's button, so it must let presses through or it would
        // leave dead spots there.
        image->raycastTarget = false;
        pips[s] = image;
    }
    return pips;
}

using menuwidgets::kThumb;

/// The banner ad sits at the bottom centre: what is pinned there stands above it (higher still where the
/// banner is taller, by BannerClearance).
constexpr float kBannerClearance = 66.0f;
/// From the screen's edges to what stands along them, and between two stacked buttons.
constexpr float kEdge = 24.0f;
constexpr float kStack = 16.0f;

// The object must carry a UiText: the result is dereferenced without a check.
engine::UiText& textOf(SceneObject& o) { return *o.getComponent<engine::UiText>(); }

// Starting 12 below the top and 112 high, the button ends at 124, inside the title bar's 136.
SceneObject& backButton(SceneObject& panel, engine::Component& target, const std::string& operation) {
    return button(panel, "BackButton", "< BACK", kTopLeft, {20, -12}, {180, kThumb}, kNeutral, target, operation);
}

// Makes a bordered card from two nested panels: the accent one is 6 larger each way, so a 600 x
// 320 face gets a 606 x 326 edge and shows a border of 3 on each side. The edge is what comes
// back, so callers fetch the child "Face" to put their content on it.
SceneObject& card(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    SceneObject& edge = uiparts::panel(parent, name, kCentre, position, size + glm::vec2(6.0f), kAccent);
    uiparts::panel(edge, "Face", kCentre, {0, 0}, size, {0.07f, 0.09f, 0.16f, 1.0f});
    return edge;
}

}  // namespace

// Looks the label up by object names: "TitleBar" comes from menuwidgets::title and "VehicleName"
// from garage(). garage() must have run first, since it sets manager.GaragePanel, and renaming
// either object means changing this path too.
SceneObject& MenuPanels::vehicleNameLabel() {
    SceneObject& garagePanel = *manager.GaragePanel;
    return *garagePanel.findPath("TitleBar/VehicleName");
}

// The front screen. Its backdrop has zero alpha, so animatedPanel lets presses pass through to
// what shows behind it, and only the pieces placed on it can take them.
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
    // The manager gets a pointer to the label, not a copy of the text, so the label must live as
    // long as the manager uses the list.
    manager.scoreText.push_back(&menuwidgets::cashBox(panel));
    // The cash box covers 18 to 78 below the top edge, so starting at 90 leaves a gap of 12 under
    // it.
    SceneObject& video = button(panel, "WatchVideoButton", "+$500  FREE VIDEO", kTopRight, {-24, -90}, {290, kThumb},
                                kPlay, controllers, "WatchVideoNow", {}, 26.0f);
    manager.WatchVideoBtn.push_back(&video);

    button(panel, "TapToPlayButton", "TAP TO PLAY", kBottom, {0, kBannerClearance}, {420, 120}, kAccent, controllers, "TapToPlay",
           {}, 50.0f);
    // Thumbs rest in the lower corners: the side buttons stack there, clear of the play button.
    const float upper = kEdge + kThumb + kStack;
    // With upper = 24 + 112 + 16 = 152, this button starts 16 above the top of SETTINGS, which
    // ends at 136.
    button(panel, "GarageButton", "GARAGE", kBottomLeft, {30, upper}, {220, kThumb}, kNeutral, controllers, "GarageBtn");
    button(panel, "SettingsButton", "SETTINGS", kBottomLeft, {30, kEdge}, {220, kThumb}, kNeutral, controllers,
           "SettingBtn", {"1"});
    // The argument tells the two uses of this handler apart: "1" is sent from here, "0" by the NO
    // button of the exit dialog.
    button(panel, "ExitButton", "EXIT", kBottomRight, {-30, kEdge}, {220, kThumb}, kDanger, controllers, "ExitBtn", {"1"});
    button(panel, "PrivacyButton", "Privacy policy", kBottomRight, {-30, upper}, {220, kThumb},
           {0.0f, 0.0f, 0.0f, 0.45f}, controllers, "openprivacy", {}, 24.0f);
}

// Both mode tiles and both corner buttons call the same handler, ModePanelButtonsCall, and differ
// only in the number they pass: 1 for day, 2 for night, 3 for rating and 4 for more games. Those
// numbers must stay in step with the handler.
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
        // Passed to the handler as text, because bound arguments are strings.
        int button;
    };
    // At x = -250 and 250 with a width of 440, the tiles span -470 to -30 and 30 to 470, which
    // leaves 60 between them.
    for (const Mode& m : {Mode{"DayButton", "DAY", "Stunts and parking in the sun", kDay, -250.0f, 1},
                          Mode{"NightButton", "NIGHT", "Headlights on: three hits and you are out", kNight, 250.0f, 2}}) {
        SceneObject& b = button(panel, m.name, m.caption, kCentre, {m.x, 20}, {440, 300}, m.colour, controllers,
                                "ModePanelButtonsCall", {std::to_string(m.button)}, 72.0f);
        // The caption moves up from the middle to make room for the smaller line below it.
        b.findChild("Caption")->getComponent<engine::UiRect>()->anchoredPosition = {0, 30};
        uiparts::label(b, "Line", m.line, kCentre, {0, -70}, {420, 40}, 22.0f, kSoftText);
    }
    // In the lower corners, under the thumbs and clear of the banner between them.
    button(panel, "FeedbackButton", "RATE US", kBottomLeft, {30, kEdge}, {230, kThumb}, kNeutral, controllers,
           "ModePanelButtonsCall", {"3"}, 28.0f);
    button(panel, "MoreAppsButton", "MORE GAMES", kBottomRight, {-30, kEdge}, {230, kThumb}, kNeutral, controllers,
           "ModePanelButtonsCall", {"4"}, 28.0f);
}

// Controls laid over the 3D showroom, with a clear backdrop so that the vehicle stays visible. The
// stat bars, lock sign, buy button and price are handed to the controller, which needs these
// pointers to update them for the vehicle on show.
void MenuPanels::garage() {
    SceneObject& panel = menuwidgets::animatedPanel(canvas, "GaragePanel", {0, 0, 0, 0});
    manager.GaragePanel = &panel;
    SceneObject& bar = menuwidgets::title(panel, "GARAGE");
    // The title goes up by 16 because the bar also has to hold the vehicle's name, 26 below its
    // middle.
    bar.findChild("Title")->getComponent<engine::UiRect>()->anchoredPosition = {0, 16};
    // Starts empty; the showroom's name plates write into it through vehicleNameLabel().
    uiparts::label(bar, "VehicleName", "", kCentre, {0, -26}, {500, 36}, 28.0f, kAccent);
    backButton(panel, controllers, "GarageBackBtn");
    manager.scoreText.push_back(&menuwidgets::cashBox(panel));

    // Previous passes "2" and next passes "1", so the numbers do not follow the order on screen.
    // "3" is the play button below.
    roundButton(panel, "PrevButton", "<", kLeft, {36, -10}, kThumb, kNeutral, controllers, "GaragePanelButtonsCall",
                {"2"});
    roundButton(panel, "NextButton", ">", kRight, {-36, -10}, kThumb, kNeutral, controllers, "GaragePanelButtonsCall",
                {"1"});

    // The three bars, bottom left: labels and tracks first, then the fills the controller grows.
    // Narrow enough to end left of the banner on a dense phone.
    SceneObject& stats = uiparts::panel(panel, "Properties", kBottomLeft, {24, 24}, {296, 190}, kPanel);
    const char* names[] = {"SPEED", "HANDLING", "BRAKE"};
    // Top of row i, measured down from the panel's top: -30, -86 and -142. The last track is 22
    // high and ends at -164, inside the panel's 190.
    auto rowY = [](int i) { return -30.0f - 56.0f * static_cast<float>(i); };
    for (int i = 0; i < 3; ++i) {
        SceneObject& name = uiparts::label(stats, std::string(names[i]) + "Label", names[i], kTopLeft,
                                           {14, rowY(i) + 14}, {120, 40}, 21.0f, kSoftText);
        textOf(name).align = engine::TextAlign::Left;
        uiparts::panel(stats, std::string(names[i]) + "Track", kTopLeft, {136, rowY(i)}, {146, 22}, kNeutral);
    }
    // The fills get a parent of their own, in the order speed, handling, brake, so the object
    // handed to the controller has no labels or tracks among its children. Keep that order when
    // adding a bar.
    SceneObject& fills = stats.createChild("Bars");
    // Stretched over the whole stats panel, so the same rowY offsets put each fill exactly on its
    // track.
    fills.addComponent<engine::UiRect>().stretchToParent();
    for (int i = 0; i < 3; ++i) {
        SceneObject& fill =
            uiparts::panel(fills, std::string(names[i]) + "Bar", kTopLeft, {136, rowY(i)}, {146, 22}, kAccent);
        auto& image = *fill.getComponent<engine::UiImage>();
        // The rect keeps the full track width and the fill amount decides how much of it is drawn,
        // so a bar changes without any layout work.
        image.fill = engine::UiFill::Horizontal;
        image.setFillAmount(0.0f);
        image.raycastTarget = false;
    }
    controllers.vehiclePropertiesUi = &fills;

    SceneObject& lock = uiparts::panel(panel, "VehicleLock", kCentre, {0, 140}, {240, 64}, kLocked, false);
    uiparts::label(lock, "Caption", "LOCKED", kCentre, {0, 0}, {240, 60}, 32.0f, kGold);
    controllers.vehicleLock = &lock;
    SceneObject& buy = button(panel, "BuyButton", "BUY", kBottom, {0, kBannerClearance}, {300, kThumb}, kAccent,
                              controllers, "BuyBtn", {}, 36.0f);
    // Caption and price share the button: one moves up by 18, the other sits 24 below the middle.
    buy.findChild("Caption")->getComponent<engine::UiRect>()->anchoredPosition = {0, 18};
    SceneObject& price = uiparts::label(buy, "Price", "", kCentre, {0, -24}, {300, 40}, 28.0f, kDarkText);
    // Hidden from the start, so an empty price is not shown before the button is switched on.
    buy.setActive(false);
    controllers.Buybtn = &buy;
    controllers.vehicleprice = &textOf(price);

    button(panel, "PlayButton", "PLAY  >", kBottomRight, {-kEdge, kEdge}, {270, kThumb}, kPlay, controllers,
           "GaragePanelButtonsCall", {"3"}, 42.0f);
}

// Lays out the levels as a grid of buttons with a second, equally placed grid of lock overlays
// above it. Both are filled in level order in one loop, so child i of either belongs to level i +
// 1. With levelCount 0 the grids have no height and no children.
void MenuPanels::levelSelection(std::size_t levelCount) {
    SceneObject& panel = menuwidgets::animatedPanel(canvas, "LevelsPanel", {0.02f, 0.03f, 0.08f, 0.78f});
    manager.LevelsPanel = &panel;
    menuwidgets::title(panel, "SELECT A LEVEL");
    backButton(panel, controllers, "LevelPanelBackButtonCall");
    manager.scoreText.push_back(&menuwidgets::cashBox(panel));

    // Seven columns of thumb-high cells: three rows under the title bar leave the bottom to the banner and
    // the play button, also on a 20:9 phone's lower canvas.
    constexpr std::size_t kColumns = 7;
    const glm::vec2 cell{136.0f, kThumb + 16.0f};
    // Rounds up so that a part-filled row still counts: 15 levels give (15 + 6) / 7 = 3 rows, 14
    // give 2.
    const std::size_t rows = (levelCount + kColumns - 1) / kColumns;
    const glm::vec2 gridSize{cell.x * kColumns, cell.y * static_cast<float>(rows)};
    // The vertical offset is -(136 + 6) = -142, just under the title bar. Three rows of 128 then
    // end at 526.
    const glm::vec2 gridAt{-110.0f, -(menuwidgets::kTitleBar + 6.0f)};
    SceneObject& grid = panel.createChild("Grid");
    grid.addComponent<engine::UiRect>().pinTo(kTop, gridAt, gridSize);
    // Sits on the grid whose buttons it colours, so it is given that same object.
    auto& highlight = grid.addComponent<LevelButtonsHighlight>();
    highlight.buttons = &grid;
    highlight.normalColour = kNeutral;
    highlight.chosenColour = kAccent;
    auto& stars = grid.addComponent<LevelGridStars>();
    SceneObject& locks = panel.createChild("LevelLocks");
    // Must be pinned exactly like the grid, since each overlay reuses its button's position and
    // size.
    locks.addComponent<engine::UiRect>().pinTo(kTop, gridAt, gridSize);
    for (std::size_t i = 0; i < levelCount; ++i) {
        // Cell corner plus a margin of 8. For i = 9 the column is 2 and the row 1, giving x = 280
        // and y = -136; y is negative because rows go down from the top.
        const glm::vec2 at{cell.x * static_cast<float>(i % kColumns) + 8.0f, -cell.y * static_cast<float>(i / kColumns) - 8.0f};
        // Taking 16 off leaves 120 x 112: the margin of 8 on all sides, and the full thumb height.
        const glm::vec2 size = cell - glm::vec2(16.0f);
        // Players and handlers count levels from 1, while the loop counts from 0.
        const std::string number = std::to_string(i + 1);
        const std::string padded = LevelNumber::twoDigits(static_cast<int>(i + 1));
        SceneObject& level = button(grid, "Level" + padded, number, kTopLeft, at, size, kNeutral,
                                    controllers, "SelectLevel", {number}, 48.0f);
        // A second binding beside the one button() made to SelectLevel, with the same level
        // number, so the highlight and the controller refer to the same level.
        level.getComponent<engine::UiButton>()->onClick.bind(&highlight, "Highlight", {number});
        // Pushed once per level in order, so entry i holds the pips of level i + 1.
        stars.levels.push_back(starPips(level));
        // On top of its button, the overlay takes the press while the level is locked.
        SceneObject& overlay = uiparts::panel(locks, "Lock" + padded, kTopLeft, at, size, kLockedLevel);
        uiparts::label(overlay, "Number", number, kCentre, {0, 10}, {size.x, 56}, 40.0f, kNeutral);
        uiparts::label(overlay, "Caption", "LOCKED", kCentre, {0, -30}, {size.x, 28}, 18.0f, kSoftText);
    }
    // The controller receives the parent of all overlays; it can reach one level's lock by its
    // place among the children.
    controllers.levelsLock = &locks;
    button(panel, "PlayButton", "PLAY  >", kBottomRight, {-kEdge, kEdge}, {260, kThumb}, kPlay, controllers, "Play", {},
           44.0f);
}

// Builds a card with a 3 x 3 grid of tiles, in which the tilt slider takes two cells of the last
// row. The settings object gets pointers to the texts that show current values, and its own
// methods are bound to the buttons. The value texts start empty, apart from those the settings
// object fills in.
void MenuPanels::settings(GameSettings& s, TouchLayoutEditor& layoutEditor) {
    SceneObject& panel = menuwidgets::animatedPanel(canvas, "SettingPanel", kScrim);
    manager.SettingPanel = &panel;
    // Three rows of thumb-high tiles, each named on itself, under the title: the card stands clear of the
    // banner at the bottom centre on a 16:9 phone and on a 20:9 phone's lower canvas alike.
    constexpr float kPad = 24.0f, kTitleRow = 16.0f + kThumb + 12.0f;
    // The height is 140 for the title row, 336 for three rows, two gaps of 12 and 24 at the
    // bottom: 524 in all.
    const glm::vec2 faceSize{1220.0f, kTitleRow + 3.0f * kThumb + 2.0f * kPad * 0.5f + kPad};
    SceneObject& box = card(panel, "Card", {0, 0}, faceSize);
    auto* boxRect = box.getComponent<engine::UiRect>();
    // card() centres its panel. Anchor and pivot both move to the top edge here, so the offset of
    // -10 on the next line is the gap between the screen's top and the card's.
    boxRect->anchorMin = boxRect->anchorMax = boxRect->pivot = kTop;
    boxRect->anchoredPosition = {0.0f, -10.0f};
    SceneObject& face = *box.findChild("Face");
    uiparts::label(face, "Title", "SETTINGS", {0.5f, 1.0f}, {0, -40}, {600, 64}, 44.0f, kText);
    // Sends "0" to the handler that the front screen's SETTINGS button calls with "1".
    roundButton(face, "CloseButton", "X", kTopRight, {-16, -16}, kThumb, kDanger, controllers, "SettingBtn", {"0"});

    // Four pads are taken off: one at each side and two between the columns. (1220 - 96) / 3 is
    // 374.67, floored to 374 so that tiles start on whole units.
    const float tileWidth = std::floor((faceSize.x - 4.0f * kPad) / 3.0f);
    // Top-left corner of a tile within the face. Column 2, row 2 gives x = 24 + 2 * 398 = 820 and
    // y = -140 - 2 * 124 = -388; that tile ends at -500, 24 above the face's lower edge.
    auto tileAt = [&](int column, int row) {
        return glm::vec2{kPad + (tileWidth + kPad) * static_cast<float>(column),
                         -kTitleRow - (kThumb + kPad * 0.5f) * static_cast<float>(row)};
    };
    // The setting's name small along the top of its tile, its value larger under it.
    auto name = [&](SceneObject& tile, const char* text, float width, glm::vec4 colour = kSoftText) {
        uiparts::label(tile, "Name", text, kTop, {0, -8}, {width - 24.0f, 30}, 22.0f, colour);
    };
    // Makes a whole tile into a button that calls a method of the settings object, and returns the
    // caption, which is where the current value is shown.
    auto toggle = [&](int column, int row, const char* text, const char* objectName,
                      const char* operation) -> engine::UiText& {
        SceneObject& b = button(face, objectName, "", kTopLeft, tileAt(column, row), {tileWidth, kThumb}, kNeutral, s,
                                operation, {}, 30.0f);
        name(b, text, tileWidth);
        b.findChild("Caption")->getComponent<engine::UiRect>()->anchoredPosition = {0, -14};
        return menuwidgets::caption(b);
    };
    s.TransmissionText = &toggle(0, 0, "TRANSMISSION", "TransmissionButton", "SetTransmisionNext");
    SceneObject& steering = uiparts::panel(face, "Steering", kTopLeft, tileAt(1, 0), {tileWidth, kThumb}, kPanel);
    // The tile itself is not pressable; its two arrow buttons are.
    steering.getComponent<engine::UiImage>()->raycastTarget = false;
    name(steering, "STEERING", tileWidth);
    roundButton(steering, "SteeringPrevButton", "<", kLeft, {0, 0}, kThumb, kNeutral, s, "SetSteering", {"0"});
    // The text gets what the two round buttons leave free: 374 - 224 = 150.
    s.SteerControlText = &textOf(uiparts::label(steering, "SteeringName", "", kCentre, {0, -14},
                                                {tileWidth - 2.0f * kThumb, 44}, 30.0f, kText));
    roundButton(steering, "SteeringNextButton", ">", kRight, {0, 0}, kThumb, kNeutral, s, "SetSteering", {"1"});
    // The order carries meaning: it is the same wheel, buttons, tilt order as the tabs of the
    // touch layout panel. Change both together.
    s.steerText = {"Wheel", "Buttons", "Tilt"};
    s.MetricsText = &toggle(2, 0, "SPEED UNIT", "MetricsButton", "SetMetricsNext");
    s.Music = &toggle(0, 1, "MUSIC", "MusicButton", "SetMusicNext");
    s.Sound = &toggle(1, 1, "SOUND", "SoundButton", "SetSoundNext");
    s.Ghost = &toggle(2, 1, "GHOST CAR", "GhostButton", "SetGhostNext");
    // Unlike the other tiles this one calls the layout editor, not the settings object.
    SceneObject& layout = button(face, "TouchLayoutButton", "EDIT LAYOUT", kTopLeft, tileAt(2, 2), {tileWidth, kThumb},
                                 kAccent, layoutEditor, "Open", {}, 30.0f);
    name(layout, "TOUCH CONTROLS", tileWidth, kDarkText);
    layout.findChild("Caption")->getComponent<engine::UiRect>()->anchoredPosition = {0, -14};

    // The slider takes its whole tile, two wide; its track runs along the tile under the name.
    const float sliderWidth = 2.0f * tileWidth + kPad;
    SceneObject& sliderObject = uiparts::panel(face, "TiltSlider", kTopLeft, tileAt(0, 2), {sliderWidth, kThumb}, kPanel);
    name(sliderObject, "TILT SENSITIVITY", sliderWidth);
    auto& slider = sliderObject.addComponent<engine::UiSlider>();
    constexpr float kTrack = 28.0f, kTrackDown = 14.0f;
    SceneObject& track = uiparts::panel(sliderObject, "Track", kCentre, {0, -kTrackDown}, {sliderWidth, kTrack}, kNeutral);
    // Track, fill and handle all let presses through, so that a drag starting on them still lands
    // on the tile that carries the slider.
    track.getComponent<engine::UiImage>()->raycastTarget = false;
    SceneObject& fill = uiparts::panel(track, "Fill", kLeft, {0, 0}, {0, kTrack}, kAccent);
    auto& fillRect = *fill.getComponent<engine::UiRect>();
    // The fill's width comes from its anchors: with a zero sizeDelta it covers exactly the
    // anchored part of the track, here the left half, 386 of 772. The size given at creation is
    // overridden.
    fillRect.anchorMin = {0.0f, 0.0f};
    fillRect.anchorMax = {0.5f, 1.0f};
    fillRect.sizeDelta = {0.0f, 0.0f};
    fill.getComponent<engine::UiImage>()->raycastTarget = false;
    // Wider than the track is high, 52 against 28, so it stands out by 12 above and below.
    SceneObject& handle = uiparts::panel(track, "Handle", kCentre, {0, 0}, {52, 52}, kText);
    handle.getComponent<engine::UiImage>()->shape = engine::UiShape::Circle;
    handle.getComponent<engine::UiImage>()->raycastTarget = false;
    slider.fillRect = fill.getComponent<engine::UiRect>();
    slider.handleRect = handle.getComponent<engine::UiRect>();
    slider.onValueChanged.bind(&s, "TiltSensitivity");
    // Set last, once the slider has its rects and its callback.
    s.tiltSlider = &slider;
}

// Asks before leaving. YES and NO call different handlers: YES runs ExitBtnYes, NO sends "0" to
// ExitBtn.
void MenuPanels::exitConfirmation() {
    SceneObject& panel = menuwidgets::animatedPanel(canvas, "ExitPanel", kScrim);
    manager.exitPanel = &panel;
    SceneObject& box = card(panel, "Card", {0, 0}, {600, 320});
    SceneObject& face = *box.findChild("Face");
    uiparts::label(face, "Question", "Leave the game?", {0.5f, 1.0f}, {0, -40}, {560, 70}, 44.0f, kText);
    uiparts::label(face, "Note", "Your progress is saved.", {0.5f, 1.0f}, {0, -110}, {560, 40}, 26.0f, kSoftText);
    // Centred at -130 and 130 with a width of 220, the two buttons leave 40 between them.
    button(face, "YesButton", "YES", kBottom, {-130, 30}, {220, kThumb}, kDanger, controllers, "ExitBtnYes", {}, 36.0f);
    button(face, "NoButton", "NO", kBottom, {130, 30}, {220, kThumb}, kPlay, controllers, "ExitBtn", {"0"}, 36.0f);
}

// Made with fullPanel and not animatedPanel, so it has no zoom animation, and its opaque backdrop
// covers the screen at once.
void MenuPanels::loading() {
    SceneObject& panel = uiparts::fullPanel(canvas, "LoadingPanel", {0.03f, 0.04f, 0.09f, 1.0f}, false);
    manager.LoadingPanel = &panel;
    uiparts::label(panel, "Title", "LOADING...", kCentre, {0, 40}, {800, 90}, 64.0f, kText);
    uiparts::label(panel, "Tip", "Tip: hit a loop at full speed and do not steer", kCentre, {0, -50}, {900, 44},
                   28.0f, kSoftText);
    uiparts::panel(panel, "Stripe", kCentre, {0, -110}, {420, 6}, kAccent);
}
