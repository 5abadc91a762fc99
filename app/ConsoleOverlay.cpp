#include "app/ConsoleOverlay.h"

#include <algorithm>

namespace app {

namespace {

engine::UiDrawItem box(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    engine::UiDrawItem item;
    item.corners = {glm::vec2(min.x, max.y), min, glm::vec2(max.x, min.y), max};
    item.color = color;
    return item;
}

void dropLastCharacter(std::string& text) {
    // Step back over UTF-8 continuation bytes so a typed accent goes in one keystroke.
    while (!text.empty()) {
        unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) break;
    }
}

}  // namespace

void ConsoleOverlay::typed(const std::string& text) {
    for (char ch : text) {
        if (ch == '\n') {
            appendOutput("> " + input_);
            // Waits asked for by a typed command make no sense in a live window; the frames go on anyway.
            console_.execute(input_);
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
    while (lines_.size() > kShownLines) lines_.pop_front();
}

void ConsoleOverlay::draw(engine::UiDrawList& out, glm::vec2 screen) const {
    if (!open_) return;
    const float lineHeight = std::clamp(screen.y / 36.0f, 14.0f, 32.0f);
    const float margin = lineHeight * 0.5f;
    const float height = lineHeight * static_cast<float>(kShownLines + 1) + 2.0f * margin;
    out.push_back(box({0.0f, 0.0f}, {screen.x, height}, {0.05f, 0.05f, 0.08f, 0.82f}));

    auto textLine = [&](const std::string& text, std::size_t row, glm::vec4 color) {
        float top = margin + lineHeight * static_cast<float>(row);
        engine::UiDrawItem item = box({margin, top}, {screen.x - margin, top + lineHeight}, color);
        item.text = text;
        item.fontPixels = lineHeight * 0.8f;
        item.align = engine::TextAlign::Left;
        out.push_back(item);
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        bool error = lines_[i].starts_with("error: ");
        textLine(lines_[i], i, error ? glm::vec4(1.0f, 0.45f, 0.4f, 1.0f) : glm::vec4(0.85f, 0.9f, 0.85f, 1.0f));
    }
    textLine("> " + input_ + "_", kShownLines, {1.0f, 1.0f, 0.6f, 1.0f});
}

}  // namespace app
