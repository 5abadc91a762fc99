#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiClip.h"
#include "platform/ui/UiClipPlayer.h"

namespace engine {

/// Plays short clips on its object, chosen by boolean parameters, in real time (menus animate while the
/// game is paused at time scale 0). It starts with the clips "zoomin", "zoomout", "open" and "close"
/// (see UiClip); a scene may replace them or add its own.
///
/// The rule: the scene maps (parameter, value) pairs to clips with `playWhen`. `setBool` stores the
/// value, and when the pair it sets is mapped to a clip that is not the current one, that clip starts
/// from its beginning; the current clip (playing or finished) is never restarted by a parameter.
/// Parameters start false. When the object goes inactive, or this is disabled, the clip stops, the
/// resting pose comes back and no clip is current; the parameters keep their values.
class UiAnimator : public Component {
public:
    UiAnimator();

    void setClip(std::string name, UiClip clip);
    void playWhen(std::string parameter, bool value, std::string clip);

    void setBool(std::string name, bool value);
    bool getBool(std::string_view name) const;

    /// Starts a clip by name; false (and a warning) when there is no such clip.
    bool play(std::string_view clip);
    /// The clip last started; empty when none.
    const std::string& currentClip() const { return current_; }
    bool isPlaying() const { return player_ && player_->playing(); }

    void Update() override;
    void OnDisable() override;
    void inspect(InspectFields& out) const override;

private:
    struct Rule {
        std::string parameter;
        bool value;
        std::string clip;
    };

    UiClipPlayer& player();

    std::map<std::string, UiClip, std::less<>> clips_;
    std::vector<Rule> rules_;
    std::map<std::string, bool, std::less<>> parameters_;
    std::string current_;
    std::optional<UiClipPlayer> player_;
};

}  // namespace engine
