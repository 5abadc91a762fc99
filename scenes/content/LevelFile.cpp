/*
 * Turns the JSON text of a level into a LevelData, or into the problems that kept it from being
 * one. The path runs from `read` through `parse` to `readLevel`, whose helpers report to a shared
 * JsonFields instead of stopping, so one pass can gather several problems. Bounds are read before
 * the places tested against them, and the kind before the part that depends on it. The playability
 * check comes last, and a level is handed out only if no problem was noted.
 */
#include "scenes/content/LevelFile.h"

#include <set>

#include "scenes/content/ContentLimits.h"
#include "scenes/content/ContentText.h"
#include "scenes/content/JsonFields.h"
#include "scenes/content/PlayableCheck.h"

namespace {

using json = nlohmann::json;

// LevelBuilder's track layer dereferences what `roadOf` returns for a piece other than "volume",
// so a name added here must also be one `roadOf` finds a road for.
const std::set<std::string> kTrackPieces{"straight", "curve", "ramp", "kicker", "gap", "landing", "loop", "volume", "finish"};
const std::set<std::string> kVolumeTags{"check1", "check2", "check3", "slowmotion", "over"};
// The level builder dereferences the kit's lookup of these names, so a name the kit lacks must not
// be listed.
const std::set<std::string> kProps{"cone", "barrier", "tyrewall", "lamppost", "tree", "bush", "building", "wall"};

GroundPose readPose(JsonFields& f, const json& node, const std::string& at) {
    GroundPose pose;
    pose.at = f.ground(node, at, "at");
    pose.yaw = static_cast<float>(f.number(node, at, "yaw", -360.0, 360.0, 0.0));
    return pose;
}

// The edges count as inside, and the y of `p` is the level's z. The bounds must have been read by
// now, or the default 100 m square is what counts.
void checkInside(JsonFields& f, const LevelData& level, glm::vec2 p, const std::string& pointer) {
    if (!level.inside(p)) f.problem(pointer, "lies outside the level's bounds");
}

// Reads just the fields the piece uses and leaves the others at 0. A piece with an unknown name is
// still returned, so the track keeps one entry per piece in the file.
TrackPiece readPiece(JsonFields& f, const json& node, const std::string& at) {
    TrackPiece piece;
    piece.piece = f.text(node, at, "piece");
    if (!piece.piece.empty() && !kTrackPieces.count(piece.piece)) {
        f.problem(JsonFields::path(at, "piece"), "names no track piece: '" + piece.piece + "'");
        return piece;
    }
    if (piece.piece == "straight" || piece.piece == "gap")
        piece.length = static_cast<float>(f.number(node, at, "length", 1.0, 1000.0));
    if (piece.piece == "kicker" || piece.piece == "landing") {
        piece.length = static_cast<float>(f.number(node, at, "length", 4.0, 60.0));
        piece.rise = static_cast<float>(f.number(node, at, "rise", 0.5, 10.0));
    }
    if (piece.piece == "ramp") {
        piece.length = static_cast<float>(f.number(node, at, "length", 10.0, 200.0));
        // Unlike a kicker's or a landing's, this rise may be negative: -4 over 50 m descends 4 m.
        piece.rise = static_cast<float>(f.number(node, at, "rise", -10.0, 10.0));
    }
    if (piece.piece == "curve") {
        piece.degrees = static_cast<float>(f.number(node, at, "degrees", -180.0, 180.0));
        piece.radius = static_cast<float>(f.number(node, at, "radius", 10.0, 500.0));
    }
    // The fallback of 0 lies below the range and means no speed: `checkRunUps` then asks for no
    // straight.
    if (piece.piece == "kicker" || piece.piece == "loop")
        piece.kmh = static_cast<float>(f.number(node, at, "kmh", 20.0, 160.0, 0.0));
    if (piece.piece == "finish") piece.length = static_cast<float>(f.number(node, at, "length", 20.0, 500.0, 60.0));
    if (piece.piece == "volume") {
        piece.tag = f.text(node, at, "tag");
        if (!piece.tag.empty() && !kVolumeTags.count(piece.tag))
            f.problem(JsonFields::path(at, "tag"), "is no volume tag: '" + piece.tag + "'");
        piece.length = static_cast<float>(f.number(node, at, "length", 0.5, 50.0, 2.0));
    }
    return piece;
}

PropSpot readProp(JsonFields& f, const json& node, const std::string& at) {
    PropSpot prop;
    prop.piece = f.text(node, at, "piece");
    if (!prop.piece.empty() && !kProps.count(prop.piece))
        f.problem(JsonFields::path(at, "piece"), "names no prop: '" + prop.piece + "'");
    prop.pose = readPose(f, node, at);
    if (prop.piece == "barrier" || prop.piece == "wall")
        prop.length = static_cast<float>(f.number(node, at, "length", 1.0, 500.0, 0.0));
    return prop;
}

// Serves the level's props and both hurdle lists. The pointer grows from `at`, `key` and the
// index, so a third night hurdle out of bounds is reported at "/hurdles/night/2/at".
std::vector<PropSpot> readProps(JsonFields& f, const LevelData& level, const json& node, const std::string& at,
                                     const std::string& key) {
    std::vector<PropSpot> props;
    const json& list = f.array(node, at, key, content_limits::kProps, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = JsonFields::path(JsonFields::path(at, key), i);
        props.push_back(readProp(f, list[i], where));
        checkInside(f, level, props.back().pose.at, where + "/at");
    }
    return props;
}

void readRoute(JsonFields& f, LevelData& level, const json& root) {
    const json& route = f.array(root, "", "route", content_limits::kWaypoints);
    // The library's `empty()` is true for null too, so the array test keeps this message for a
    // list that is there but holds nothing.
    if (route.is_array() && route.empty()) f.problem("/route", "needs at least one waypoint");
    for (std::size_t i = 0; i < route.size(); ++i) {
        std::string at = JsonFields::path("/route", i);
        Waypoint w;
        w.at = f.ground(route[i], at, "at");
        w.kmh = static_cast<float>(f.number(route[i], at, "kmh", 0.0, 200.0));
        if (const json* steer = f.member(route[i], at, "steer", false)) {
            if (steer->is_boolean())
                w.steer = steer->get<bool>();
            else
                f.problem(at + "/steer", "should be true or false");
        }
        checkInside(f, level, w.at, at + "/at");
        level.route.push_back(w);
    }
}

/// A speed is painted on the straight before its piece (the volumes on the way lay no road).
void checkRunUps(JsonFields& f, const LevelData& level) {
    // The last piece that laid road, null until there is one, so a kicker with a speed cannot open
    // the track. Two 10 m straights do not add up: only the nearer one counts, and 10 is less than
    // 12. A 15 m straight, a volume and then the kicker pass.
    const TrackPiece* road = nullptr;
    for (std::size_t i = 0; i < level.track.size(); ++i) {
        const TrackPiece& piece = level.track[i];
        if (piece.piece == "volume") continue;
        // LevelBuilder paints the number 0.6 of the run-up, 7.2 m, straight back from where the
        // piece starts, so the road there has to be straight.
        if (piece.kmh > 0.0f && (!road || road->piece != "straight" || road->length < LevelData::kRunUpMetres))
            f.problem(JsonFields::path("/track", i),
                      "shows its speed, so it needs a straight of at least " +
                          std::to_string(static_cast<int>(LevelData::kRunUpMetres)) + " m just before it");
        road = &piece;
    }
}

void readStunt(JsonFields& f, LevelData& level, const json& root) {
    level.roadWidth = static_cast<float>(f.number(root, "", "roadWidth", 6.0, 30.0, 10.0));
    // The fall floor lies 3 m under the deck, so even the lowest height of 4 keeps it 1 m above
    // the ground.
    level.deckHeight = static_cast<float>(f.number(root, "", "height", 4.0, 40.0, 6.0));
    if (const json* barriers = f.member(root, "", "barriers", false)) {
        if (barriers->is_boolean())
            level.barriers = barriers->get<bool>();
        else
            f.problem("/barriers", "should be true or false");
    }
    const json& track = f.array(root, "", "track", content_limits::kTrackPieces);
    int finishes = 0;
    for (std::size_t i = 0; i < track.size(); ++i) {
        level.track.push_back(readPiece(f, track[i], JsonFields::path("/track", i)));
        if (level.track.back().piece == "finish") ++finishes;
    }
    if (track.is_array() && finishes != 1) f.problem("/track", "needs exactly one finish piece");
    checkRunUps(f, level);
}

void readParking(JsonFields& f, LevelData& level, const json& root) {
    const json& rings = f.array(root, "", "rings", content_limits::kRings);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        std::string at = JsonFields::path("/rings", i);
        level.rings.push_back(readPose(f, rings[i], at));
        checkInside(f, level, level.rings.back().at, at + "/at");
    }
    if (const json* bay = f.member(root, "", "bay")) {
        level.bay = readPose(f, *bay, "/bay");
        checkInside(f, level, level.bay.at, "/bay/at");
    }
    if (const json* hurdles = f.member(root, "", "hurdles")) {
        // Index 0 is day and 1 night, the order PlayableCheck goes by when it names the lists.
        level.hurdles[0] = readProps(f, level, *hurdles, "/hurdles", "day");
        level.hurdles[1] = readProps(f, level, *hurdles, "/hurdles", "night");
    }
}

