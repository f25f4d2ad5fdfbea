// PNG files written without a library, read back with the tests' own reader.
#include "engine/render/PngWriter.h"

#include "support/PngReader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Fills the pixel bytes with a repeatable pattern that wraps at 256: byte 100 is 700 + 33 = 733,
// stored as 221. The i / 3 term matters, since i * 7 alone repeats every 256 bytes and would make
// all rows of a 256-pixel RGBA picture equal, hiding swapped rows.
engine::Texture2D Gradient(int w, int h, engine::TextureFormat format)
{
    engine::Texture2D t(w, h, format);
    for (size_t i = 0; i < t.pixels.size(); ++i)
        t.pixels[i] = static_cast<uint8_t>(i * 7 + i / 3);
    return t;
}

} // namespace

TEST(PngWriter, PicturesReadBackPixelForPixel)
{
    // With one filter byte per row, the last two cases hold 108120 and 66625 bytes, so both pass
    // the 65535 limit, the second only just.
    const struct
    {
        int w, h;
        engine::TextureFormat format;
    } cases[] = {{1, 1, engine::TextureFormat::RGB24},
                 {3, 2, engine::TextureFormat::RGBA32},
                 // More than one stored block (65535 bytes each).
                 {300, 120, engine::TextureFormat::RGB24},
                 {256, 65, engine::TextureFormat::RGBA32}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.w);
        const engine::Texture2D picture = Gradient(c.w, c.h, c.format);
        const pngtest::Decoded d = pngtest::Decode(engine::EncodePng(picture));
        // A fatal check, because the decoded fields mean nothing after a read error. It ends the
        // whole test, so later cases do not run.
        ASSERT_EQ(d.error, "");
        EXPECT_EQ(d.width, c.w);
        EXPECT_EQ(d.height, c.h);
        EXPECT_EQ(d.channels, picture.bytesPerPixel());
        EXPECT_EQ(d.pixels, picture.pixels);
    }
}

TEST(PngWriter, WritesReplacingTheFileAndRefusesIncompletePictures)
{
    const auto path = (std::filesystem::temp_directory_path() / "tessar_png_writer.png").string();
    std::string error;
    ASSERT_TRUE(engine::WritePng(Gradient(40, 30, engine::TextureFormat::RGB24), path, &error)) << error;
    // The smaller picture goes over the larger one at the same path, so a write that did not
    // truncate would leave old bytes behind its end.
    ASSERT_TRUE(engine::WritePng(Gradient(2, 2, engine::TextureFormat::RGB24), path, &error)) << error;
    const pngtest::Decoded d = pngtest::DecodeFile(path);
    EXPECT_EQ(d.error, "") << "nothing left of the larger file";
    EXPECT_EQ(d.width, 2);
    // The path has to be free again before the refused write below, whose check is that no file
    // appears there.
    std::filesystem::remove(path);

    engine::Texture2D cut(4, 4);
    // One byte short of what width, height and format call for, which is enough for the encoder to
    // return nothing.
    cut.pixels.pop_back();
    EXPECT_TRUE(engine::EncodePng(cut).empty());
    EXPECT_TRUE(engine::EncodePng(engine::Texture2D{}).empty());
    EXPECT_FALSE(engine::WritePng(cut, path, &error));
    EXPECT_FALSE(std::filesystem::exists(path));
    // A missing directory is reported as a failure with a message; it is not created.
    EXPECT_FALSE(engine::WritePng(Gradient(2, 2, engine::TextureFormat::RGB24), "/no/such/dir/x.png", &error));
    EXPECT_NE(error, "");
}
