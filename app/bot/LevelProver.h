#pragma once

#include <filesystem>
#include <ostream>

namespace engine {
class Engine;
}

/// Runs the bot on every level in both modes, one fresh gameplay scene each, headless and as fast as the
/// machine goes, and prints a table: level, mode, result, time used, time limit, margin. A level passes
/// when the bot completes it with at least 15 % of its limit to spare (a level the bot only just makes
/// is too tight for a person on a phone).
struct LevelProver {
    static constexpr double kRequiredMargin = 0.15;
    /// 0 when every run passes, else 1. With a `parFile`, the completed runs' times are written there
    /// as the levels' par (the star thresholds of the current par file kept).
    static int run(engine::Engine& engine, std::ostream& out, const std::filesystem::path& parFile = {});
};
