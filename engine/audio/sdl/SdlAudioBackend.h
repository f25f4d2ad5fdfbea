#pragma once
// Sound through SDL_mixer: one mixer channel per voice, clips loaded once from "<root>/<path>.wav" and kept.
//
// Install it after Open succeeds; when it fails (no audio device, no driver) keep the NullAudioBackend, which
// behaves the same minus the sound:
//     std::string why;
//     auto audio = engine::SdlAudioBackend::Open({}, &why);
//     if (audio) engine::Audio::SetBackend(audio.get()); else engine::Log::Warning("no sound: {}", why);
// Destroy the back end before SDL_Quit; it uninstalls itself if it is still the current one.
#include "engine/audio/Audio.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine
{

struct SdlAudioDef
{
    int frequency = 44100; // Hz
    // Effects sound at once; the game's sound manager keeps ten effect sources.
    int effectChannels = 10;
    // One more mixer channel for the music source, which plays through the same interface.
    int musicChannels = 1;
    int bufferFrames = 512; // device buffer: 512 frames is about 12 ms of latency
    // Where clips are looked for; empty: Audio::ResourceRoot() at the time of each load.
    std::string resourceRoot;
};

class SdlAudioBackend : public AudioBackend
{
public:
    // The opened device, or nullptr with the reason in *error.
    static std::unique_ptr<SdlAudioBackend> Open(const SdlAudioDef& def = {}, std::string* error = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::shared_ptr<AudioClip> Load(const std::string& path) override;
    // Pitch other than 1 plays a resampled copy of the clip (made once per clip and pitch).
    int Play(const AudioClip& clip, bool loop, float volume, float pitch) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    int channelCount() const { return static_cast<int>(m_generation.size()); }
    // The mixer's volume of a playing voice, 0..1; negative when the voice is gone.
    float Volume(int voice) const;

private:
    explicit SdlAudioBackend(const SdlAudioDef& def);
    // The channel a voice handle plays on while the handle is current, else -1.
    int ChannelOf(int voice) const;
    Mix_Chunk* PitchedChunk(int clipId, float pitch);

    struct LoadedClip
    {
        Mix_Chunk* chunk = nullptr;
        // Resampled copies by pitch in hundredths; each owns its sample buffer.
        std::unordered_map<int, Mix_Chunk*> pitched;
        std::unordered_map<int, std::vector<uint8_t>> pitchedSamples;
    };

    SdlAudioDef m_def;
    int m_deviceFrequency = 44100;
    uint16_t m_deviceFormat = 0;
    int m_deviceChannels = 2;
    std::vector<LoadedClip> m_clips;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> m_byPath;
    // Bumped each time a channel starts a sound, so an old handle cannot stop or re-volume a newer sound.
    std::vector<uint32_t> m_generation;
};

} // namespace engine
