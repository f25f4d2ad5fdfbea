#pragma once
// Sound effects on a fixed set of effect channels and music on one more channel, under two stored switches
// (effects on/muted under "SoundVesk", music on/muted under "MusicKey", 1 = on, 2 = muted). Muting never stops a
// sound: a muted channel keeps playing silently and stays busy until its clip ends.
#include "toolkit/Util/Singleton.h"

#include <string>
#include <vector>

namespace engine
{
class AudioSource;
} // namespace engine

class SoundManager : public Singleton<SoundManager>
{
public:
    TESSAR_CLONEABLE(SoundManager)
    SoundManager() = default;
    SoundManager(const SoundManager& o);

    static constexpr int SOUND_OPEN = 1;
    static constexpr int SOUND_MUTE = 2;

    int audioChannelCount = 10;
    // Effect channels in creation order (audio sources on this object).
    std::vector<engine::AudioSource*> audioChannels;
    engine::AudioSource* musicChannel = nullptr;
    float audioVolume = 1.f; // master volume of effects, 0..1
    float musicVolume = 1.f; // master volume of music, 0..1

    bool SoundOpen() const { return soundOpen; }
    bool MusicOpen() const { return musicOpen; }

    // Survives scene changes; creates the channels.
    void Awake() override;
    // Reads the volumes and the two switches (writing the switches back).
    void Start() override;

    // Plays "Sound/<path>" on the first free channel at audioVolume x vol and returns that channel; nullptr (and
    // an error line) when all are busy: the effect is dropped, nothing playing is cut off.
    engine::AudioSource* PlayAudio(const std::string& path, bool loop = false, float vol = 1.f);
    // Replaces whatever the music channel played.
    void PlayMusic(const std::string& path, bool loop = true, float vol = 1.f);
    void StopSound();
    void ResumeSound();
    void StopMusic();
    void ResumeMusic();
    void InitVolume();
    void SaveVolume();
    engine::AudioSource* FindAudioChannel() const;
    // Slows the channels playing now to pitch 0.7.
    void ChangePitch();
    void ResumePitch();
    void ClearAllAudioClip();
    void ClearMusicAudioClip();

private:
    bool soundOpen = true;
    bool musicOpen = true;
};
