#pragma once

#include "platform/render/Image.h"

/// The game's icon, drawn from shapes at any size so that every size is sharp: a car in the air off a
/// ramp against an evening sky, on a rounded tile.
class GameIcon {
public:
    /// A square image `size` pixels wide with a transparent outside the tile.
    static engine::Image draw(int size);
};
