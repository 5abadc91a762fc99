#include "platform/audio/StandardClips.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/clips/CheckpointClip.h"
#include "platform/audio/clips/ClickClip.h"
#include "platform/audio/clips/CompleteClip.h"
#include "platform/audio/clips/CrashClip.h"
#include "platform/audio/clips/EngineClip.h"
#include "platform/audio/clips/FailClip.h"
#include "platform/audio/clips/MusicClip.h"

namespace engine {

std::vector<AudioClip> StandardClips::make() {
    std::vector<AudioClip> clips;
    clips.push_back(clickClip());
    clips.push_back(checkpointClip());
    clips.push_back(completeClip());
    clips.push_back(failClip());
    clips.push_back(crashClip());
    clips.push_back(engineClip());
    clips.push_back(musicClip());
    return clips;
}

void StandardClips::addTo(AudioSystem& audio) {
    for (AudioClip& clip : make()) audio.addClip(std::move(clip));
}

}  // namespace engine
