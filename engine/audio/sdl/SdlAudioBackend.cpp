/*
 * Plays clips through SDL_mixer, which has one global device, so only one back end can be open at
 * a time. Load turns a path into an index into the clip list, Play picks the chunk for the wanted
 * pitch and starts it on a free channel, and the voice it returns joins the channel with a use
 * count. Later calls check that count, so an old voice cannot touch a sound that has since taken
 * over its channel.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/sdl/PcmResampler.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// SDL_mixer is one global mixer: a second back end would close the first one's device under it.
bool g_open = false;

constexpr int kChannelBits = 8;
constexpr uint32_t kGenerationMask = 0x7fffff;

// The channel sits in the low 8 bits and the generation in the 23 above, so a handle is never
// negative and -1 stays free for "none". Channel 3 in generation 2 gives 2 * 256 + 3 = 515.
int Handle(int channel, uint32_t generation)
{
    return static_cast<int>((generation << kChannelBits) | channel);
}

int ToMixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Pitches are told apart in hundredths: 0.7 and 0.702 both give 70 and share one resampled chunk.
int PitchKey(float pitch)
{
    return static_cast<int>(std::lround(pitch * 100.f));
}
} // namespace

// Each failure undoes what was started before it, and g_open is set only once the device is open,
// so a failed attempt can be repeated.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const SdlAudioDef& def, std::string* error)
{
    auto fail = [&](std::string why) {
        if (error)
            *error = std::move(why);
        return std::unique_ptr<SdlAudioBackend>();
    };
    if (g_open)
        return fail("an SDL audio back end is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("SDL audio could not start: ") + SDL_GetError());
    if (Mix_OpenAudio(def.frequency, MIX_DEFAULT_FORMAT, 2, def.bufferFrames) != 0)
    {
        std::string why = std::string("no audio device could be opened: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    g_open = true;
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(def));
}

SdlAudioBackend::SdlAudioBackend(const SdlAudioDef& def) : m_def(def)
{
    int channels = std::max(1, def.effectChannels + std::max(0, def.musicChannels));
    // At most 255 channels, so that every channel number fits the handle's 8 bits.
    channels = std::min(channels, (1 << kChannelBits) - 1);
    Mix_AllocateChannels(channels);
    m_generation.assign(static_cast<size_t>(channels), 0);
    int freq = 0, ch = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &ch) != 0)
    {
        m_deviceFrequency = freq;
        m_deviceFormat = format;
        m_deviceChannels = ch;
    }
}

SdlAudioBackend::~SdlAudioBackend()
{
    // Unregisters itself first, so later calls from audio sources reach the silent back end
    // instead of a destroyed one.
    if (&Audio::Backend() == this)
        Audio::SetBackend(nullptr);
    // Every channel stops before any chunk is freed: the mixer thread reads them until then.
    Mix_HaltChannel(-1);
    for (LoadedClip& c : m_clips)
    {
        for (auto& [key, chunk] : c.pitched)
            Mix_FreeChunk(chunk);
        if (c.chunk)
            Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

std::shared_ptr<AudioClip> SdlAudioBackend::Load(const std::string& path)
{
    if (auto it = m_byPath.find(path); it != m_byPath.end())
        return it->second;
    std::string root = m_def.resourceRoot.empty() ? Audio::ResourceRoot() : m_def.resourceRoot;
    std::string file = root + "/" + path + ".wav";
    std::shared_ptr<AudioClip> clip;
    if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str()))
    {
        // SDL_mixer converts a chunk to the device's format on loading, so its length follows from
        // the device's figures, not the file's. For 16-bit stereo at 44 100 Hz a frame is 4 bytes,
        // and 88 200 bytes last 0.5 s.
        int bytesPerFrame = SDL_AUDIO_BITSIZE(m_deviceFormat) / 8 * m_deviceChannels;
        float length = bytesPerFrame > 0 && m_deviceFrequency > 0
                           ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame * m_deviceFrequency)
                           : 0.f;
        // The id is the clip's place in m_clips. Nothing is removed from that list before the
        // destructor, so ids stay valid.
        int id = static_cast<int>(m_clips.size());
        m_clips.push_back(LoadedClip{chunk, {}, {}});
        clip = std::make_shared<AudioClip>(AudioClip{path, length, id});
    }
    // A missing clip is remembered too, so a game that asks every frame does not hit the disk every frame.
    m_byPath[path] = clip;
    return clip;
}

// Resamples on the first request for a pitch and returns the kept chunk afterwards. When no
// pitched version can be made, the clip's own chunk is returned, so the sound still plays.
Mix_Chunk* SdlAudioBackend::PitchedChunk(int clipId, float pitch)
{
    LoadedClip& c = m_clips[static_cast<size_t>(clipId)];
    int key = PitchKey(pitch);
    if (key <= 0 || key == 100)
        return c.chunk;
    if (auto it = c.pitched.find(key); it != c.pitched.end())
        return it->second;
    const int sampleBytes = SDL_AUDIO_BITSIZE(m_deviceFormat) / 8;
    const size_t frames = c.chunk->alen / static_cast<size_t>(sampleBytes * m_deviceChannels);
    std::vector<uint8_t> bytes;
    if (m_deviceFormat == AUDIO_S16SYS)
    {
        auto out = PcmResampler::ResampleS16(reinterpret_cast<const int16_t*>(c.chunk->abuf), frames, m_deviceChannels,
                                             key / 100.f);
        bytes.assign(reinterpret_cast<const uint8_t*>(out.data()),
                     reinterpret_cast<const uint8_t*>(out.data() + out.size()));
    }
    else if (m_deviceFormat == AUDIO_F32SYS)
    {
        auto out = PcmResampler::ResampleF32(reinterpret_cast<const float*>(c.chunk->abuf), frames, m_deviceChannels,
                                             key / 100.f);
        bytes.assign(reinterpret_cast<const uint8_t*>(out.data()),
                     reinterpret_cast<const uint8_t*>(out.data() + out.size()));
    }
    else
        return c.chunk; // an unusual device format plays at its own pitch rather than as noise
    // The chunk made from these bytes points at them and does not copy them. They must be stored
    // before it is made and stay unchanged for as long as it can play.
    std::vector<uint8_t>& kept = c.pitchedSamples[key];
    kept = std::move(bytes);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(kept.data(), static_cast<Uint32>(kept.size()));
    if (!chunk)
        return c.chunk;
    c.pitched[key] = chunk;
    return chunk;
}

int SdlAudioBackend::Play(const AudioClip& clip, bool loop, float volume, float pitch)
{
    if (clip.backendId < 0 || clip.backendId >= static_cast<int>(m_clips.size()))
        return -1;
    Mix_Chunk* chunk = PitchedChunk(clip.backendId, pitch);
    // -1 asks for the first free channel, and the call fails when all are busy. A loop count of -1
    // repeats until stopped, 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= channelCount())
        return -1;
    // Set on every start, because a channel keeps the volume of the sound it played before.
    Mix_Volume(channel, ToMixVolume(volume));
    uint32_t& gen = m_generation[static_cast<size_t>(channel)];
    // Makes every earlier handle to this channel stale. The count wraps to 0 after 8 388 607.
    gen = (gen + 1) & kGenerationMask;
    return Handle(channel, gen);
}

// Splits a handle back into its parts and returns -1 unless the channel exists and is still in the
// same generation. Stop, SetVolume, IsPlaying and Volume all rely on this and ignore stale voices.
int SdlAudioBackend::ChannelOf(int voice) const
{
    if (voice < 0)
        return -1;
    int channel = voice & ((1 << kChannelBits) - 1);
    uint32_t gen = static_cast<uint32_t>(voice) >> kChannelBits;
    if (channel >= channelCount() || m_generation[static_cast<size_t>(channel)] != gen)
        return -1;
    return channel;
}

void SdlAudioBackend::Stop(int voice)
{
    if (int channel = ChannelOf(voice); channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(int voice, float volume)
{
    if (int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, ToMixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int voice) const
{
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

float SdlAudioBackend::Volume(int voice) const
{
    int channel = ChannelOf(voice);
    // A sound that has finished keeps a matching generation until its channel is used again, so
    // the channel itself must be asked too.
    if (channel < 0 || Mix_Playing(channel) == 0)
        return -1.f;
    // Passing -1 reads the channel's volume without changing it.
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

} // namespace engine
