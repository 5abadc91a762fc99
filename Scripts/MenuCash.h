#pragma once

#include <string>

namespace engine {
class Engine;
}

/// The player's cash as the menu reads it. The labels and the purchases read it alike (absent is 0), so
/// a label never promises cash that a purchase would not find.
struct MenuCash {
    static int spendable(engine::Engine& engine);
    /// "$   :   " and the amount, as every cash label shows it.
    static std::string label(int cash);
};
