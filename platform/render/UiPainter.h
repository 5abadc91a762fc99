#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/UiGeometry.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Font;
class Log;

/// Draws the 2D overlay over the finished 3D frame, item by item with alpha blending, in one draw call.
class UiPainter {
public:
    /// Without the default font, text items are skipped (logged once here) and shapes still draw.
    explicit UiPainter(Log& log);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void draw(const UiDrawList& items, glm::ivec2 screenPixels);

private:
    GlProgram program_;
    int screenLocation_, fontLocation_, ringInnerLocation_;
    const Font* font_ = nullptr;
    unsigned fontTexture_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::vector<UiVertex> vertices_;
    UiTextLayouts textLayouts_;
};

}  // namespace engine
