// Renders the look book: each vehicle in a chase view and a close turntable view, the scenery showcase
// by day and by night, a car sliding with its skid marks and dust, the dressed proving ground, and the
// touch controls, as PNGs in the folder given, plus a contact sheet of them all (docs/lookbook.png in
// the repository). Needs a display: xvfb-run -a -s "-screen 0 1280x720x24".
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/GameApp.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Image.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/ProvingGroundScene.h"
#include "scenes/ShowcaseScene.h"

namespace {

// One picture to take. The ProvingGround view builds a scene of its own and doesn't use the
// options; controls decides whether the canvas is shown.
struct Shot {
    std::string file;
    ShowcaseOptions options;
    enum class View { Chase, Turntable, Overview, NightStreet, Slide, ProvingGround } view;
    bool controls = false;
};

// The rotation that turns -Z from one point towards the other. The points must differ and not lie
// straight above each other, since the up vector is +Y.
glm::quat looking(glm::vec3 from, glm::vec3 at) {
    return glm::quatLookAt(glm::normalize(at - from), glm::vec3(0, 1, 0));
}

// Keeps one game and one SDL backend for the whole run and takes every shot with them. The
// constructor joins the two; each take() then loads a fresh scene, runs it for a while, places the
// camera and reads the pixels back.
class LookBook {
public:
    explicit LookBook(std::filesystem::path out) : out_(std::move(out)) {
        app::GameOptions options;
        options.headless = true;
        options.inMemoryPrefs = true;
        options.offline = true;
        game_ = std::make_unique<app::GameApp>(options);
        engine::SdlBackendOptions window;
        window.window.title = "look book";
        window.window.vsync = false;
        backend_ = std::make_unique<engine::SdlBackend>(game_->engine().log(), window);
        backend_->attach(game_->engine());
    }

    engine::Image take(const Shot& shot) {
        engine::Engine& engine = game_->engine();
        // The build function holds a reference to this call's shot, so the scene has to be loaded
        // before take() returns.
        engine.scenes().registerScene(40, "LookBook", [&](engine::Scene& s) {
            if (shot.view == Shot::View::ProvingGround)
                buildProvingGround(s);
            else
                buildShowcase(s, shot.options);
        });
        engine.loadSceneNow(40);
        engine::Scene& scene = *engine.scenes().current();
        // Both scene builders must provide these roots, and the camera its CameraRig child, under
        // exactly these names: the results are used at once.
        scene.findRoot("Canvas")->setActive(shot.controls);
        auto* controls = scene.findRoot("DrivingControls")->getComponent<engine::DrivingControls>();
        engine::SceneObject& pivot = *scene.findRoot("VehicleCamera");
        engine::SceneObject& rig = *pivot.findChild("CameraRig");
        engine::SceneObject& car = *scene.findRoot("Vehicle");
        bool driving = shot.view == Shot::View::Chase;
        if (shot.view == Shot::View::Slide) {
            slide(*controls, *car.getComponent<engine::VehicleController>());
        } else {
            // A chase shot runs 150 frames, or 2.5 s, with the first override value at 0.55 for
            // 110 frames and at 0.2 for the last 40. The other views run 40 frames without an
            // override.
            for (int i = 0; i < (driving ? 150 : 40); ++i) {
                if (driving) controls->setOverride(i < 110 ? 0.55f : 0.2f, 0.15f, 0.0f);
                engine.runFrame(1.0 / 60.0);
            }
        }
        if (shot.view != Shot::View::Chase) {
            // The follow camera is switched off so that it doesn't move the view again. With the
            // pivot back at the origin and unrotated, the rig's local position is its world
            // position, which is how eye and look are given below.
            pivot.getComponent<engine::VehicleCamera>()->setEnabled(false);
            pivot.transform().setLocalPosition({0, 0, 0});
            pivot.transform().setLocalRotation({1, 0, 0, 0});
            glm::vec3 at = car.transform().position(), eye;
            glm::vec3 look = at + glm::vec3(0, 0.6f, 0);
            if (shot.view == Shot::View::Turntable) {
                eye = at + glm::vec3(3.6f, 1.5f, -4.4f);
            } else if (shot.view == Shot::View::Overview) {
                // A fixed place in the world, wherever the car stands; the views of the car itself
                // add an offset to its position.
                eye = {26.0f, 16.0f, 62.0f};
                look = {-14.0f, 0.0f, 10.0f};
            } else if (shot.view == Shot::View::Slide) {
                // Behind and to the side, over the marks the slide laid.
                eye = at + glm::vec3(4.5f, 3.0f, 8.0f);
                look = at + glm::vec3(-0.5f, 0.2f, 0.0f);
            } else if (shot.view == Shot::View::ProvingGround) {
                // High over the test pieces, the kit's course beyond them to the west.
                eye = {-5.0f, 22.0f, 118.0f};
                look = {-95.0f, 0.0f, 20.0f};
            } else {
                // Only NightStreet gets here, as Chase skips the whole block.
                eye = at + glm::vec3(-2.5f, 2.2f, 9.0f);
                look = at + glm::vec3(0.5f, 0.6f, -14.0f);
            }
            rig.transform().setLocalPosition(eye);
            rig.transform().setLocalRotation(looking(eye, look));
            engine.runFrame(1.0 / 60.0);
        }
        // Runs for every view, so a camera placed above has had two frames from its new place
        // before the pixels are read.
        engine.runFrame(1.0 / 60.0);
        engine::Image image = backend_->renderer().readPixels();
        std::string error;
        // A failed save is only printed; the image is still returned and can go on the sheet.
        if (!image.savePng((out_ / shot.file).string(), error)) std::fprintf(stderr, "%s\n", error.c_str());
        return image;
    }

private:
    /// Up to speed down the start straight, then off the throttle onto the handbrake into a turn.
    void slide(engine::DrivingControls& controls, engine::VehicleController& car) {
        // With the controls component off, the car's inputs come from this loop alone. It gives
        // full throttle for 105 frames, or 1.75 s, and slides for the other 45.
        controls.setEnabled(false);
        engine::Engine& engine = game_->engine();
        for (int i = 0; i < 150; ++i) {
            bool sliding = i >= 105;
            car.throttleInput = sliding ? 0.0f : 1.0f;
            car.handbrakeInput = sliding ? 1.0f : 0.0f;
            car.steerInput = sliding ? 0.6f : 0.0f;
            engine.runFrame(1.0 / 60.0);
        }
    }

