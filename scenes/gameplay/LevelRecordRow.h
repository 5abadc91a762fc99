#pragma once

namespace engine {
class SceneObject;
}
class LevelRecord;

/// The completion dialog's line of the level's record: three star pips on the left, the best time (or
/// "NEW BEST") on the right, under the time left.
struct LevelRecordRow {
    static void build(engine::SceneObject& dialogPanel, LevelRecord& record);
};