void readLevel(JsonFields& f, LevelData& level, const json& root) {
    if (!root.is_object()) {
        f.problem("", "should hold one object");
        return;
    }
    level.name = f.text(root, "", "name");
    // An unknown kind is reported but leaves the default, so the rest is read as a stunt level and
    // its problems are noted as well.
    std::string kind = f.text(root, "", "kind");
    if (kind == "parking")
        level.kind = LevelKind::Parking;
    else if (kind != "stunt" && !kind.empty())
        f.problem("/kind", "should be \"stunt\" or \"parking\", is \"" + kind + "\"");
    if (const json* time = f.member(root, "", "time")) {
        level.timeMinutes = f.integer(*time, "/time", "min", 0, 99);
        level.timeSeconds = f.integer(*time, "/time", "sec", 0, 59);
        // Minutes and seconds may each be 0, so the sum is tested: 0 min 30 s passes, 0 and 0 does
        // not. An earlier problem, even in the name, holds this message back.
        if (f.ok() && level.limitSeconds() == 0) f.problem("/time", "leaves no time to play");
    }
    if (const json* bounds = f.member(root, "", "bounds")) {
        level.boundsMin = f.ground(*bounds, "/bounds", "min");
        level.boundsMax = f.ground(*bounds, "/bounds", "max");
        // Equality on one axis is refused too, as the level would have no area.
        if (level.boundsMin.x >= level.boundsMax.x || level.boundsMin.y >= level.boundsMax.y)
            f.problem("/bounds", "min should lie below max on both axes");
    }
    if (const json* start = f.member(root, "", "start")) {
        level.start = readPose(f, *start, "/start");
        checkInside(f, level, level.start.at, "/start/at");
    }
    if (level.kind == LevelKind::Stunt)
        readStunt(f, level, root);
    else
        readParking(f, level, root);
    level.props = readProps(f, level, root, "", "props");
    readRoute(f, level, root);
    // Only a level that reads whole can be laid out and judged.
    if (f.ok()) PlayableCheck::run(f, level);
}

}  // namespace

LevelFile::Result LevelFile::parse(const std::string& text, const std::string& shownName) {
    Result result;
    JsonFields f(shownName);
    LevelData level;
    level.file = shownName;
    f.read(text, [&](const json& root) { readLevel(f, level, root); });
    result.problems = f.problems();
    if (result.problems.empty()) result.level = std::move(level);
    return result;
}

LevelFile::Result LevelFile::read(const std::filesystem::path& path, const std::string& shownName) {
    Result result;
    // Without text, the result carries whatever the reading put in `problems` and no level.
    if (std::optional<std::string> text = ContentText::read(path, shownName, result.problems))
        return parse(*text, shownName);
    return result;
}
