#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include <glm/vec2.hpp>

#include "app/Console.h"
#include "platform/ui/UiDrawList.h"

namespace app {

/// The in-window console: a translucent panel over the top of the screen with the latest output and a
/// prompt. The window's event pump hands it typed text while it is open. It keeps a history of output
/// that the player scrolls back through a line (the wheel) or a page (PageUp/PageDown) at a time.
class ConsoleOverlay {
public:
    /// Output rows on the panel.
    static constexpr std::size_t kShownLines = 14;
    /// Output lines kept for scrolling back; older ones are dropped.
    static constexpr std::size_t kHistoryLines = 2000;

    explicit ConsoleOverlay(Console& console) : console_(console) {}

    void setOpen(bool open) { open_ = open; }
    bool open() const { return open_; }

    /// Typed UTF-8 text; "\n" runs the line (and shows the newest output again), "\b" removes the last
    /// character.
    void typed(const std::string& text);
    /// Every console output line, whoever ran the command. While scrolled back the view stays put.
    void appendOutput(const std::string& line);

    /// Positive: towards older output; stops at either end.
    void scrollLines(int lines);
    /// A page is one panel less a line, so the line at the edge stays in view.
    void scrollPages(int pages);
    /// How many lines the view is above the newest output (0: following it).
    std::size_t scrolledBack() const { return scrolledBack_; }

    /// The panel, in screen pixels, when open.
    void draw(engine::UiDrawList& out, glm::vec2 screenPixels) const;

private:
    std::size_t maxScroll() const { return lines_.size() > kShownLines ? lines_.size() - kShownLines : 0; }

    Console& console_;
    bool open_ = false;
    std::string input_;
    std::deque<std::string> lines_;
    std::size_t scrolledBack_ = 0;
};

}  // namespace app
