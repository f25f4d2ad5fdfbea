// The SDL_mixer back end, on SDL's dummy audio driver (no sound card needed; it plays in real time).
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Cuts the last folder off TESSAR_SOUND_DIR, because the tests ask for clips as "Sound/Click":
// "/a/Sound" gives "/a", and the back end adds the rest. A value without a slash comes back whole,
// as rfind then returns npos.
std::string SoundRoot()
{
#ifdef TESSAR_SOUND_DIR
    std::string dir = TESSAR_SOUND_DIR;
    return dir.substr(0, dir.rfind('/'));
#else
    return "(sound folder unknown: build with assets/sound)";
#endif
}

class SdlAudioBackendTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Never the real device in tests, also when the binary is run by hand.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string why;
        backend = engine::SdlAudioBackend::Open({.resourceRoot = SoundRoot()}, &why);
        // A fatal failure in SetUp keeps the test body from running, so the tests below use
        // backend without a null check.
        ASSERT_NE(backend, nullptr) << why;
    }
    // Closes the device before the next test's SetUp, which could not open a second back end while
    // this one lives.
    void TearDown() override { backend.reset(); }

    std::unique_ptr<engine::SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, LoadsClipsOnceWithTheirLengths)
{
    struct Case
    {
        const char* path;
        float length; // seconds, as generated
    };
    // The lengths depend on the generated files: a clip made again with another length needs its
    // number changed here.
    const Case cases[] = {{"Sound/Click", 0.06f}, {"Sound/DemonCore2", 1.2f}, {"Sound/NewBall", 0.46f}};
    for (const Case& c : cases)
    {
        auto clip = backend->Load(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_EQ(clip->name, c.path);
        EXPECT_NEAR(clip->length, c.length, 0.002f) << c.path;
        // Compares pointers, so a second load that read an equal clip into a new object would
        // fail.
        EXPECT_EQ(backend->Load(c.path), clip) << "cached";
    }
    EXPECT_EQ(backend->Load("Sound/NoSuchClip"), nullptr);
    // Asked twice on purpose: the first miss must not leave something behind that the second call
    // returns as a clip.
    EXPECT_EQ(backend->Load("Sound/NoSuchClip"), nullptr);
}

TEST_F(SdlAudioBackendTest, PlaysStopsAndSetsVolumePerVoice)
{
    // At 1.2 s this clip is long enough for the unlooped voice to be still sounding when the
    // checks below run.
    auto boom = backend->Load("Sound/DemonCore2");
    ASSERT_NE(boom, nullptr);
    int a = backend->Play(*boom, false, 1.f, 1.f);
    int b = backend->Play(*boom, true, 0.5f, 1.f);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    // SDL_mixer keeps volumes as whole steps from 0 to 128, so the tolerance allows for a value
    // rounded to the nearest step.
    EXPECT_NEAR(backend->Volume(b), 0.5f, 0.01f);
    backend->SetVolume(b, 0.25f);
    EXPECT_NEAR(backend->Volume(b), 0.25f, 0.01f);
    EXPECT_NEAR(backend->Volume(a), 1.f, 0.01f) << "only that voice changed";

    backend->Stop(a);
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    // A stopped voice reports a negative volume, which tells it apart from a live voice turned
    // down to 0.
    EXPECT_LT(backend->Volume(a), 0.f);
}

TEST_F(SdlAudioBackendTest, OldHandleDoesNotReachTheNextSoundOnItsChannel)
{
    auto clip = backend->Load("Sound/DemonCore2");
    ASSERT_NE(clip, nullptr);
    // Both sounds loop, so neither can end by itself and blur what Stop did.
    int first = backend->Play(*clip, true, 1.f, 1.f);
    backend->Stop(first);
    int second = backend->Play(*clip, true, 1.f, 1.f);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_FALSE(backend->IsPlaying(first));
    // Calls with the old handle must do nothing. If a handle were only a channel number, these two
    // lines could stop or mute the second sound.
    backend->Stop(first);
    backend->SetVolume(first, 0.f);
    EXPECT_TRUE(backend->IsPlaying(second));
    EXPECT_NEAR(backend->Volume(second), 1.f, 0.01f);
}

TEST_F(SdlAudioBackendTest, TenEffectsAndTheMusicSoundAtOnceThenPlayingIsRefused)
{
    auto clip = backend->Load("Sound/Laser");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(backend->channelCount(), 11);
    std::vector<int> voices;
    // Looped voices hold their channels until stopped, so all eleven are taken when the twelfth
    // call comes.
    for (int i = 0; i < 11; ++i)
        voices.push_back(backend->Play(*clip, true, 1.f, 1.f));
    for (int v : voices)
        EXPECT_TRUE(backend->IsPlaying(v));
    EXPECT_EQ(backend->Play(*clip, false, 1.f, 1.f), -1);
    // Frees one from the middle of the list, and the next Play must find that channel without any
    // wait.
    backend->Stop(voices[3]);
    EXPECT_GE(backend->Play(*clip, false, 1.f, 1.f), 0) << "a freed channel is used again";
}

TEST_F(SdlAudioBackendTest, ShortClipEndsByItselfAndPitchedCopyPlays)
{
    auto click = backend->Load("Sound/Click");
    ASSERT_NE(click, nullptr);
    int normal = backend->Play(*click, false, 1.f, 1.f);
    // Played at 0.7 of its speed the clip would last 0.06 / 0.7, about 0.09 s, still far inside
    // the wait below.
    int deep = backend->Play(*click, false, 1.f, 0.7f);
    ASSERT_GE(normal, 0);
    ASSERT_GE(deep, 0);
    // The dummy driver consumes sound in real time: a 0.06 s clip is done well within two seconds.
    for (int waited = 0; waited < 2000 && (backend->IsPlaying(normal) || backend->IsPlaying(deep)); waited += 10)
        SDL_Delay(10);
    // The loop ends either when both voices are done or after its limit; these checks tell the two
    // apart.
    EXPECT_FALSE(backend->IsPlaying(normal));
    EXPECT_FALSE(backend->IsPlaying(deep));
}

TEST_F(SdlAudioBackendTest, DrivesAudioSourcesOnceInstalled)
{
    engine::World world;
    // Passes a plain pointer; the fixture keeps ownership, so the back end can be destroyed below
    // while still installed.
    engine::Audio::SetBackend(backend.get());
    engine::GameObject* o = world.CreateGameObject("speaker");
    auto* source = o->AddComponent<engine::AudioSource>();
    source->clip = engine::Audio::Backend().Load("Sound/DemonCore2");
    ASSERT_NE(source->clip, nullptr);
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // TearDown resets the pointer again, which does nothing once it is empty. The world outlives
    // the back end here, so its audio source goes away with the null one in place.
    backend.reset();
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&engine::Audio::Backend()), nullptr)
        << "a destroyed back end uninstalls itself";
}

TEST(SdlAudioBackendOpen, ReportsMissingDeviceAndLeavesNullBackendInPlace)
{
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned. Afterwards old is only tested
    // for null, to tell an unset variable from an empty one.
    std::string saved = old ? old : "";
    // Overwrites, unlike SetUp, since an earlier test in the same process may have left "dummy"
    // there.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string why;
    auto backend = engine::SdlAudioBackend::Open({}, &why);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(backend, nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&engine::Audio::Backend()), nullptr);
}

TEST(SdlAudioBackendOpen, OnlyOneBackendAtATime)
{
    // This test does not use the fixture, so it has to choose the driver itself.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string why;
    auto first = engine::SdlAudioBackend::Open({}, &why);
    ASSERT_NE(first, nullptr) << why;
    auto second = engine::SdlAudioBackend::Open({}, &why);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(why.find("already open"), std::string::npos) << why;
    first.reset();
    // The back end opened here is a temporary that closes at the end of the statement, so nothing
    // stays open for later tests.
    EXPECT_NE(engine::SdlAudioBackend::Open({}, &why), nullptr) << "free again once closed: " << why;
}

} // namespace
