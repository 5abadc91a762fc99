#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/UiTextLayouts.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class Font;

/// What the overlay shader tells apart (UiVertex::params.x).
enum class UiVertexKind { Rect = 0, Circle = 1, Ring = 2, Glyph = 3 };

/// One corner of an overlay triangle in screen pixels. Shapes carry their own rectangle's coordinates in
/// `uv` (0,0 bottom-left .. 1,1 top-right); glyphs carry atlas coordinates. `params`: kind, fill, fill
/// amount.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 params{0.0f};
};

/// Appends the triangles of `items` in order (back to front). Text needs `font`; without one text
/// items are left out. Texts are laid out through `layouts`, which keeps them from frame to frame.
void buildUiVertices(const UiDrawList& items, const Font* font, UiTextLayouts& layouts, std::vector<UiVertex>& out);

}  // namespace engine
