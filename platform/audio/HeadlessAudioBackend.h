#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

/// Plays nothing but keeps what a device would: which clip each voice plays, at what effective volume
/// and pitch, whether it loops, and how far it got (clip time advances by real time times pitch).
class HeadlessAudioBackend : public AudioBackend {
public:
    struct Voice {
        int id = -1;
        std::string clip;
        bool loop = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        double position = 0.0;  ///< seconds into the clip
    };

    std::string name() const override { return "headless"; }
    void loadClip(const AudioClip& clip) override;
    int play(const std::string& clip, const VoiceSettings& settings) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setPitch(int voice, float pitch) override;
    void update(double realSeconds) override;

    /// The voices playing now, by id.
    std::vector<Voice> voices() const;
    /// The first playing voice of this clip, if any.
    std::optional<Voice> voiceOf(const std::string& clip) const;

private:
    Voice* find(int voice);

    std::map<std::string, double> clipSeconds_;
    std::vector<std::optional<Voice>> slots_;
};

}  // namespace engine
