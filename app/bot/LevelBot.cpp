/*
 * Each frame the player's pose and speed become an Autopilot::State, and the inputs the autopilot
 * answers with go to the hands. The game's end events, or an empty frame budget, lead to ended(),
 * which keeps the outcome, lets go of the controls and reports. From then on Update does nothing.
 */
#include "app/bot/LevelBot.h"

#include "Scripts/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/vehicle/VehicleController.h"

namespace {
constexpr double kFramesPerSecond = 60.0;
constexpr double kEndSeconds = 30.0;  // the end's delays, with room
}  // namespace

// A limit of 60 s gives (60 + 30) * 60 = 5400 frames; the cast drops a fraction of a frame.
long LevelBot::frameBudget(double limitSeconds) {
    return static_cast<long>((limitSeconds + kEndSeconds) * kFramesPerSecond);
}

LevelBot::LevelBot(glm::vec2 start, std::vector<Waypoint> route, std::unique_ptr<BotHands> hands, long frames,
                   std::function<void(const std::string&)> report)
    : autopilot_(start, std::move(route)), hands_(std::move(hands)), report_(std::move(report)), framesLeft_(frames) {}

void LevelBot::OnEnable() {
    EventManager::GameCompleteEvent.subscribe(this, &LevelBot::complete);
    EventManager::GameFailEvent.subscribe(this, &LevelBot::fail);
    EventManager::GameTimeUpEvent.subscribe(this, &LevelBot::timeUp);
    EventManager::GameCrashedEvent.subscribe(this, &LevelBot::crashed);
}

void LevelBot::OnDisable() {
    EventManager::GameCompleteEvent.unsubscribe(this, &LevelBot::complete);
    EventManager::GameFailEvent.unsubscribe(this, &LevelBot::fail);
    EventManager::GameTimeUpEvent.unsubscribe(this, &LevelBot::timeUp);
    EventManager::GameCrashedEvent.unsubscribe(this, &LevelBot::crashed);
    // Fingers left on the glass would still be down in the next scene.
    hands_->letGo(engine());
}

const char* LevelBot::name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Complete:
            return "complete";
        case Outcome::Fail:
            return "fail";
        case Outcome::TimeUp:
            return "timeup";
        case Outcome::Crashed:
            return "crashed";
        case Outcome::Stuck:
            return "stuck";
    }
    return "?";
}

// The first outcome stands, so a later end event neither replaces it nor reports twice. It is
// stored before the report is called.
void LevelBot::ended(Outcome outcome) {
    if (outcome_) return;
    outcome_ = outcome;
    secondsUsed_ = engine().time().time() - startedAt_;
    hands_->letGo(engine());
    if (report_) report_(std::string("bot: ") + name(outcome) + " after " + engine::fixedDecimals(secondsUsed_, 1) + " s");
}

// The tag and the active state are checked again on each call, since an object that still exists
// may have stopped being the player. The vehicle handle is renewed in the same search, so the two
// stay a pair.
engine::SceneObject* LevelBot::player() {
    engine::SceneObject* found = player_.get();
    if (found && found->compareTag("Player") && found->activeInHierarchy()) return found;
    player_ = engine().scenes().findWithTag("Player");
    vehicle_ = player_ ? player_->getComponent<engine::VehicleController>() : nullptr;
    return player_.get();
}

void LevelBot::Update() {
    // A negative start means not started yet. Taking off the frame's delta counts the first driven
    // frame in the time used.
    if (startedAt_ < 0.0) startedAt_ = engine().time().time() - engine().time().deltaTime();
    if (outcome_) return;
    // Frames without a player use up the budget too, so a missing vehicle cannot keep the drive
    // open.
    if (framesLeft_-- <= 0) {
        ended(Outcome::Stuck);
        return;
    }
    engine::SceneObject* player = this->player();
    if (!player) return;
    engine::VehicleController* vehicle = vehicle_.get();
    glm::vec3 at = player->transform().position(), f = player->transform().forward();
    Autopilot::State state;
    state.position = {at.x, at.z};
    // A vehicle pointing almost straight up or down has next to no ground direction, and
    // normalizing a zero vector would give no usable one, so -z stands in.
    glm::vec2 flat{f.x, f.z};
    state.forward = glm::length(flat) > 0.01f ? glm::normalize(flat) : glm::vec2(0, -1);
    // Metres per second to km/h: 10 m/s becomes 36.
    state.speedKmh = vehicle ? vehicle->forwardSpeed() * 3.6f : 0.0f;
    hands_->drive(engine(), autopilot_.drive(state));
}
