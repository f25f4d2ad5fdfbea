/*
 * Checks the quads an Image produces for a given rectangle, without drawing them. The tests give
 * an Image a made-up sprite, choose its type and fill or border settings, and call DrawQuads,
 * which writes into a caller's array and returns how many entries it used. Destinations are
 * compared in the pixels of the rectangle passed in, texture parts as fractions from 0 to 1. The
 * last test instead follows the sprite's size back into the RectTransform.
 */
#include "UITestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::Near;
using uitest::UIScene;

namespace
{
// Builds a sprite from a pixel size alone. Those two numbers are what the aspect, the border
// fractions and the native size are worked out from; the borders and pixels per unit keep their
// defaults unless a test sets them.
Sprite MakeSprite(int w, int h)
{
    Sprite s;
    s.textureId = 7;
    s.name = "test";
    s.width = w;
    s.height = h;
    return s;
}
} // namespace

TEST(Image, FilledImagesDrawTheFilledPartOnly)
{
    struct Case
    {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        Rect dest;
        Rect uv;
    };
    // Origin 1 fills from the far end, so destination and texture must move together. The right
    // quarter starts at 100 + 200 × 0.75 = 250 and samples from 0.75; the top 40 % starts at 50 +
    // 100 × 0.6 = 110 and samples from 0.6. If just one of them moved, the picture would slide as
    // the bar fills.
    const Case cases[] = {
        {"left quarter", FillMethod::Horizontal, 0, 0.25f, {100, 50, 50, 100}, {0, 0, 0.25f, 1}},
        {"right quarter", FillMethod::Horizontal, 1, 0.25f, {250, 50, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {"full", FillMethod::Horizontal, 0, 1.f, {100, 50, 200, 100}, {0, 0, 1, 1}},
        {"bottom 40 %", FillMethod::Vertical, 0, 0.4f, {100, 50, 200, 40}, {0, 0, 1, 0.4f}},
        {"top 40 %", FillMethod::Vertical, 1, 0.4f, {100, 110, 200, 40}, {0, 0.6f, 1, 0.4f}},
        {"over-full is clamped", FillMethod::Horizontal, 0, 3.f, {100, 50, 200, 100}, {0, 0, 1, 1}},
    };
    UIScene s;
    Image* img = s.Box("bar", RectDef{})->GetComponent<Image>();
    img->sprite = MakeSprite(64, 16);
    img->type = ImageType::Filled;
    const Rect rect{100, 50, 200, 100};
    for (const Case& c : cases)
    {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        // Nine entries hold the largest result, a sliced image with its centre; entries past the
        // returned count are not to be read.
        ImageQuad q[9];
        ASSERT_EQ(img->DrawQuads(rect, q), 1) << c.what;
        EXPECT_TRUE(Near(q[0].dest, c.dest, 1e-3f)) << c.what << ": " << testing::PrintToString(q[0].dest);
        EXPECT_TRUE(Near(q[0].uv, c.uv, 1e-5f)) << c.what << ": " << testing::PrintToString(q[0].uv);
    }
    // The amount is clamped when it is set, so reading it back gives 0 rather than -1.
    img->SetFillAmount(-1.f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.f);
    ImageQuad q[9];
    EXPECT_EQ(img->DrawQuads(rect, q), 0) << "an empty bar draws nothing";
    img->type = ImageType::Simple;
    ASSERT_EQ(img->DrawQuads(rect, q), 1) << "fill only matters to filled images";
    EXPECT_EQ(q[0].dest, rect);
}

TEST(Image, PreserveAspectFitsTheSpriteByThePivot)
{
    UIScene s;
    GameObject* o = s.Box("icon", RectDef{});
    Image* img = o->GetComponent<Image>();
    img->preserveAspect = true;
    ImageQuad q[9];
    img->sprite = MakeSprite(200, 100); // wide
    ASSERT_EQ(img->DrawQuads({0, 0, 100, 100}, q), 1);
    // 200 × 100 fits at half size as 100 × 50. The pivot's 0.5 puts half of the 50 spare pixels
    // below it.
    EXPECT_TRUE(Near(q[0].dest, {0, 25, 100, 50}));
    img->sprite = MakeSprite(50, 100); // tall
    img->DrawQuads({0, 0, 100, 100}, q);
    EXPECT_TRUE(Near(q[0].dest, {25, 0, 50, 100}));
    o->GetComponent<RectTransform>()->SetPivot({0.f, 0.f});
    img->DrawQuads({0, 0, 100, 100}, q);
    // With the pivot at 0 the spare width goes entirely to the right.
    EXPECT_TRUE(Near(q[0].dest, {0, 0, 50, 100}));
}

TEST(Image, SlicedImagesKeepTheirBorders)
{
    UIScene s(540, 960); // canvas scale 0.5: a 20-pixel border is 10 pixels on screen
    Image* img = s.Box("panel", RectDef{})->GetComponent<Image>();
    img->type = ImageType::Sliced;
    img->sprite = MakeSprite(100, 100);
    img->sprite.borderLeft = img->sprite.borderRight = img->sprite.borderBottom = img->sprite.borderTop = 20.f;
    ImageQuad q[9];
    // Quads run row by row from the lower left, so 0 is the lower-left corner, 4 the middle and 8
    // the upper-right corner.
    ASSERT_EQ(img->DrawQuads({0, 0, 300, 200}, q), 9);
    EXPECT_TRUE(Near(q[0].dest, {0, 0, 10, 10})); // lower-left corner
    // The texture border is 20 of 100 pixels whatever the canvas scale; just the size on screen is
    // halved.
    EXPECT_TRUE(Near(q[0].uv, {0, 0, 0.2f, 0.2f}, 1e-5f));
    EXPECT_TRUE(Near(q[4].dest, {10, 10, 280, 180})); // the stretched middle
    EXPECT_TRUE(Near(q[8].dest, {290, 190, 10, 10})); // upper-right corner
    EXPECT_TRUE(Near(q[8].uv, {0.8f, 0.8f, 0.2f, 0.2f}, 1e-5f));
    // Narrower than both borders: the borders share what there is.
    int n = img->DrawQuads({0, 0, 10, 200}, q);
    // Two borders of 10 pixels share 10, so they get 5 apiece and the zero-width middle column is
    // dropped: 2 × 3 quads. The height has room, so the borders stay 10 high.
    EXPECT_EQ(n, 6) << "no middle column is left";
    EXPECT_TRUE(Near(q[0].dest, {0, 0, 5, 10}));
    // A frame without its middle: the eight border pieces, none of them inside the border.
    img->fillCenter = false;
    ASSERT_EQ(img->DrawQuads({0, 0, 300, 200}, q), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(Near(q[i].dest, {10, 10, 280, 180})) << i;
    // The centre is skipped and not left as a gap, so the upper-right corner moves up from index 8
    // to 7.
    EXPECT_TRUE(Near(q[7].dest, {290, 190, 10, 10}));
}

TEST(Image, SetNativeSizeTakesTheSpritePixels)
{
    UIScene s;
    GameObject* o = s.Box("icon", RectDef{});
    auto* rt = o->GetComponent<RectTransform>();
    // Stretched anchors make sizeDelta differ from the size, so SetNativeSize cannot pass by
    // writing the pixels into sizeDelta alone.
    rt->Stretch();
    Image* img = o->GetComponent<Image>();
    img->sprite = MakeSprite(128, 64);
    img->SetNativeSize();
    EXPECT_EQ(rt->size(), Vector2(128.f, 64.f));
    img->sprite.pixelsPerUnit = 200.f;
    // Changing the sprite does not resize the rectangle by itself. At 200 pixels per unit, 128 ×
    // 64 pixels come out as 64 × 32 units.
    img->SetNativeSize();
    EXPECT_EQ(rt->size(), Vector2(64.f, 32.f));
}
