/*
 * Wires a SoundManager to two audio sources, each on its own child object.
 */
#include "scenes/SoundManagerBuilder.h"

#include "Scripts/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

SoundManager& buildSoundManager(engine::Scene& scene) {
    engine::SceneObject& o = scene.createObject("SoundManager");
    auto& music = o.createChild("Music").addComponent<engine::AudioSource>();
    music.clip = "music";
    music.loop = true;
    music.playOnAwake = true;
    music.volume = 0.6f;
    auto& general = o.createChild("General").addComponent<engine::AudioSource>();
    general.ignoreMasterVolume = true;
    // Both sources exist before the manager is given their addresses; it holds plain pointers, so
    // the children must stay alive while it uses them.
    auto& sound = o.addComponent<SoundManager>();
    sound.backGroundMusicSource = &music;
    sound.generalMusicSource = &general;
    return sound;
}
