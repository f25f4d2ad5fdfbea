/*
 * Checks the component that draws a shadow by keeping a tinted copy of an image as a sibling
 * object. The scene puts a rotated, scaled image on a panel and runs one frame, after which the
 * copy exists. Later changes to the image or the offset reach the copy with the next frame, while
 * activation carries over at once. The tests also cover taps, removal and copying with
 * Instantiate.
 */
#include "toolkit/Util/UGuiImageShadow.h"

#include "engine/ui/UISystem.h"
#include "toolkit/Game/UI/UITestCanvas.h"

#include <gtest/gtest.h>

namespace
{

struct ShadowScene : UITestCanvas
{
    engine::GameObject* panel = nullptr;
    engine::GameObject* icon = nullptr;
    engine::Image* image = nullptr;
    UGuiImageShadow* shadow = nullptr;

    ShadowScene()
    {
        panel = Rect("panel", canvas);
        // A sibling ahead of the icon, so that finding the shadow at index 0 proves it went behind
        // all siblings and not just behind its own image.
        Rect("before", panel);
        icon = world->CreateGameObject("icon", panel);
        engine::RectDef d;
        d.sizeDelta = {200.f, 120.f};
        d.anchoredPosition = {50.f, 80.f};
        icon->AddComponent<engine::RectTransform>(d);
        image = icon->AddComponent<engine::Image>();
        image->sprite.textureId = 3;
        image->sprite.name = "coin";
        image->type = engine::ImageType::Sliced;
        // Rotation and scale away from their defaults, so the tests can tell that the shadow
        // copies them.
        icon->transform().SetLocalRotation(15.f);
        icon->transform().SetLocalScale({1.5f, 1.5f, 1.f});
        shadow = icon->AddComponent<UGuiImageShadow>();
        world->Frame(0.02);
    }
    // The shadow is a child of the panel, not of the icon, and is found by the icon's name plus
    // "_shadow". Gives null when there is none.
    engine::GameObject* ShadowObject() const { return panel->Find("icon_shadow"); }
};

void ExpectNear(engine::Vector3 got, engine::Vector3 want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.z, want.z, 0.01f) << what;
}

} // namespace

TEST(UGuiImageShadow, MakesATintedCopyBehindEverySiblingAtTheOffset)
{
    ShadowScene s;
    engine::GameObject* o = s.ShadowObject();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetSiblingIndex(), 0);
    EXPECT_EQ(o->parent(), s.panel);
    auto* img = o->GetComponent<engine::Image>();
    ASSERT_EQ(img, s.shadow->shadowImage);
    EXPECT_EQ(img->sprite, s.image->sprite);
    EXPECT_EQ(img->type, engine::ImageType::Sliced);
    EXPECT_EQ(img->color, (engine::Color{0.f, 0.f, 0.f, 0.3f}));
    auto* rect = o->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->size().x, 200.f, 0.01f);
    EXPECT_NEAR(rect->size().y, 120.f, 0.01f);
    // The offset is added to the world position as it is: the icon's 15 degree turn and 1.5 scale
    // do not turn or stretch it.
    ExpectNear(o->transform().position(), s.icon->transform().position() + engine::Vector3{3.f, 3.f, 0.f}, "start");
    EXPECT_NEAR(o->transform().rotation(), 15.f, 0.01f);
    ExpectNear(o->transform().localScale(), {1.5f, 1.5f, 1.f}, "scale");
}

TEST(UGuiImageShadow, FollowsTheImageAfterEveryFrame)
{
    ShadowScene s;
    s.shadow->offset = {-4.f, 6.f, 0.f};
    s.icon->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-300.f, 10.f});
    s.icon->transform().SetLocalRotation(-30.f);
    s.icon->transform().SetLocalScale({0.5f, 2.f, 1.f});
    s.world->Frame(0.02);
    engine::GameObject* o = s.ShadowObject();
    ASSERT_NE(o, nullptr);
    ExpectNear(o->transform().position(), s.icon->transform().position() + engine::Vector3{-4.f, 6.f, 0.f}, "moved");
    EXPECT_NEAR(o->transform().rotation(), -30.f, 0.01f);
    ExpectNear(o->transform().localScale(), {0.5f, 2.f, 1.f}, "scale");
}

TEST(UGuiImageShadow, NeverCatchesTheTapsOnItsFringe)
{
    ShadowScene s;
    // Without rotation or scale the world rectangle matches the drawn image, so points can be
    // measured from its edges.
    s.icon->transform().SetLocalRotation(0.f);
    s.icon->transform().SetLocalScale({1.f, 1.f, 1.f});
    // Moves the shadow 40 to the right, leaving a strip that wide beyond the image. The first tap
    // lands 20 past the edge, in the middle of that strip, and must hit nothing.
    s.shadow->offset = {40.f, 0.f, 0.f};
    s.world->Frame(0.02);
    engine::UISystem ui(*s.world);
    const engine::Rect r = s.icon->GetComponent<engine::RectTransform>()->GetWorldRect();
    // Right of the image, inside the shadow only.
    EXPECT_EQ(ui.Raycast({r.xMax() + 20.f, r.center().y}), nullptr);
    EXPECT_EQ(ui.Raycast(r.center()), s.image);
}

TEST(UGuiImageShadow, HidesWithTheImageAndGoesWithTheComponent)
{
    ShadowScene s;
    s.icon->SetActive(false);
    // No frame runs in between: hiding and showing the icon must reach the shadow immediately.
    EXPECT_FALSE(s.ShadowObject()->activeSelf());
    s.icon->SetActive(true);
    EXPECT_TRUE(s.ShadowObject()->activeSelf());

    s.icon->DestroyComponent(s.shadow);
    s.world->Frame(0.02);
    s.world->Frame(0.02);
    EXPECT_EQ(s.ShadowObject(), nullptr);
}

TEST(UGuiImageShadow, ACopiedImageMakesItsOwnShadowAndACopiedPanelKeepsOne)
{
    ShadowScene s;
    // The copied component starts from the original's fields, so it must end up with a shadow of
    // its own rather than share the original's.
    engine::GameObject* iconCopy = s.world->Instantiate(s.icon, s.panel);
    s.world->Frame(0.02);
    auto* copyShadow = iconCopy->GetComponent<UGuiImageShadow>();
    ASSERT_NE(copyShadow->shadowImage, nullptr);
    EXPECT_NE(copyShadow->shadowImage, s.shadow->shadowImage);

    // By now the panel holds two icons and two shadows. Copying it brings each shadow along, and
    // the copied components must take those over.
    engine::GameObject* panelCopy = s.world->Instantiate(s.panel, s.canvas);
    s.world->Frame(0.02);
    int shadows = 0;
    for (engine::GameObject* child : panelCopy->children())
        shadows += child->name == "icon_shadow";
    EXPECT_EQ(shadows, 2); // the icon's and the icon copy's, each copied once; no third made at start
}
