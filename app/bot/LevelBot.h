#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/bot/Autopilot.h"
#include "app/bot/BotHands.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class SceneObject;
class VehicleController;
}  // namespace engine

/// Drives the current level to its end with the hands it is given (the driving controls' override, or
/// fingers on the on-screen controls; no placing, no help), and tells how the level ended and after how much game time. A drive that has not
/// ended within its budget of frames ends as stuck, so that no caller waits for ever on a level that
/// cannot end (a paused game, a vehicle wedged in a place the timer does not reach).
class LevelBot : public engine::Component {
public:
    /// Crashed: the vehicle lay upset or stuck and the game offered the continue; the bot takes no video.
    /// Stuck: the drive outlasted its budget of frames.
    enum class Outcome { Complete, Fail, TimeUp, Crashed, Stuck };

    /// The frames a drive gets at 60 a second: the level's whole limit and the end's delays.
    static long frameBudget(double limitSeconds);

    /// The route the bot follows, how it drives, the frames it may take, and who hears the result line
    /// ("bot: complete after 41.3 s").
    LevelBot(glm::vec2 start, std::vector<Waypoint> route, std::unique_ptr<BotHands> hands, long frames,
             std::function<void(const std::string&)> report);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::optional<Outcome> outcome() const { return outcome_; }
    double secondsUsed() const { return secondsUsed_; }
    static const char* name(Outcome outcome);

private:
    void ended(Outcome outcome);
    void complete() { ended(Outcome::Complete); }
    void fail() { ended(Outcome::Fail); }
    void timeUp() { ended(Outcome::TimeUp); }
    void crashed(bool shown) {
        if (shown) ended(Outcome::Crashed);
    }
    /// The player's vehicle object, found again only once what was found is gone or has changed: a search
    /// of the scene every frame cost more than the driving.
    engine::SceneObject* player();

    Autopilot autopilot_;
    std::unique_ptr<BotHands> hands_;
    std::function<void(const std::string&)> report_;
    std::optional<Outcome> outcome_;
    long framesLeft_;
    double startedAt_ = -1.0;
    double secondsUsed_ = 0.0;
    engine::Handle<engine::SceneObject> player_;
    engine::Handle<engine::VehicleController> vehicle_;  ///< the player's, found with it
};
