/*
 * Places a picture as a screen background in a small world and checks the size, anchors and pivot
 * that BackgroundFitter gives it. BackgroundScene builds the root, the image and the fitter, and a
 * call to world.Frame lets the fitter find its root and do the first fit, so the tests run a frame
 * before they look at the rectangle. Later fits go through SetImageSize, which takes effect at
 * once. The last two tests cover which rectangle is taken as the root and what stays untouched
 * when there is no root or no picture size.
 */
#include "toolkit/Util/BackgroundFitter.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Game/UI/UIManager.h"

#include <gtest/gtest.h>

namespace
{

// The pixel size is what the tests vary, since the fit depends on the ratio of width to height;
// the texture id and name are fixed fillers.
engine::Sprite Picture(int width, int height)
{
    engine::Sprite s;
    s.textureId = 7;
    s.name = "bg";
    s.width = width;
    s.height = height;
    return s;
}

// A root canvas without scaler, so its rectangle is the screen in pixels, and a background image on it.
struct BackgroundScene
{
    engine::World world;
    engine::GameObject* root = nullptr;
    engine::GameObject* bg = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    BackgroundFitter* fitter = nullptr;

    BackgroundScene(int screenWidth, int screenHeight, const engine::Sprite& picture,
                    const char* rootName = "UIRootCanvas")
    {
        world.screenWidth = screenWidth;
        world.screenHeight = screenHeight;
        root = world.CreateGameObject(rootName);
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        bg = world.CreateGameObject("bg", root);
        engine::RectDef d;
        // Starts away from zero, so a test can tell a position the fitter has reset from one it
        // has left alone.
        d.anchoredPosition = {12.f, -30.f};
        rect = bg->AddComponent<engine::RectTransform>(d);
        image = bg->AddComponent<engine::Image>();
        image->sprite = picture;
        fitter = bg->AddComponent<BackgroundFitter>();
    }
};

void ExpectVec(engine::Vector2 got, engine::Vector2 want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

} // namespace

// In portrait the width is the root's and the height follows the picture: 1080 × 500 / 1000 = 540.
// In landscape a picture wider than the root takes the full height instead, 1080 × 4000 / 1000 =
// 4320 wide, because full width would give only 1920 × 1000 / 4000 = 480 of the 1080 needed.
TEST(BackgroundFitter, KeepsThePictureShapeAndCoversTheScreenAsTheRootAllows)
{
    const engine::Vector2 centre{0.5f, 0.5f};
    const engine::Vector2 top{0.5f, 1.f};
    const struct
    {
        const char* name;
        int W, H; // root (screen) size
        int w, h; // picture size
        engine::Vector2 anchor;
        engine::Vector2 size;
        bool movedToZero;
    } cases[] = {
        {"portrait: full width, centred", 1080, 1920, 1000, 500, centre, {1080.f, 540.f}, false},
        {"portrait, tall picture: full width, ends cropped", 1080, 1920, 500, 2000, centre, {1080.f, 4320.f}, false},
        {"square root counts as portrait", 1000, 1000, 200, 100, centre, {1000.f, 500.f}, false},
        {"landscape, wider picture: full height, sides cropped",
         1920,
         1080,
         4000,
         1000,
         centre,
         {4320.f, 1080.f},
         false},
        {"landscape, narrower picture: full width from the top", 1920, 1080, 1000, 1000, top, {1920.f, 1920.f}, true},
        {"landscape, same shape: full width from the top", 1920, 1080, 1920, 1080, top, {1920.f, 1080.f}, true},
    };
    for (const auto& c : cases)
    {
        BackgroundScene s(c.W, c.H, Picture(c.w, c.h));
        s.world.Frame(0.02);
        ExpectVec(s.rect->anchorMin(), c.anchor, c.name);
        ExpectVec(s.rect->anchorMax(), c.anchor, c.name);
        ExpectVec(s.rect->pivot(), c.anchor, c.name);
        ExpectVec(s.rect->size(), c.size, c.name);
        if (c.movedToZero)
            ExpectVec(s.rect->anchoredPosition(), {0.f, 0.f}, c.name);
        // The scene never hands these over, so the fitter must have found both on its own object.
        EXPECT_EQ(s.fitter->m_image, s.image) << c.name;
        EXPECT_EQ(s.fitter->m_painting, s.rect) << c.name;
    }
}

TEST(BackgroundFitter, ANewPictureIsShownAndFittedAgain)
{
    BackgroundScene s(1080, 1920, Picture(1000, 500));
    s.world.Frame(0.02);
    // No frame runs after this call, so the new fit has to happen inside it: 1080 × 1080 / 540 =
    // 2160.
    s.fitter->SetImageSize(Picture(540, 1080));
    EXPECT_EQ(s.image->sprite.width, 540);
    ExpectVec(s.rect->size(), {1080.f, 2160.f}, "after the new picture");
}

TEST(BackgroundFitter, PrefersTheUIManagersRectangleToTheNamedRoot)
{
    BackgroundScene s(1080, 1920, Picture(100, 100));
    engine::GameObject* uiRoot = s.world.CreateGameObject("UIManager");
    engine::RectDef d;
    // Differs from the 1080 × 1920 screen, so the fitted size shows which rectangle was used: the
    // square picture becomes 600 wide here and would be 1080 wide on the named root.
    d.sizeDelta = {600.f, 800.f};
    uiRoot->AddComponent<engine::RectTransform>(d);
    uiRoot->AddComponent<UIManager>();
    s.world.Frame(0.02);
    EXPECT_EQ(s.fitter->m_uiCanvasRect, uiRoot->GetComponent<engine::RectTransform>());
    ExpectVec(s.rect->size(), {600.f, 600.f}, "fitted to the UIManager's 600 × 800");
}

TEST(BackgroundFitter, LeavesTheRectangleAloneWithoutRootOrPicture)
{
    // No object named "UIRootCanvas" and no UIManager: nothing to fit to.
    BackgroundScene noRoot(1080, 1920, Picture(1000, 500), "SomeCanvas");
    noRoot.world.Frame(0.02);
    EXPECT_EQ(noRoot.fitter->m_uiCanvasRect, nullptr);
    ExpectVec(noRoot.rect->size(), {100.f, 100.f}, "no root");
    // Without a root the call is dropped as a whole: the old sprite, 1000 wide, stays on the
    // image.
    noRoot.fitter->SetImageSize(Picture(10, 10));
    EXPECT_EQ(noRoot.image->sprite.width, 1000) << "no image taken without a root";

    // A picture with no pixels has no shape to keep.
    BackgroundScene empty(1080, 1920, engine::Sprite{});
    // Width and height are zero, so no ratio can be formed; size and position must both keep their
    // starting values.
    empty.world.Frame(0.02);
    ExpectVec(empty.rect->size(), {100.f, 100.f}, "empty picture");
    ExpectVec(empty.rect->anchoredPosition(), {12.f, -30.f}, "empty picture");
}
