/*
 * Turns text into a JSON value, or into a pointer and a reason when it is refused. The library's
 * parser reports each event to ReadPosition, which keeps a stack of the arrays and objects still
 * open. When an exception ends the parse, that stack stays as it was, so the handlers in
 * JsonText::parse can render it as a pointer and add the shortened library message.
 */
#include "platform/core/JsonText.h"

#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;

// Carries no data: the stack in ReadPosition already tells where reading stopped.
struct TooDeep {};

/// Follows the reader through the document, so a refusal can name the member it stopped in.
class ReadPosition {
public:
    // Returns true for every event, because false would make the library discard the value.
    bool step(int depth, json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // depth counts the containers already open, so the 32nd level passes and the 33rd,
                // arriving with depth 32, throws. It throws before the push, so the pointer names
                // the place of the refused container.
                if (depth + 1 > JsonText::kMaxDepth) throw TooDeep{};
                frames_.push_back({event == json::parse_event_t::array_start, 0, {}});
                break;
            case json::parse_event_t::key:
                if (!frames_.empty()) frames_.back().key = parsed.get<std::string>();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                // A closed container is itself an element of its parent, so the parent's index
                // moves on after the pop: in "[[1],2]" the 2 is read at index 1.
                advance();
                break;
            case json::parse_event_t::value:
                advance();
                break;
        }
        return true;
    }

    // Joins one step per open container: stopping at the x in {"a":[1,x gives "/a/1". An object
    // whose first key has not been read adds nothing.
    std::string pointer() const {
        std::string out;
        for (const Frame& f : frames_)
            out += f.array         ? "/" + std::to_string(f.next)
                   : f.key.empty() ? std::string()
                                   : JsonText::pointerStep(f.key);
        return out;
    }

private:
    struct Frame {
        bool array = false;
        std::size_t next = 0;  ///< arrays: the element being read
        std::string key;       ///< objects: the member being read
    };
    void advance() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
    }
    std::vector<Frame> frames_;
};

/// The library's reason without its own tags, short enough for a line on a phone's screen:
/// "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while parsing value -
/// unexpected end of input" becomes "at line 1, column 9: unexpected end of input".
std::string shortReason(const json::exception& e) {
    std::string what = e.what();
    if (std::size_t tag = what.find("] "); what.starts_with("[json.exception.") && tag != std::string::npos)
        what.erase(0, tag + 2);
    // Id 406 is the library's number overflow; its text is cut to start at the quoted number, as
    // parse supplies the words before it.
    if (std::size_t quote = what.find('\''); e.id == 406 && quote != std::string::npos)
        return what.substr(quote);
    std::size_t at = what.find("at line "), dash = what.rfind(" - ");
    if (at != std::string::npos && dash != std::string::npos && dash > at) {
        std::size_t colon = what.find(':', at);
        return what.substr(at, colon - at) + ": " + what.substr(dash + 3);
    }
    return what;
}

}  // namespace

std::string JsonText::pointerStep(const std::string& key) {
    std::string out = "/";
    // One pass over the key keeps the "~" of a fresh "~1" from being escaped again: "a~/b" becomes
    // "/a~0~1b".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

JsonText::Parsed JsonText::parse(std::string_view text) {
    Parsed out;
    ReadPosition position;
    try {
        out.value = json::parse(text, [&position](int depth, json::parse_event_t event, json& parsed) {
            return position.step(depth, event, parsed);
        });
    } catch (const TooDeep&) {
        out.pointer = position.pointer();
        out.error = "is nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } catch (const json::out_of_range& e) {
        // out_of_range derives from json::exception, so this handler has to stand before the
        // general one.
        out.pointer = position.pointer();
        out.error = "holds a number out of range: " + shortReason(e);
    } catch (const json::exception& e) {
        out.pointer = position.pointer();
        std::string reason = shortReason(e);
        out.error = "is not valid JSON" + std::string(reason.starts_with("at line ") ? " " : ": ") + reason;
    }
    if (!out.error.empty()) out.value.reset();
    return out;
}

}  // namespace engine
