/*
 * Checks how SoundManager hands out channels, applies volume, mute and pitch, and keeps its
 * settings in the preferences. Each test runs against an in-memory store and a recording audio
 * back end, with error log lines collected in a list. A test writes its preferences first, then
 * calls Start, which builds the world and runs one frame so that the manager picks them up.
 * Results are then read from the channels, the store and the back end's voices, whose clips last
 * one second of engine time and so end only when a frame moves the world on.
 */
#include "toolkit/Game/Core/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "toolkit/Game/Core/SoundManagerTestAudio.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

class SoundManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::PlayerPrefs::SetStore(&store);
        // Only error lines are collected, so a test can assert an exact count. The sink captures
        // this fixture, which is why TearDown has to remove it.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(line);
        });
    }
    void TearDown() override
    {
        // The world goes first so that its components are destroyed while the store, the log sink
        // and the back end are still installed.
        world.reset();
        engine::Log::SetSink({});
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // The sound manager's scene object, started as at scene start.
    SoundManager* Start()
    {
        world = std::make_unique<engine::World>();
        sm = world->CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        // This frame starts the component. Preferences written after it would come too late for
        // the values read at start.
        world->Frame(0.01);
        return sm;
    }

    // An absent key gives nullopt, which keeps it apart from a stored 0. The -999 is never the
    // answer for an absent key, since HasKey has already ruled that out.
    std::optional<int> StoredInt(const char* key) const
    {
        if (!engine::PlayerPrefs::HasKey(key))
            return std::nullopt;
        return engine::PlayerPrefs::GetInt(key, -999);
    }

    engine::MemoryPrefsStore store;
    ScopedRecordingAudio audio;
    std::unique_ptr<engine::World> world;
    SoundManager* sm = nullptr;
    std::vector<std::string> errors;
};

TEST_F(SoundManagerTest, CreatesTenEffectChannelsAndOneMusicChannel)
{
    Start();
    ASSERT_EQ(sm->audioChannels.size(), 10u);
    ASSERT_NE(sm->musicChannel, nullptr);
    for (engine::AudioSource* c : sm->audioChannels)
        EXPECT_NE(c, sm->musicChannel);
    EXPECT_TRUE(sm->gameObject()->dontDestroyOnLoad);
}

TEST_F(SoundManagerTest, EleventhEffectInOneFrameIsDroppedWithALogLine)
{
    Start();
    std::vector<engine::AudioSource*> used;
    // No frame runs between these calls, so engine time stands still, no clip ends, and each call
    // has to take another channel.
    for (int i = 0; i < 10; ++i)
        used.push_back(sm->PlayAudio("Click"));
    for (engine::AudioSource* c : used)
    {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isPlaying());
    }
    // Ten different channels, in creation order.
    EXPECT_EQ(used, sm->audioChannels);

    // With all ten channels busy the call returns null and logs one error; it does not take over a
    // channel that is playing.
    EXPECT_EQ(sm->PlayAudio("Error1"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("null == audio source"), std::string::npos);
    // Nothing playing was cut off, and the dropped sound never started.
    EXPECT_EQ(audio.backend.started.size(), 10u);
    for (engine::AudioSource* c : used)
        EXPECT_TRUE(c->isPlaying());

    // Once the clips have ended the channels are free again, first one first.
    world->Frame(1.5);
    EXPECT_EQ(sm->FindAudioChannel(), sm->audioChannels[0]);
    EXPECT_EQ(sm->PlayAudio("Error1"), sm->audioChannels[0]);
}

TEST_F(SoundManagerTest, PlaysTheNamedClipAtMasterVolumeTimesTheCallersVolume)
{
    engine::PlayerPrefs::SetFloat("audioVolume", 0.5f);
    Start();
    // The stored master volume 0.5 times the caller's 0.3 gives 0.15, both on the channel and in
    // what the back end was given when the voice started.
    engine::AudioSource* c = sm->PlayAudio("Laser", true, 0.3f);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->clip);
    EXPECT_EQ(c->clip->name, "Sound/Laser");
    EXPECT_TRUE(c->loop);
    EXPECT_FLOAT_EQ(c->volume, 0.15f);
    ASSERT_EQ(audio.backend.started.size(), 1u);
    EXPECT_FLOAT_EQ(audio.backend.started[0].volume, 0.15f);
}

TEST_F(SoundManagerTest, MissingClipPlaysSilentlyAndLeavesTheChannelFree)
{
    // The back end returns no clip for this path. The caller still gets a channel, unlike the null
    // returned when all are busy, but no voice starts and no error is logged.
    audio.backend.missing.insert("Sound/Nothing");
    Start();
    engine::AudioSource* c = sm->PlayAudio("Nothing");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->clip);
    EXPECT_TRUE(audio.backend.started.empty());
    EXPECT_TRUE(errors.empty());
}

// One stored value and what the start makes of it: only 2 mutes, an absent key is written as 1,
// and other values such as 0 or 7 count as on and stay as they are.
struct StoredSwitchCase
{
    const char* name;
    std::optional<int> stored; // nullopt: no key
    bool expectOpen;
    int expectStored;
};

class SoundManagerSwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<StoredSwitchCase>
{
};

TEST_P(SoundManagerSwitchTest, StartReadsTheStoredSwitches)
{
    const StoredSwitchCase& c = GetParam();
    // Both keys get the same value, so each case covers the sound and the music switch together.
    // Without a value neither key is written, as on a first start.
    if (c.stored)
    {
        engine::PlayerPrefs::SetInt("SoundVesk", *c.stored);
        engine::PlayerPrefs::SetInt("MusicKey", *c.stored);
    }
    Start();
    EXPECT_EQ(sm->SoundOpen(), c.expectOpen);
    EXPECT_EQ(sm->MusicOpen(), c.expectOpen);
    EXPECT_EQ(StoredInt("SoundVesk"), c.expectStored);
    EXPECT_EQ(StoredInt("MusicKey"), c.expectStored);
    for (engine::AudioSource* ch : sm->audioChannels)
        EXPECT_EQ(ch->mute, !c.expectOpen);
    EXPECT_EQ(sm->musicChannel->mute, !c.expectOpen);
}

// The last argument turns each case's name into the test's name, so the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stored, SoundManagerSwitchTest,
                         ::testing::Values(StoredSwitchCase{"FirstStartWritesOn", std::nullopt, true, 1},
                                           StoredSwitchCase{"On", 1, true, 1}, StoredSwitchCase{"Muted", 2, false, 2},
                                           StoredSwitchCase{"ZeroIsLeftUntouched", 0, true, 0},
                                           StoredSwitchCase{"UnknownIsLeftUntouched", 7, true, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, MutedEffectsStillPlayAndBecomeAudibleWhenResumed)
{
    engine::PlayerPrefs::SetInt("SoundVesk", SoundManager::SOUND_MUTE);
    Start();
    ASSERT_FALSE(sm->SoundOpen());
    engine::AudioSource* c = sm->PlayAudio("Click");
    ASSERT_NE(c, nullptr);
    // Silent, but busy until the clip ends.
    EXPECT_TRUE(c->isPlaying());
    // Channel 0 is muted but its voice still runs, so the next free channel is 1.
    EXPECT_EQ(sm->FindAudioChannel(), sm->audioChannels[1]);
    EXPECT_EQ(audio.backend.PlayingVolumes(), std::vector<float>{0.f});

    // Resuming raises the running voice from volume 0 to 1 without starting it again, because
    // muting had only silenced it.
    sm->ResumeSound();
    EXPECT_TRUE(sm->SoundOpen());
    EXPECT_EQ(StoredInt("SoundVesk"), 1);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(audio.backend.PlayingVolumes(), std::vector<float>{1.f});

    sm->StopSound();
    EXPECT_FALSE(sm->SoundOpen());
    EXPECT_EQ(StoredInt("SoundVesk"), 2);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(audio.backend.PlayingVolumes(), std::vector<float>{0.f});
}

TEST_F(SoundManagerTest, MusicSwitchMutesOnlyTheMusicChannel)
{
    Start();
    sm->PlayMusic("Click", true, 0.5f);
    engine::AudioSource* effect = sm->PlayAudio("Tap1");
    // Stopping music mutes the channel and stores 2, but the clip plays on, so ResumeMusic only
    // has to lift the mute.
    sm->StopMusic();
    EXPECT_FALSE(sm->MusicOpen());
    EXPECT_TRUE(sm->SoundOpen());
    EXPECT_TRUE(sm->musicChannel->mute);
    EXPECT_TRUE(sm->musicChannel->isPlaying());
    EXPECT_FALSE(effect->mute);
    EXPECT_EQ(StoredInt("MusicKey"), 2);
    sm->ResumeMusic();
    EXPECT_FALSE(sm->musicChannel->mute);
    EXPECT_EQ(StoredInt("MusicKey"), 1);
}

TEST_F(SoundManagerTest, PitchSlowsOnlyPlayingChannelsAndResumesAll)
{
    Start();
    engine::AudioSource* playing = sm->PlayAudio("Click");
    // Only channel 0 is playing, so it alone drops to 0.7 while channel 1 stays at 1. ResumePitch
    // then sets every effect channel back to 1.
    sm->ChangePitch();
    EXPECT_FLOAT_EQ(playing->pitch, 0.7f);
    EXPECT_FLOAT_EQ(sm->audioChannels[1]->pitch, 1.f);
    sm->ResumePitch();
    for (engine::AudioSource* c : sm->audioChannels)
        EXPECT_FLOAT_EQ(c->pitch, 1.f);
}

TEST_F(SoundManagerTest, VolumesAreReadAtStartAndSavedOnRequest)
{
    // Only the music volume is stored, so the effect volume falls back to 1.
    engine::PlayerPrefs::SetFloat("musicVolume", 0.25f);
    Start();
    EXPECT_FLOAT_EQ(sm->musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(sm->audioVolume, 1.f);
    sm->audioVolume = 0.75f;
    sm->SaveVolume();
    // The fallback 0 differs from both expected values, so a key that was not saved would fail the
    // check.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("audioVolume", 0.f), 0.75f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("musicVolume", 0.f), 0.25f);
}

} // namespace
