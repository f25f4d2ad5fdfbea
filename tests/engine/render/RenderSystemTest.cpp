/*
 * Checks how a world's frame reaches the renderer. The render system is added to a World, and each
 * Frame call makes it pass begin, draw and end to whichever renderer is installed, or do nothing
 * when there is none. A recording subclass of NullRenderer logs those calls so that their order
 * and frame can be compared. NullRenderer is then used directly, to show that it gives out usable
 * sprite descriptions without real textures or pixels.
 */
#include "engine/render/RenderSystem.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
// Records the calls it gets.
class RecordingRenderer : public NullRenderer
{
public:
    void BeginFrame() override { calls.push_back("begin"); }
    // The frame number is part of the entry, so the log shows which frame was drawn as well as the
    // order.
    void DrawScene(World& w) override { calls.push_back("draw@" + std::to_string(w.frameCount())); }
    void EndFrame() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};
} // namespace

TEST(RenderSystem, DrawsThroughTheInstalledRendererOncePerFrame)
{
    World w;
    RenderSystem render(w);
    w.AddSystem(&render);
    w.Frame(0.016);
    EXPECT_EQ(render.framesDrawn(), 0u) << "no renderer: nothing drawn";

    RecordingRenderer r;
    render.SetRenderer(&r);
    w.Frame(0.016);
    w.Frame(0.016);
    // The numbers start at 2 because the first frame ran without a renderer but still counted for
    // the world.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"begin", "draw@2", "end", "begin", "draw@3", "end"}));
    EXPECT_EQ(render.framesDrawn(), 2u);

    render.SetRenderer(nullptr);
    w.Frame(0.016);
    EXPECT_EQ(r.calls.size(), 6u);
    // Being declared later, render is destroyed before w, so its pointer is taken out of the world
    // first.
    w.RemoveSystem(&render);
}

TEST(NullRenderer, HandsOutDistinctSpritesAndHasNothingToRead)
{
    NullRenderer r;
    TextureDef def;
    def.name = "ball_BASIC";
    def.width = 64;
    def.height = 32;
    def.pixelsPerUnit = 128.f;
    def.borderLeft = 4.f;
    Sprite a = r.CreateTexture(def);
    // Only the name changes in the reused definition. The first sprite must still report its old
    // name below, so it holds its own copy.
    def.name = "brick";
    Sprite b = r.CreateTexture(def);
    EXPECT_TRUE(a.valid());
    EXPECT_NE(a.textureId, b.textureId);
    EXPECT_EQ(a.name, "ball_BASIC");
    EXPECT_EQ(a.width, 64);
    EXPECT_EQ(a.height, 32);
    EXPECT_FLOAT_EQ(a.pixelsPerUnit, 128.f);
    EXPECT_FLOAT_EQ(a.borderLeft, 4.f);
    // Pixels over pixels per unit: 64 / 128 = 0.5 and 32 / 128 = 0.25.
    EXPECT_EQ(a.worldSize(), Vector2(0.5f, 0.25f));

    World w;
    r.BeginFrame();
    r.DrawScene(w);
    r.EndFrame();
    PixelBuffer px;
    // A non-zero start value makes the reset to 0 by the failed read visible.
    px.width = 3;
    EXPECT_FALSE(r.ReadPixels(px));
    EXPECT_EQ(px.width, 0);
    EXPECT_EQ(r.texturesCreated(), 0u);
}
