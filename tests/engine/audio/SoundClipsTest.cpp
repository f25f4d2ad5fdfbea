// The generated sound effects: every clip the game asks for exists as a short, clean 16-bit mono WAV.
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{

// Each name is a file name, a resource name and a test name at once. GoogleTest wants test names
// unique and made of letters, digits and underscores.
const char* const kClipNames[] = {"Click",      "Upgrade1", "NewBall",  "Error1",     "Error2",
                                  "Laser1",     "Laser2",   "Laser3",   "Tap1",       "Tap2",
                                  "TapNewBall", "Delete",   "CashedUp", "DemonCore2", "Laser"};

// What ReadWav takes from a file. The samples are decoded as 16-bit whatever bits says, so they
// mean something only once the caller has checked format, channels and bits.
struct Wav
{
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    std::vector<int16_t> samples;
};

// Builds the number from single bytes, so the host's byte order does not matter: 44 AC 00 00 gives
// 0x44 + (0xAC << 8) = 44100. The top byte is made unsigned first because shifting it as an int
// could reach the sign bit.
uint32_t Le32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Parses RIFF/WAVE with a fmt and a data chunk; false (with the reason) for anything else.
bool ReadWav(const std::string& path, Wav& out, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes are the 12-byte header, a 24-byte fmt chunk and the 8-byte data header. The size
    // test comes first so that the comparisons stay inside the buffer.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return why = "not a RIFF/WAVE file", false;
    // The RIFF size leaves out its own first 8 bytes.
    if (Le32(b.data() + 4) + 8 != b.size())
        return why = "RIFF size does not match the file size", false;
    bool haveFmt = false;
    // Walks the chunks after the 12-byte header; the condition makes sure a whole 8-byte chunk
    // header can be read.
    for (size_t pos = 12; pos + 8 <= b.size();)
    {
        uint32_t size = Le32(b.data() + pos + 4);
        const unsigned char* body = b.data() + pos + 8;
        // Must come before any read from body: everything below relies on the chunk lying inside
        // the buffer.
        if (pos + 8 + size > b.size())
            return why = "chunk runs past the end", false;
        // Longer fmt chunks are accepted and their extra bytes ignored. One under 16 bytes is
        // skipped like an unknown chunk, so the data chunk then fails with "data before fmt".
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && size >= 16)
        {
            out.format = Le16(body);
            out.channels = Le16(body + 2);
            out.rate = Le32(body + 4);
            out.bits = Le16(body + 14);
            haveFmt = true;
        }
        else if (std::memcmp(b.data() + pos, "data", 4) == 0)
        {
            if (!haveFmt)
                return why = "data before fmt", false;
            // Rounds down, so an odd last byte is dropped: 5 bytes make 2 samples.
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<int16_t>(Le16(body + 2 * i));
            return true;
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: size 5 moves
        // on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return why = "no data chunk", false;
}

std::string ClipPath(const std::string& name)
{
#ifdef TESSAR_SOUND_DIR
    return std::string(TESSAR_SOUND_DIR) + "/" + name + ".wav";
#else
    return "(sound folder unknown: build with assets/sound)/" + name + ".wav";
#endif
}

class SoundClips : public testing::TestWithParam<const char*>
{
};

TEST_P(SoundClips, IsShortCleanMonoWav)
{
    const std::string path = ClipPath(GetParam());
    Wav wav;
    std::string why;
    ASSERT_TRUE(ReadWav(path, wav, why)) << path << ": " << why;
    EXPECT_EQ(wav.format, 1) << "PCM";
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_EQ(wav.bits, 16);

    // Holds only for one channel at 44100 Hz, which the checks above establish.
    double seconds = static_cast<double>(wav.samples.size()) / 44100.0;
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, 1.5);
    EXPECT_NEAR(engine::WavLengthSeconds(path), seconds, 1e-3) << "the engine reads the same length";

    int peak = 0;
    double energy = 0.0;
    for (int16_t s : wav.samples)
    {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Summed as double because three full-scale squares already overflow a 32-bit int.
        energy += static_cast<double>(s) * s;
    }
    // The lower bound of 1 avoids dividing by zero for a clip without samples.
    double rms = std::sqrt(energy / static_cast<double>(std::max<size_t>(1, wav.samples.size())));
    // Normalised to about -3 dBFS: 0.708 of full scale, never clipping.
    EXPECT_LT(peak, 32767);
    // Allows peaks from about 22544 to 23854.
    EXPECT_NEAR(peak / 32767.0, 0.708, 0.02);
    EXPECT_GT(rms, 300.0) << "not silent";
    // Edges fade to zero, so starting or ending the clip does not click.
    ASSERT_GE(wav.samples.size(), 4u);
    EXPECT_LT(std::abs(wav.samples.front()), 100);
    EXPECT_LT(std::abs(wav.samples.back()), 100);
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SoundClips, testing::ValuesIn(kClipNames),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(SoundClipSet, ClipsDifferFromEachOther)
{
    // Keyed by the complete sample data, so insert reports false only for a clip identical to an
    // earlier one.
    std::set<std::vector<int16_t>> seen;
    for (const char* name : kClipNames)
    {
        Wav wav;
        std::string why;
        ASSERT_TRUE(ReadWav(ClipPath(name), wav, why)) << name << ": " << why;
        EXPECT_TRUE(seen.insert(wav.samples).second) << name << " duplicates another clip";
    }
}

TEST(SoundClipSet, NullBackendLoadsEveryClipByResourcePath)
{
    // Only the folder matters, so any name will do: "/a/Sound/x.wav" is cut to "/a/Sound" and then
    // to "/a", the root that "Sound/" + name is resolved against.
    std::string folder = ClipPath("x");
    folder = folder.substr(0, folder.rfind('/'));
    std::string root = folder.substr(0, folder.rfind('/'));
    engine::NullAudioBackend backend(root);
    for (const char* name : kClipNames)
    {
        auto clip = backend.Load(std::string("Sound/") + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length, 0.f);
    }
}

} // namespace
