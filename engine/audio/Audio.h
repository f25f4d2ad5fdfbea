#pragma once
// Sound output: clips loaded by resource path, played on audio sources. Two back ends: SDL_mixer (the real
// device) and null (no device; clips still have their lengths, so "is it playing" behaves the same headless).
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine
{

struct AudioClip
{
    std::string name;   // resource path, e.g. "Sound/Click"
    float length = 0.f; // seconds
    int backendId = -1; // the back end's handle for the samples
};

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    // Loads "<resources>/<path>.wav"; nullptr when it does not exist or is not a sound.
    virtual std::shared_ptr<AudioClip> Load(const std::string& path) = 0;
    // Starts clip; returns a voice handle, -1 when nothing could play.
    virtual int Play(const AudioClip& clip, bool loop, float volume, float pitch) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

// No device: a voice "plays" for the clip's length of engine time.
class NullAudioBackend : public AudioBackend
{
public:
    // Where clips are looked for: <root>/<path>.wav; clips with no file are unknown (nullptr).
    explicit NullAudioBackend(std::string resourceRoot = {}) : m_root(std::move(resourceRoot)) {}
    std::shared_ptr<AudioClip> Load(const std::string& path) override;
    int Play(const AudioClip& clip, bool loop, float volume, float pitch) override;
    void Stop(int voice) override;
    void SetVolume(int, float) override {}
    bool IsPlaying(int voice) const override;

private:
    struct Voice
    {
        double end;
        bool loop;
    };
    std::string m_root;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> m_cache;
    std::unordered_map<int, Voice> m_voices;
    int m_next = 1;
};

class Audio
{
public:
    // The back end in use; a NullAudioBackend until one is set.
    static AudioBackend& Backend();
    static void SetBackend(AudioBackend* backend);
    // Folder holding the "Sound/" clips (the build writes them there).
    static std::string& ResourceRoot();
};

// Reads the length in seconds of a PCM WAV file; negative when it is not one.
float WavLengthSeconds(const std::string& file);

// One playing voice at a time: clip, loop flag, volume 0..1, pitch, mute and a playing state.
class AudioSource : public Component
{
public:
    TESSAR_CLONEABLE(AudioSource)
    AudioSource() = default;
    AudioSource(const AudioSource& o)
        : Component(o), clip(o.clip), loop(o.loop), volume(o.volume), pitch(o.pitch), mute(o.mute)
    {}

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.f;
    float pitch = 1.f;
    bool mute = false;

    void Play();
    void Stop();
    // A source with no clip that was told to play counts as playing for no time at all.
    bool isPlaying() const;
    // Applies mute/volume changes to the playing voice.
    void Refresh();
    void OnDestroy() override { Stop(); }

private:
    int m_voice = -1;
};

} // namespace engine
