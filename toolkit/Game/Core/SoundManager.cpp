/*
 * Plays effects and music through audio sources added to the manager's own object. Awake creates
 * the channels, so it has to run before anything is played; Start then loads the volumes and
 * applies the stored switches to those channels. PlayAudio borrows the first idle effect channel,
 * so the number of channels bounds how many effects sound at once, while music has a source of its
 * own. Mute is set on the channel and not on the clip, so a sound started while muted becomes
 * audible on resume if it is still playing.
 */
#include "toolkit/Game/Core/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace
{
constexpr const char* kSoundKey = "SoundVesk";
constexpr const char* kMusicKey = "MusicKey";
constexpr const char* kMusicVolumeKey = "musicVolume";
constexpr const char* kAudioVolumeKey = "audioVolume";
constexpr float kSlowPitch = 0.7f;

std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path)
{
    return engine::Audio::Backend().Load("Sound/" + path);
}
} // namespace

// A copy gets its own channels when it wakes up; it never shares the original's sources.
SoundManager::SoundManager(const SoundManager& o)
    : Singleton<SoundManager>(o), audioChannelCount(o.audioChannelCount), audioVolume(o.audioVolume),
      musicVolume(o.musicVolume)
{}

void SoundManager::Awake()
{
    SetInstance(this);
    gameObject()->dontDestroyOnLoad = true;
    audioChannels.clear();
    for (int i = 0; i < audioChannelCount; ++i)
        audioChannels.push_back(gameObject()->AddComponent<engine::AudioSource>());
    musicChannel = gameObject()->AddComponent<engine::AudioSource>();
}

void SoundManager::Start()
{
    InitVolume();
    // Resume and Stop store the switch, so an absent, 1 or 2 value is written back on every start; any other
    // stored value is left as it is and changes nothing.
    const int sound = engine::PlayerPrefs::GetInt(kSoundKey, SOUND_OPEN);
    if (sound == SOUND_OPEN)
        ResumeSound();
    else if (sound == SOUND_MUTE)
        StopSound();
    const int music = engine::PlayerPrefs::GetInt(kMusicKey, SOUND_OPEN);
    if (music == SOUND_OPEN)
        ResumeMusic();
    else if (music == SOUND_MUTE)
        StopMusic();
}

engine::AudioSource* SoundManager::PlayAudio(const std::string& path, bool loop, float vol)
{
    engine::AudioSource* channel = FindAudioChannel();
    if (!channel)
    {
        engine::Log::Error("SoundManager: null == audio source, {} dropped", path);
        return nullptr;
    }
    channel->clip = LoadClip(path);
    channel->loop = loop;
    // Worked out once, at the start of the sound: a master of 0.5 and a vol of 0.8 give 0.4.
    // Changing audioVolume later affects the next effect, not this one; music works the same way.
    channel->volume = audioVolume * vol;
    channel->Play();
    return channel;
}

void SoundManager::PlayMusic(const std::string& path, bool loop, float vol)
{
    if (!musicChannel)
        return;
    musicChannel->clip = LoadClip(path);
    musicChannel->loop = loop;
    musicChannel->volume = musicVolume * vol;
    musicChannel->Play();
}

void SoundManager::StopSound()
{
    for (engine::AudioSource* c : audioChannels)
    {
        c->mute = true;
        c->Refresh();
    }
    soundOpen = false;
    // Stored at the moment of the change, so that the next Start mutes the channels again.
    engine::PlayerPrefs::SetInt(kSoundKey, SOUND_MUTE);
}

void SoundManager::ResumeSound()
{
    for (engine::AudioSource* c : audioChannels)
    {
        c->mute = false;
        c->Refresh();
    }
    engine::PlayerPrefs::SetInt(kSoundKey, SOUND_OPEN);
    soundOpen = true;
}

void SoundManager::StopMusic()
{
    // Before Awake there is no music channel, but the switch is still stored and Start applies it.
    if (musicChannel)
    {
        musicChannel->mute = true;
        musicChannel->Refresh();
    }
    musicOpen = false;
    engine::PlayerPrefs::SetInt(kMusicKey, SOUND_MUTE);
}

void SoundManager::ResumeMusic()
{
    if (musicChannel)
    {
        musicChannel->mute = false;
        musicChannel->Refresh();
    }
    musicOpen = true;
    engine::PlayerPrefs::SetInt(kMusicKey, SOUND_OPEN);
}

// A volume that was never saved reads as 1, full volume. Channels already playing keep the volume
// they started with.
void SoundManager::InitVolume()
{
    musicVolume = engine::PlayerPrefs::GetFloat(kMusicVolumeKey, 1.f);
    audioVolume = engine::PlayerPrefs::GetFloat(kAudioVolumeKey, 1.f);
}

// Assigning the two volume fields stores nothing, unlike flipping a switch: a new value lasts
// beyond this run once it is saved here.
void SoundManager::SaveVolume()
{
    engine::PlayerPrefs::SetFloat(kMusicVolumeKey, musicVolume);
    engine::PlayerPrefs::SetFloat(kAudioVolumeKey, audioVolume);
}

// The search starts at the front each time, so the later channels come into use only when the
// earlier ones are busy.
engine::AudioSource* SoundManager::FindAudioChannel() const
{
    for (engine::AudioSource* c : audioChannels)
        if (!c->isPlaying())
            return c;
    return nullptr;
}

void SoundManager::ChangePitch()
{
    for (engine::AudioSource* c : audioChannels)
        if (c->isPlaying())
            c->pitch = kSlowPitch;
}

// Idle channels are reset too: one slowed earlier may have finished its clip since, and would play
// its next one slowly.
void SoundManager::ResumePitch()
{
    for (engine::AudioSource* c : audioChannels)
        c->pitch = 1.f;
}

// Only lets go of the clips; one that is shared elsewhere stays loaded until its last owner drops
// it.
void SoundManager::ClearAllAudioClip()
{
    for (engine::AudioSource* c : audioChannels)
        c->clip.reset();
}

void SoundManager::ClearMusicAudioClip()
{
    if (musicChannel)
        musicChannel->clip.reset();
}
