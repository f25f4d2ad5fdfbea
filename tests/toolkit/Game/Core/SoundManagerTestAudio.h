#pragma once
// An audio back end for tests: every clip under "Sound/" exists (one second long) unless listed as missing,
// voices play for the clip's length of engine time, and every start is recorded with the volume it got.
#include "engine/audio/Audio.h"
#include "engine/core/World.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class RecordingAudioBackend : public engine::AudioBackend
{
public:
    struct Started
    {
        std::string clip;
        float volume;
    };

    std::set<std::string> missing; // resource paths that have no clip
    float clipLength = 1.f;        // seconds
    std::vector<Started> started;

    std::shared_ptr<engine::AudioClip> Load(const std::string& path) override
    {
        if (missing.count(path))
            return nullptr;
        auto& clip = m_clips[path];
        if (!clip)
            clip = std::make_shared<engine::AudioClip>(engine::AudioClip{path, clipLength, 0});
        return clip;
    }
    int Play(const engine::AudioClip& clip, bool loop, float volume, float) override
    {
        started.push_back({clip.name, volume});
        const int id = m_next++;
        m_voices[id] = Voice{Now() + clip.length, loop, volume};
        return id;
    }
    void Stop(int voice) override { m_voices.erase(voice); }
    void SetVolume(int voice, float volume) override
    {
        if (auto it = m_voices.find(voice); it != m_voices.end())
            it->second.volume = volume;
    }
    bool IsPlaying(int voice) const override
    {
        auto it = m_voices.find(voice);
        return it != m_voices.end() && (it->second.loop || Now() < it->second.end);
    }
    // The volumes the playing voices sound at now (0 while muted), in start order.
    std::vector<float> PlayingVolumes() const
    {
        std::vector<float> v;
        for (const auto& [id, voice] : m_voices)
            if (IsPlaying(id))
                v.push_back(voice.volume);
        return v;
    }
    // Names of the clips started, in order.
    std::vector<std::string> StartedClips() const
    {
        std::vector<std::string> names;
        for (const Started& s : started)
            names.push_back(s.clip);
        return names;
    }

private:
    struct Voice
    {
        double end;
        bool loop;
        float volume;
    };
    static double Now() { return engine::World::Current() ? engine::World::Current()->time() : 0.0; }

    std::map<std::string, std::shared_ptr<engine::AudioClip>> m_clips;
    std::map<int, Voice> m_voices;
    int m_next = 1;
};

// Installs a recording back end for the lifetime of the object.
class ScopedRecordingAudio
{
public:
    ScopedRecordingAudio() { engine::Audio::SetBackend(&backend); }
    ~ScopedRecordingAudio() { engine::Audio::SetBackend(nullptr); }
    ScopedRecordingAudio(const ScopedRecordingAudio&) = delete;
    ScopedRecordingAudio& operator=(const ScopedRecordingAudio&) = delete;

    RecordingAudioBackend backend;
};
