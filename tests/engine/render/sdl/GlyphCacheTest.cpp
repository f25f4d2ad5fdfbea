// Text through the glyph atlas: drawn once, then no texture is made for the same characters again.
#include "SdlTestRig.h"

#include "engine/render/sdl/FontLocator.h"

#include <SDL_ttf.h>

namespace
{

using engine::Color;
using engine::Rect;
using engine::TextBoxDef;
using engine::TextRun;

// Wraps the text in a single run, the form the painter takes.
std::vector<TextRun> Runs(const std::string& text, float size, Color color = Color::white())
{
    return {TextRun{text, size, color, false, false}};
}

// Opens a new 270 × 480 rig for each test, so texture and glyph counts start afresh. A failed open
// is fatal in SetUp, and the test body is then skipped.
class GlyphCacheTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(rig.Open(270, 480)) << rig.error; }
    sdltest::Rig rig;
};

TEST(FontLocator, FindsAnInstalledUiFontFile)
{
    engine::FontFile f;
    std::string why;
    ASSERT_TRUE(engine::FontLocator::FindUiFont(f, why)) << why;
    EXPECT_FALSE(f.path.empty());
    EXPECT_FALSE(f.family.empty());
    engine::FontFile none;
    // A family that cannot be found must fail and leave a message that tells the user how to
    // install a font.
    EXPECT_FALSE(engine::FontLocator::Find({"No Such Font Family 12345"}, false, none, why));
    EXPECT_NE(why.find("apt-get install"), std::string::npos) << why;
}

TEST(GlyphCacheBucket, RoundsSizesToFewBuckets)
{
    struct Case
    {
        float px;
        int bucket;
    };
    // Steps get coarser as sizes grow: 12.6 goes to 13, 41 to 42 and 205 to 208, while 99 and 101
    // share 100. Sizes below 4 or above 320 are held to those limits.
    const Case cases[] = {{0.f, 4},    {3.f, 4},     {12.4f, 12},  {12.6f, 13},  {40.f, 40},   {41.f, 42},
                          {99.f, 100}, {101.f, 100}, {150.f, 152}, {205.f, 208}, {5000.f, 320}};
    for (const Case& c : cases)
        EXPECT_EQ(engine::GlyphCache::Bucket(c.px), c.bucket) << c.px;
}

TEST_F(GlyphCacheTest, ChangingLabelsMakeNoTexturesOnceTheirCharactersWereSeen)
{
    TextBoxDef box;
    box.box = Rect{10.f, 200.f, 250.f, 60.f};
    box.alignment = engine::TextAnchor::MiddleCenter;
    rig.Begin();
    // Puts every character the labels below can use into the atlas, at the same size of 32.
    // Another size could fall into another bucket and need new glyphs.
    rig.painter->DrawText(Runs("0123456789.KMB", 32.f), box);
    const uint64_t warm = rig.textures->texturesCreated();
    const size_t glyphs = rig.glyphs->glyphCount();
    EXPECT_EQ(warm, 1u) << "one atlas page";
    // A brick label counting down: a new string every frame, no new texture and no new glyph.
    for (int hp = 1000; hp > 0; hp -= 37)
    {
        rig.Begin();
        // The first label is "1000.0K"; digits, point and K were all drawn in the warm-up.
        rig.painter->DrawText(Runs(std::to_string(hp) + "." + std::to_string(hp % 10) + "K", 32.f), box);
    }
    EXPECT_EQ(rig.textures->texturesCreated(), warm);
    EXPECT_EQ(rig.glyphs->glyphCount(), glyphs);
}

TEST_F(GlyphCacheTest, DrawnTextHasInkInItsBoxOnlyAndTakesItsColour)
{
    TextBoxDef box;
    box.box = Rect{20.f, 300.f, 230.f, 80.f};
    box.alignment = engine::TextAnchor::MiddleCenter;
    rig.Begin();
    const auto& layout = rig.painter->DrawText(Runs("Tessar 123", 40.f, Color{1.f, 0.f, 0.f, 1.f}), box);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_GT(layout.width, 100.f);
    EXPECT_LT(layout.width, 230.f);
    EXPECT_GT(rig.Ink(box.box), 300);
    // The box starts at y = 300 and y grows upwards, so this area ends 10 pixels below it.
    EXPECT_EQ(rig.Ink(Rect{0.f, 0.f, 270.f, 290.f}), 0) << "nothing below the box";
    // Any ink with green or blue in it counts as other, so a single glyph pixel left untinted
    // fails the test.
    int reddish = 0, other = 0;
    for (int y = 300; y < 380; ++y)
        for (int x = 20; x < 250; ++x)
        {
            uint32_t p = rig.Pixel(x, y);
            if (p == 0)
                continue;
            (sdltest::Green(p) == 0 && sdltest::Blue(p) == 0 ? reddish : other)++;
        }
    EXPECT_GT(reddish, 200);
    EXPECT_EQ(other, 0) << "white glyphs tinted red, nothing else";
}

