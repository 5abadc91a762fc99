/*
 * Holds the line being typed in input_ and the finished output in lines_. A newline in typed runs
 * the input through the console, whose output comes back through appendOutput. scrolledBack_
 * counts lines up from the newest and never exceeds maxScroll, which lets draw subtract it from
 * the line count without going below zero.
 */
#include "app/ConsoleOverlay.h"

#include <algorithm>

namespace app {

namespace {

void dropLastCharacter(std::string& text) {
    // Step back over UTF-8 continuation bytes so a typed accent goes in one keystroke.
    while (!text.empty()) {
        unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes have 10 as their top two bits. For é, bytes C3 A9, A9 is removed and
        // the loop goes on; C3 is removed and ends it.
        if ((last & 0xC0) != 0x80) break;
    }
}

}  // namespace

void ConsoleOverlay::typed(const std::string& text) {
    for (char ch : text) {
        if (ch == '\n') {
            scrolledBack_ = 0;
            appendOutput("> " + input_);
            // Waits asked for by a typed command make no sense in a live window; the frames go on anyway.
            console_.execute(input_);
            // Cleared only after the run, because execute reads input_ through a view.
            input_.clear();
        } else if (ch == '\b') {
            dropLastCharacter(input_);
        } else {
            input_ += ch;
        }
    }
}

void ConsoleOverlay::appendOutput(const std::string& line) {
    lines_.push_back(line);
    if (lines_.size() > kHistoryLines) lines_.pop_front();
    // The new line pushes the viewed ones one further from the end, so the offset grows with it.
    // Trimming comes first, so the clamp uses the final size.
    if (scrolledBack_ > 0) scrollLines(1);
}

void ConsoleOverlay::scrollLines(int lines) {
    // Signed arithmetic lets a step past the newest line go negative and be clamped to 0 instead
    // of wrapping around.
    long long target = static_cast<long long>(scrolledBack_) + lines;
    scrolledBack_ = static_cast<std::size_t>(std::clamp(target, 0LL, static_cast<long long>(maxScroll())));
}

void ConsoleOverlay::scrollPages(int pages) { scrollLines(pages * static_cast<int>(kShownLines - 1)); }

void ConsoleOverlay::draw(engine::UiDrawList& out, glm::vec2 screen) const {
    if (!open_) return;
    // On a screen 1080 pixels high a line is 30, the margin 15 and the panel 30 * 15 + 30 = 480,
    // the fifteenth row being the prompt.
    const float lineHeight = std::clamp(screen.y / 36.0f, 14.0f, 32.0f);
    const float margin = lineHeight * 0.5f;
    const float height = lineHeight * static_cast<float>(kShownLines + 1) + 2.0f * margin;
    out.push_back(engine::uiBox({0.0f, 0.0f}, {screen.x, height}, {0.05f, 0.05f, 0.08f, 0.82f}));

    auto textLine = [&](const std::string& text, std::size_t row, glm::vec4 color) {
        float top = margin + lineHeight * static_cast<float>(row);
        engine::UiDrawItem item = engine::uiBox({margin, top}, {screen.x - margin, top + lineHeight}, color);
        item.text = text;
        item.fontPixels = lineHeight * 0.8f;
        item.align = engine::TextAlign::Left;
        out.push_back(item);
    };
    const std::size_t end = lines_.size() - scrolledBack_;
    const std::size_t first = end > kShownLines ? end - kShownLines : 0;
    for (std::size_t i = first; i < end; ++i) {
        bool error = lines_[i].starts_with("error: ");
        textLine(lines_[i], i - first,
                 error ? glm::vec4(1.0f, 0.45f, 0.4f, 1.0f) : glm::vec4(0.85f, 0.9f, 0.85f, 1.0f));
    }
    if (maxScroll() > 0) {
        // A thin bar on the right edge: where the view is in the history, and how much of it shows.
        const float trackTop = margin, trackHeight = lineHeight * static_cast<float>(kShownLines);
        const float total = static_cast<float>(lines_.size());
        const float thumbTop = trackTop + trackHeight * static_cast<float>(first) / total;
        const float thumbHeight = trackHeight * static_cast<float>(end - first) / total;
        const float x = screen.x - margin * 0.6f;
        out.push_back(engine::uiBox({x, thumbTop}, {x + margin * 0.3f, thumbTop + thumbHeight}, {0.85f, 0.9f, 0.85f, 0.5f}));
    }
    textLine("> " + input_ + "_", kShownLines, {1.0f, 1.0f, 0.6f, 1.0f});
    if (scrolledBack_ > 0) {
        // Copies the prompt, the item pushed last, to share its row and font size; this must
        // therefore directly follow the prompt.
        engine::UiDrawItem note = out.back();
        note.text = std::to_string(scrolledBack_) + " newer line" + (scrolledBack_ == 1 ? "" : "s") + " below (PageDown)";
        note.align = engine::TextAlign::Right;
        note.color = {0.6f, 0.75f, 1.0f, 1.0f};
        out.push_back(note);
    }
}

}  // namespace app
