#pragma once

#include <deque>
#include <string>

#include <glm/vec2.hpp>

#include "app/Console.h"
#include "platform/ui/UiDrawList.h"

namespace app {

/// The in-window console: a translucent panel over the top of the screen with the latest output and a
/// prompt. The window's event pump hands it typed text while it is open.
class ConsoleOverlay {
public:
    explicit ConsoleOverlay(Console& console) : console_(console) {}

    void setOpen(bool open) { open_ = open; }
    bool open() const { return open_; }

    /// Typed UTF-8 text; "\n" runs the line, "\b" removes the last character.
    void typed(const std::string& text);
    /// Every console output line, whoever ran the command.
    void appendOutput(const std::string& line);

    /// The panel, in screen pixels, when open.
    void draw(engine::UiDrawList& out, glm::vec2 screenPixels) const;

private:
    static constexpr std::size_t kShownLines = 14;

    Console& console_;
    bool open_ = false;
    std::string input_;
    std::deque<std::string> lines_;
};

}  // namespace app