TEST_F(GlyphCacheTest, ChineseTextDrawsWithTheCjkFont)
{
    // The shapes are checked only with the preferred font, since another UI font may lack these
    // characters.
    if (!rig.glyphs->uiFont().preferred)
        GTEST_SKIP() << "WenQuanYi Micro Hei not installed (fonts-wqy-microhei)";
    // 金币 ("coins"): glyphs with real ink, not empty boxes of the same shape.
    const engine::CachedGlyph& a = rig.glyphs->Get(0x91D1, 40.f, 0);
    // The first glyph is still read after this call, so a reference from the cache has to stay
    // valid when another glyph is added.
    const engine::CachedGlyph& b = rig.glyphs->Get(0x5E01, 40.f, 0);
    EXPECT_GE(a.page, 0);
    EXPECT_GE(b.page, 0);
    // Packs width and height into one number, which differs as soon as either does. Two
    // placeholder boxes would have the same size and fail.
    EXPECT_NE(a.width * 1000 + a.height, b.width * 1000 + b.height);
    EXPECT_GT(a.advance, 30.f);
}

TEST_F(GlyphCacheTest, EmojiComeInColourScaledToTheLine)
{
    if (!rig.glyphs->hasEmoji())
        GTEST_SKIP() << "no colour emoji font (fonts-noto-color-emoji)";
    const engine::CachedGlyph& coin = rig.glyphs->Get(0x1F4B0, 40.f, 0); // 💰
    EXPECT_TRUE(coin.color);
    EXPECT_GE(coin.page, 0);
    // The bitmap's height times its scale per pixel of text size, times the size asked for, gives
    // the height on screen.
    float drawn = coin.height * coin.scalePerPx * 40.f;
    EXPECT_GT(drawn, 20.f);
    EXPECT_LT(drawn, 70.f) << "about one line of 40 px text";
    const uint64_t textures = rig.textures->texturesCreated();
    // Twice the size, yet the same place in the atlas: an emoji is scaled when drawn, where text
    // glyphs are kept per size bucket.
    const engine::CachedGlyph& again = rig.glyphs->Get(0x1F4B0, 80.f, 0);
    EXPECT_EQ(again.atlasX, coin.atlasX) << "one bitmap for every size";
    EXPECT_EQ(again.atlasY, coin.atlasY);
    EXPECT_EQ(rig.textures->texturesCreated(), textures);
}

TEST_F(GlyphCacheTest, WrappedTextStaysInsideANarrowBox)
{
    TextBoxDef box;
    // The box spans x 60 to 210. The ink checks below cover 0 to 55 and 215 to 270, leaving 5
    // pixels of slack on each side.
    box.box = Rect{60.f, 100.f, 150.f, 300.f};
    box.wrap = true;
    rig.Begin();
    const auto& layout = rig.painter->DrawText(Runs("Upgrade your balls to break bricks faster", 28.f), box);
    EXPECT_GE(layout.lines.size(), 3u);
    EXPECT_LE(layout.width, 150.f);
    EXPECT_EQ(rig.Ink(Rect{0.f, 0.f, 55.f, 480.f}), 0) << "nothing left of the box";
    EXPECT_EQ(rig.Ink(Rect{215.f, 0.f, 55.f, 480.f}), 0) << "nothing right of it";
}

} // namespace

namespace
{
TEST_F(GlyphCacheTest, ProvidesTellsDrawableCharactersFromBoxes)
{
    ASSERT_NE(rig.glyphs, nullptr);
    // Both code points expected to fail are in Unicode's private use ranges, which have no
    // standard characters.
    const struct
    {
        char32_t cp;
        bool drawable;
    } cases[] = {
        {U'A', true},           {U'7', true}, {U'\u57FA', true}, // 基, needs the CJK UI font
        {U'\u7403', true},                                       // 球
        {U'\uE123', false},                                      // private use: no font of ours has it
        {U'\U0010FFFD', false},
    };
    // The cast makes a failure message show the code point as a hexadecimal number.
    for (const auto& c : cases)
        EXPECT_EQ(rig.glyphs->Provides(c.cp), c.drawable) << std::hex << static_cast<uint32_t>(c.cp);
    // The trophy is asked for only when a colour emoji font was found, as the test must also pass
    // on machines without one.
    if (rig.glyphs->hasEmoji())
    {
        EXPECT_TRUE(rig.glyphs->Provides(U'\U0001F3C6')) << "trophy emoji from the colour emoji font";
    }
}
} // namespace
