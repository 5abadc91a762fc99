#pragma once

namespace engine {

class UiCanvas;

/// The smallest target a thumb hits reliably, whatever the screen's density.
inline constexpr float kThumbMillimetres = 9.0f;

/// That size in design pixels of `canvas` at the Application's screen density and the canvas's scale;
/// 0 when no density is known (nothing to grow to).
float thumbDesignPixels(const UiCanvas& canvas);

}  // namespace engine
