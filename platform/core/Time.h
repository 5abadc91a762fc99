#pragma once

namespace engine {

/// The global clock. Game time runs at the time scale (0 freezes it); real time always runs.
class Time {
public:
    /// Sums of frame times drift by a few ulps; a wait that ends "now" must not slip a frame because of it.
    static constexpr double kTimeEpsilon = 1e-9;
    /// Physics and fixed updates step this much game time, in seconds.
    static constexpr double kFixedStep = 1.0 / 120.0;

    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }

    double deltaTime() const { return deltaTime_; }            ///< scaled frame time, seconds
    double unscaledDeltaTime() const { return unscaledDelta_; }  ///< real frame time, seconds
    double time() const { return gameTime_; }                   ///< game seconds since start
    double realtime() const { return realTime_; }               ///< real seconds since start
    long long frameCount() const { return frameCount_; }

    /// Starts a frame that took `realSeconds` of real time.
    void beginFrame(double realSeconds) {
        unscaledDelta_ = realSeconds;
        deltaTime_ = realSeconds * timeScale_;
        gameTime_ += deltaTime_;
        realTime_ += realSeconds;
        ++frameCount_;
    }

private:
    double timeScale_ = 1.0;
    double deltaTime_ = 0.0;
    double unscaledDelta_ = 0.0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    long long frameCount_ = 0;
};

}  // namespace engine
