/*
 * Works out clip lengths from WAV headers and plays sound without a device by comparing engine
 * time with each voice's end. Sources go through Audio::Backend(), which returns the back end that
 * was set or a shared silent one, and keep only a voice number.
 */
#include "engine/audio/Audio.h"

#include "engine/core/World.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine
{

namespace
{
// Not owned: whoever sets a back end must keep it alive until another, or null, is set.
AudioBackend* g_backend = nullptr;
} // namespace

float WavLengthSeconds(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return -1.f;
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1.f;
    // Stays 0 until a "fmt " chunk is read, so a "data" chunk that comes first gives -1. 88 200
    // bytes of data at 176 400 bytes a second give 0.5.
    uint32_t byteRate = 0;
    while (in)
    {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4))
            return -1.f;
        if (std::memcmp(id, "fmt ", 4) == 0)
        {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16))
                return -1.f;
            std::memcpy(&byteRate, fmt + 8, 4);
            // Skips what a longer format chunk holds beyond its 16 basic bytes, 2 of them when the
            // size is 18.
            in.seekg(size - 16, std::ios::cur);
        }
        else if (std::memcmp(id, "data", 4) == 0)
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : -1.f;
        else
            in.seekg(size + (size & 1), std::ios::cur);
    }
    return -1.f;
}

std::shared_ptr<AudioClip> NullAudioBackend::Load(const std::string& path)
{
    if (auto it = m_cache.find(path); it != m_cache.end())
        return it->second;
    std::shared_ptr<AudioClip> clip;
    std::string root = m_root.empty() ? Audio::ResourceRoot() : m_root;
    float len = WavLengthSeconds(root + "/" + path + ".wav");
    if (len >= 0.f)
        clip = std::make_shared<AudioClip>(AudioClip{path, len, -1});
    // Failures are stored as null too, so a missing file is looked for only once.
    m_cache[path] = clip;
    return clip;
}

static double Now()
{
    return World::Current() ? World::Current()->time() : 0.0;
}

int NullAudioBackend::Play(const AudioClip& clip, bool loop, float, float pitch)
{
    int id = m_next++;
    // A 2 s clip at pitch 0.5 ends 4 s from now; a pitch of 0 or less counts as 1.
    m_voices[id] = Voice{Now() + clip.length / (pitch > 0.f ? pitch : 1.f), loop};
    return id;
}

void NullAudioBackend::Stop(int voice)
{
    m_voices.erase(voice);
}

bool NullAudioBackend::IsPlaying(int voice) const
{
    auto it = m_voices.find(voice);
    return it != m_voices.end() && (it->second.loop || Now() < it->second.end);
}

AudioBackend& Audio::Backend()
{
    static NullAudioBackend fallback;
    return g_backend ? *g_backend : fallback;
}

void Audio::SetBackend(AudioBackend* backend)
{
    g_backend = backend;
}

std::string& Audio::ResourceRoot()
{
    static std::string root;
    return root;
}

void AudioSource::Play()
{
    // Stopping first keeps a source to one voice, and leaves none when the clip is null.
    Stop();
    if (!clip)
        return;
    m_voice = Audio::Backend().Play(*clip, loop, mute ? 0.f : volume, pitch);
}

void AudioSource::Stop()
{
    if (m_voice >= 0)
        Audio::Backend().Stop(m_voice);
    m_voice = -1;
}

bool AudioSource::isPlaying() const
{
    return m_voice >= 0 && Audio::Backend().IsPlaying(m_voice);
}

void AudioSource::Refresh()
{
    if (m_voice >= 0)
        Audio::Backend().SetVolume(m_voice, mute ? 0.f : volume);
}

} // namespace engine
