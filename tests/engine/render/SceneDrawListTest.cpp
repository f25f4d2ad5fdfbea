/*
 * Checks which renderables of a world are listed for drawing, and in what order. Build gathers the
 * world's sprites, labels and trails into one sorted list and the UI graphics into another. The
 * same list object is rebuilt after objects are hidden, copied or destroyed, and each build must
 * reflect only the current state of the world passed in. Results are compared by the names of the
 * owning objects.
 */
#include "engine/render/SceneDrawList.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
// An object with two renderables appears twice, once for each component, in draw order.
std::vector<std::string> Names(const SceneDrawList& list)
{
    std::vector<std::string> out;
    for (const WorldDrawItem& i : list.worldItems())
        out.push_back(i.component->gameObject()->name);
    return out;
}
} // namespace

TEST(SceneDrawList, OrdersWorldItemsBySortingOrderThenDepthThenAge)
{
    World w;
    auto sprite = [&](const char* name, int order, float z) {
        GameObject* o = w.CreateGameObject(name);
        o->transform().SetPosition({0.f, 0.f, z});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sortingOrder = order;
        return r;
    };
    sprite("ball", 5, 0.f);
    sprite("brickB", 1, 0.f);
    sprite("background", -10, 0.f);
    sprite("brickA", 1, 0.f);
    sprite("far", 1, 5.f);
    GameObject* labelObj = w.CreateGameObject("label");
    labelObj->AddComponent<WorldText>("12")->sortingOrder = 2;
    GameObject* trailObj = w.CreateGameObject("trail");
    auto* trail = trailObj->AddComponent<TrailRenderer>();
    trail->sortingOrder = 4;
    // Without this frame the trail has no points, and an empty trail is not listed.
    w.Frame(0.01); // the trail takes its first sample

    SceneDrawList list;
    list.Build(w);
    // Sorting order comes first: -10, 1, 2, 4, 5. Among the three with order 1, the one at z = 5
    // is drawn before those at z = 0, and brickB precedes brickA because it was made earlier.
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"background", "far", "brickB", "brickA", "label", "trail", "ball"}));
    EXPECT_EQ(list.worldItems()[4].text()->text(), "12");
    // An item answers only to its own kind; the other accessors return null, which is how a caller
    // tells the kinds apart.
    EXPECT_EQ(list.worldItems()[4].sprite(), nullptr);
    EXPECT_NE(list.worldItems()[5].trail(), nullptr);

    // Hidden things are left out: inactive objects, disabled renderers, empty labels, empty trails.
    w.Find("ball")->SetActive(false);
    w.Find("brickA")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    labelObj->GetComponent<WorldText>()->SetText("");
    trail->emitting = false;
    trail->Clear();
    list.Build(w);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"background", "far", "brickB"}));
}

TEST(SceneDrawList, FollowsObjectsMadeCopiedAndDestroyed)
{
    World w;
    GameObject* tpl = w.CreateGameObject("tpl");
    tpl->AddComponent<SpriteRenderer>();
    tpl->AddComponent<WorldText>("7");
    GameObject* copy = w.Instantiate(tpl, nullptr);
    // The copy gets its own name so that the list shows which object an entry came from.
    copy->name = "copy";
    SceneDrawList list;
    list.Build(w);
    // Same order and depth: the two sprites go together, then the two labels (one texture change fewer).
    EXPECT_EQ(Names(list), (std::vector<std::string>{"tpl", "copy", "tpl", "copy"}));
    w.Destroy(tpl);
    w.Frame(0.01);
    // Only the label goes this time, so the copy's sprite must stay listed. A frame runs after
    // each removal before the list is built again.
    copy->DestroyComponent(copy->GetComponent<WorldText>());
    w.Frame(0.01);
    list.Build(w); // under ASan a listed dead component would show here
    EXPECT_EQ(Names(list), (std::vector<std::string>{"copy"}));
    {
        // The first build below runs while the other world is alive, the one after the block once
        // it has been destroyed. Neither may change this world's list.
        World other; // a second world's renderables are not this world's
        other.CreateGameObject("elsewhere")->AddComponent<SpriteRenderer>();
        list.Build(w);
        EXPECT_EQ(Names(list), (std::vector<std::string>{"copy"}));
    }
    list.Build(w);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"copy"}));
}

TEST(SceneDrawList, CollectsTheUIAfterTheWorldInCanvasOrder)
{
    World w;
    // Makes a canvas with one image as its child. The canvas object has no graphic of its own, so
    // each call adds one UI item.
    auto canvas = [&](const char* name, int order) {
        GameObject* o = w.CreateGameObject(name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortingOrder = order;
        GameObject* img = w.CreateGameObject(std::string(name) + "Image", o);
        img->AddComponent<RectTransform>();
        img->AddComponent<Image>();
        return o;
    };
    // The canvas made first has the higher order, so creation order alone would give the wrong
    // result.
    canvas("top", 10);
    canvas("bottom", 0);
    SceneDrawList list;
    list.Build(w);
    ASSERT_EQ(list.uiItems().size(), 2u);
    EXPECT_EQ(list.uiItems()[0].graphic->gameObject()->name, "bottomImage");
    EXPECT_EQ(list.uiItems()[1].graphic->gameObject()->name, "topImage");
    // A 100 × 100 rect around (540, 960), the middle of a 1080 × 1920 screen; the test sets no
    // size or position itself.
    EXPECT_EQ(list.uiItems()[0].screenRect, (Rect{490.f, 910.f, 100.f, 100.f}));
}
