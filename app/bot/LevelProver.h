#pragma once

#include <filesystem>
#include <ostream>

namespace engine {
class Engine;
}

/// Runs the bot on every level in both modes with every vehicle of the garage, one fresh gameplay scene
/// each, headless and as fast as the machine goes, and prints a table: level, mode, vehicle, result, time
/// used, time limit, margin. A level passes
/// when the bot completes it with at least 15 % of its limit to spare (a level the bot only just makes
/// is too tight for a person on a phone).
///
/// Then every jump and loop that shows a speed is driven by every vehicle at each speed from
/// kSpeedWindowKmh below to as far above it, a step apart, held from kRunUpMetres before the element to as
/// far past it; one row per element and vehicle names the speeds at which the level was not completed.
struct LevelProver {
    static constexpr double kRequiredMargin = 0.15;
    static constexpr int kSpeedWindowKmh = 8;
    static constexpr int kSpeedStepKmh = 2;
    static constexpr float kRunUpMetres = 45.0f;
    /// 0 when every run passes, else 1. With a `parFile`, the completed runs' times are written there
    /// as the levels' par (the star thresholds of the current par file kept).
    static int run(engine::Engine& engine, std::ostream& out, const std::filesystem::path& parFile = {});
};