    std::filesystem::path out_;
    std::unique_ptr<app::GameApp> game_;
    // Declared after the game, so it is destroyed first, while the log and engine it was given
    // still exist.
    std::unique_ptr<engine::SdlBackend> backend_;
};

/// The shots shrink by this much on each side on the sheet.
constexpr int kShrink = 4;

/// Box-filtered to a quarter on each side, placed on the sheet at (column, row).
void paste(std::vector<std::uint8_t>& sheet, int sheetWidth, const engine::Image& image, int column, int row) {
    // The cell size comes from the image itself, so the cells line up only if all images are the
    // same size. One of 1280 by 720 gives a cell of 320 by 180, and four of them fill a row of
    // 1280.
    const int w = image.width() / kShrink, h = image.height() / kShrink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sixteen values of up to 255 add up to at most 4080, too much for a byte, so the sums
            // are ints and are divided only at the end.
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy)
                for (int dx = 0; dx < kShrink; ++dx) {
                    glm::u8vec4 p = image.pixel(x * kShrink + dx, y * kShrink + dy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                }
            // Byte offset of the pixel, four bytes each. In a sheet 1280 wide, the first pixel of
            // column 2, row 1 is at (180 * 1280 + 640) * 4 = 924160.
            std::size_t at = (static_cast<std::size_t>(row * h + y) * static_cast<std::size_t>(sheetWidth) +
                              static_cast<std::size_t>(column * w + x)) * 4;
            for (int c = 0; c < 3; ++c)
                sheet[at + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[c] / (kShrink * kShrink));
            sheet[at + 3] = 255;
        }
}

}  // namespace

// Returns 1 if the contact sheet can't be saved; a single shot that fails to save leaves the exit
// code as it is.
int main(int argc, char** argv) {
    std::filesystem::path out = argc > 1 ? argv[1] : "lookbook";
    std::filesystem::create_directories(out);
    struct Car {
        const char* type;
        glm::vec4 color;
    };
    // The order matters: shots below write out a type's name and take its colour by index, cars[1]
    // for the muscle car and cars[3] for the sports car.
    const Car cars[] = {{"hatchback", {0.10f, 0.38f, 0.86f, 1}}, {"muscle", {0.78f, 0.08f, 0.08f, 1}},
                        {"suv", {0.16f, 0.30f, 0.22f, 1}},       {"sports", {0.98f, 0.74f, 0.08f, 1}},
                        {"buggy", {0.95f, 0.45f, 0.08f, 1}}};
    std::vector<Shot> shots;
    for (const Car& car : cars) shots.push_back({std::string(car.type) + "-chase.png", {car.type, car.color, "day"}, Shot::View::Chase});
    for (const Car& car : cars) shots.push_back({std::string(car.type) + "-turntable.png", {car.type, car.color, "day"}, Shot::View::Turntable});
    shots.push_back({"scenery-day.png", {"hatchback", cars[0].color, "day"}, Shot::View::Overview});
    shots.push_back({"scenery-night.png", {"hatchback", cars[0].color, "night"}, Shot::View::Overview});
    shots.push_back({"night-street.png", {"muscle", cars[1].color, "night"}, Shot::View::NightStreet});
    shots.push_back({"slide-day.png", {"sports", cars[3].color, "day"}, Shot::View::Slide});
    shots.push_back({"proving-ground.png", {}, Shot::View::ProvingGround});
    shots.push_back({"controls.png", {"sports", cars[3].color, "day"}, Shot::View::Chase, true});

    LookBook book(out);
    // Rounds up, so a last row that isn't full still gets its space: 16 shots need (16 + 3) / 4 =
    // 4 rows, and 17 would need 5.
    const int columns = 4, rows = static_cast<int>((shots.size() + columns - 1) / columns);
    const int sheetWidth = 1280, rowHeight = 720 / kShrink;
    // The fill puts 24 in every byte, alpha included, so the loop below makes each pixel opaque
    // and leaves a dark grey wherever no shot is pasted.
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(sheetWidth) * rowHeight * static_cast<std::size_t>(rows) * 4, 24);
    for (std::size_t i = 3; i < sheet.size(); i += 4) sheet[i] = 255;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        engine::Image image = book.take(shots[i]);
        // A smaller picture isn't pasted and its cell stays grey. The shot's place in the list
        // sets the cell: number 6 goes to column 2, row 1.
        if (image.width() >= 1280 && image.height() >= 720)
            paste(sheet, sheetWidth, image, static_cast<int>(i) % columns, static_cast<int>(i) / columns);
        std::printf("%s\n", shots[i].file.c_str());
    }
    std::string error;
    if (!engine::Image(sheetWidth, rowHeight * rows, std::move(sheet)).savePng((out / "lookbook.png").string(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
