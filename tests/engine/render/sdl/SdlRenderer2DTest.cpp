// A World drawn by the SDL back end offscreen (270 × 480, the camera 50 px per unit), read back pixel by pixel.
#include "SdlTestRig.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/sdl/SdlRenderer2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace
{

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::Vector2;
using sdltest::Blue;
using sdltest::Green;
using sdltest::Red;

// Builds small worlds and canvases, advances the world by one fixed step so that the render system
// draws them, and then checks the colours that come back. The fixture owns the rig, the renderer
// and the render system, and each test adds its own objects before drawing. Expected positions are
// worked out by hand from the camera scale or the canvas scale, so changing the target size or the
// camera size shifts the coordinates in the tests. A read shows the frame drawn last, so a change
// to an object needs another frame before it can be checked.
constexpr uint32_t kBackground = 0x102030;

class SdlRenderer2DTest : public testing::Test
{
protected:
    // The rig is opened without fonts, so its own glyph cache stays null; the tests draw through
    // the SdlRenderer2D created here, not through the rig's painter.
    void SetUp() override
    {
        ASSERT_TRUE(rig.Open(270, 480, false)) << rig.error;
        renderer = engine::SdlRenderer2D::Create(*rig.window, rig.error);
        ASSERT_NE(renderer, nullptr) << rig.error;
        render = std::make_unique<engine::RenderSystem>(rig.world, renderer.get());
        rig.world.AddSystem(render.get());
        GameObject* cam = rig.world.CreateGameObject("camera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 4.8f; // 480 px / 9.6 units = 50 px per unit, (0, 0) at (135, 240)
        // Must stay equal to kBackground, which the tests compare against to tell empty pixels
        // from drawn ones.
        camera->backgroundColor = Color::FromRGBA(0x10, 0x20, 0x30);
    }
    void TearDown() override
    {
        // The world holds a raw pointer to the render system, and the render system one to the
        // renderer, so they are taken down in that order; the rig with the window goes last, as a
        // member declared before both.
        rig.world.RemoveSystem(render.get());
        render.reset();
        renderer.reset();
    }
    void Frame() { rig.world.Frame(1.0 / 60.0); }
    // A pixel of the last frame through the renderer's own read-back (rows from the top, RGBA).
    uint32_t Read(int x, int y)
    {
        engine::PixelBuffer px;
        EXPECT_TRUE(renderer->ReadPixels(px));
        // The marker has bits above the low 24, so it can equal no colour that this function
        // returns and the comparison fails.
        if (px.width == 0)
            return 0xDEADBEEF;
        // Callers count y from the bottom while the buffer starts at the top: y = 240 in a picture
        // 480 high is row 239. There is no range check, so the point must lie inside the picture.
        const uint8_t* p = px.rgba.data() + (static_cast<size_t>(px.height - 1 - y) * px.width + x) * 4;
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    }
    // Counts pixels that differ from the background at all, faint edge pixels included. x1 and y1
    // are exclusive, and the picture is read back once per call. A failed read gives -1, which
    // fails any "greater than" check instead of passing for an empty area.
    int InkIn(int x0, int y0, int x1, int y1, uint32_t background = kBackground)
    {
        engine::PixelBuffer px;
        if (!renderer->ReadPixels(px))
            return -1;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                const uint8_t* p = px.rgba.data() + (static_cast<size_t>(px.height - 1 - y) * px.width + x) * 4;
                n += (static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]) != background;
            }
        return n;
    }
    // Position and size are in world units, so the default size covers 50 × 50 px centred on the
    // point.
    engine::SpriteRenderer* Square(const char* name, Vector2 at, Color color, int order, float size = 1.f)
    {
        GameObject* o = rig.world.CreateGameObject(name);
        o->transform().SetPosition({at.x, at.y, 0.f});
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->color = color;
        s->size = {size, size};
        s->sortingOrder = order;
        return s;
    }
    GameObject* MakeCanvas()
    {
        GameObject* c = rig.world.CreateGameObject("Canvas");
        c->AddComponent<engine::RectTransform>();
        c->AddComponent<engine::CanvasScaler>(); // 1080 × 1920 reference: a quarter pixel per unit here
        c->AddComponent<engine::Canvas>();
        return c;
    }
    // A rectangle given in canvas units from the canvas's lower-left corner.
    GameObject* Box(const char* name, GameObject* parent, float x, float y, float w, float h)
    {
        RectDef d;
        // Equal anchors make sizeDelta the size itself, and the zero pivot makes anchoredPosition
        // the lower-left corner, measured from the parent's lower-left corner. For a box inside
        // another box, x and y therefore count from that box.
        d.anchorMin = d.anchorMax = {0.f, 0.f};
        d.pivot = {0.f, 0.f};
        d.sizeDelta = {w, h};
        d.anchoredPosition = {x, y};
        GameObject* o = rig.world.CreateGameObject(name, parent);
        o->AddComponent<engine::RectTransform>(d);
        return o;
    }

    sdltest::Rig rig;
    std::unique_ptr<engine::SdlRenderer2D> renderer;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Camera* camera = nullptr;
};

TEST_F(SdlRenderer2DTest, SpritesDrawThroughTheCameraInSortingOrder)
{
    Square("under", {0.f, 0.f}, Color{0.f, 0.f, 1.f, 1.f}, 0);
    // Half a unit is 25 px, reaching about 12 px from the centre, while the blue square reaches 25
    // px; a point 20 px out therefore sees only the blue one.
    Square("over", {0.f, 0.f}, Color{1.f, 0.f, 0.f, 1.f}, 1, 0.5f);
    Square("right", {2.f, 1.f}, Color{0.f, 1.f, 0.f, 1.f}, 0);
    // Its centre lands at (135 - 75, 240 - 150) = (60, 90).
    auto* turned = Square("turned", {-1.5f, -3.f}, Color::white(), 0);
    turned->transform().SetLocalRotation(45.f);
    Frame();
    EXPECT_EQ(Read(135, 240), 0xFF0000u) << "the higher order on top";
    EXPECT_EQ(Read(135 + 20, 240), 0x0000FFu) << "the lower one shows around it";
    EXPECT_EQ(Read(235, 290), 0x00FF00u) << "world (2, 1) is 100 px right, 50 px up";
    EXPECT_EQ(Read(235, 240), kBackground);
    // A square turned by 45 degrees reaches 35 px out along the axes, not its 25 px half side.
    EXPECT_EQ(Read(60 + 33, 90), 0xFFFFFFu);
    // An unturned square would cover this point, as 24 is less than 25. Turned, it covers only
    // points whose x and y offsets add up to about 35 px, and 24 + 24 = 48 is beyond that.
    EXPECT_EQ(Read(60 + 24, 90 + 24), kBackground) << "its corner region is empty";
}

TEST_F(SdlRenderer2DTest, FactoryAndUploadedTexturesDrawTintedAndFlipped)
{
    // The colour depends on x alone, so the test does not rely on which row of the texture comes
    // first.
    std::vector<uint8_t> rgba(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            uint8_t* p = &rgba[(y * 4 + x) * 4];
            p[0] = x < 2 ? 255 : 0; // left half red, right half white... as green + blue
            p[1] = x < 2 ? 0 : 255;
            p[2] = x < 2 ? 0 : 255;
            p[3] = 255;
        }
    engine::TextureDef def;
    def.name = "test_uploaded";
    def.width = def.height = 4;
    def.rgba = rgba.data();
    def.pixelsPerUnit = 4.f;
    engine::Sprite uploaded = renderer->CreateTexture(def);
    EXPECT_TRUE(uploaded.valid());
    EXPECT_EQ(engine::SpriteFactory::Find("test_uploaded").textureId, uploaded.textureId);
    auto* a = Square("a", {-1.f, 2.f}, Color::white(), 0);
    a->sprite = uploaded;
    // With the size cleared the sprite's own size counts: 4 px at 4 pixels per unit is 1 unit, or
    // 50 px on screen.
    a->size = {};
    auto* b = Square("b", {1.f, 2.f}, Color{1.f, 1.f, 0.f, 1.f}, 0);
    b->sprite = uploaded;
    b->size = {};
    b->flipX = true;
    Frame();
    // The centre is at (135 - 50, 240 + 100). Each texel is 12.5 px wide, so 15 px to either side
    // falls in an outer texel, away from the colour change in the middle.
    EXPECT_EQ(Read(85 - 15, 340), 0xFF0000u) << "left half";
    EXPECT_EQ(Read(85 + 15, 340), 0x00FFFFu) << "right half";
    // The tint multiplies: green + blue times yellow leaves green, while red times yellow stays
    // red, as the next check shows.
    EXPECT_EQ(Read(185 - 15, 340), 0x00FF00u) << "flipped: the white half on the left, tinted yellow";
    EXPECT_EQ(Read(185 + 15, 340), 0xFF0000u);
}

TEST_F(SdlRenderer2DTest, ChangingWorldLabelsMakeNoTexturesOnceWarm)
{
    std::vector<engine::WorldText*> labels;
    for (int i = 0; i < 20; ++i)
    {
        GameObject* o = rig.world.CreateGameObject("label");
        // Five columns one unit apart; i / 5 is an integer division that gives the row, so label 7
        // sits at (0, 1.8).
        o->transform().SetPosition({-2.f + (i % 5), 3.f - (i / 5) * 1.2f, 0.f});
        auto* t = o->AddComponent<engine::WorldText>("0");
        t->fontSize = 0.4f;
        labels.push_back(t);
    }
    // Gives each label a different number on each frame: frame 1 and label 2 make 37 + 2026, shown
    // as "2063.5K".
    auto relabel = [&](int frame) {
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->SetText(std::to_string((frame * 37 + static_cast<int>(i) * 1013) % 100000) + ".5K");
    };
    relabel(0);
    Frame();
    // Every digit once, so the glyphs are all in the atlas.
    labels[0]->SetText("0123456789.K");
    Frame();
    // Taken only after a frame has drawn all the characters the labels can use, so any later
    // increase would come from changing the text and not from a new glyph.
    const uint64_t warm = renderer->texturesCreated();
    for (int f = 1; f <= 50; ++f)
    {
        relabel(f);
        Frame();
    }
    EXPECT_EQ(renderer->texturesCreated(), warm);
    // Label 0 is centred on world (-2, 3), which is pixel (35, 390). This makes sure the steady
    // texture count does not come from labels that no longer draw.
    EXPECT_GT(InkIn(135 - 100 - 30, 240 + 150 - 12, 135 - 100 + 30, 240 + 150 + 12), 20) << "first label has ink";
}

TEST_F(SdlRenderer2DTest, WorldLabelsWiderThanTheirLimitShrinkToIt)
{
    // Two equal long numbers, 0.5 units (25 px) tall; the lower one may be at most 2 x its size (50 px) wide.
    auto label = [&](float y, float limit) {
        GameObject* o = rig.world.CreateGameObject("label");
        o->transform().SetPosition({0.f, y, 0.f});
        auto* t = o->AddComponent<engine::WorldText>("88888888");
        t->fontSize = 0.5f;
        t->color = Color::white();
        t->maxWidthPerSize = limit;
        return t;
    };
    // A limit of 0 leaves the width free, which gives the reference for the label below.
    label(2.f, 0.f);
    label(-2.f, 2.f);
    Frame();
    auto inkWidth = [&](int y0, int y1) {
        // The starting values lie outside the picture on opposite sides, so a band without ink
        // leaves right < left and gives width 0.
        int left = 270, right = -1;
        for (int x = 0; x < 270; ++x)
            if (InkIn(x, y0, x + 1, y1) > 0)
                left = std::min(left, x), right = std::max(right, x);
        return right >= left ? right - left + 1 : 0;
    };
    const int free = inkWidth(240 + 100 - 15, 240 + 100 + 15);
    const int limited = inkWidth(240 - 100 - 15, 240 - 100 + 15);
    EXPECT_GT(free, 90) << "eight digits at 25 px";
    EXPECT_LE(limited, 51);
    EXPECT_GT(limited, 35) << "shrunk to the limit, not beyond";
}

TEST_F(SdlRenderer2DTest, TrailRibbonFollowsItsObject)
{
    GameObject* o = rig.world.CreateGameObject("ball");
    auto* trail = o->AddComponent<engine::TrailRenderer>();
    trail->time = 10.f;
    trail->startWidth = trail->endWidth = 0.3f;
    trail->startColor = trail->endColor = Color{1.f, 0.f, 1.f, 1.f};
    // Far below the 0.4 units moved per frame, so no step is too short to add to the ribbon.
    trail->minVertexDistance = 0.01f;
    for (int i = 0; i <= 10; ++i)
    {
        // The eleven frames last under 0.2 s, well within the trail's 10 s, so the start of the
        // path is still there when the pixels are read.
        o->transform().SetPosition({-2.f + 0.4f * i, -2.f, 0.f});
        Frame();
    }
    EXPECT_EQ(Read(135 - 75, 140), 0xFF00FFu) << "world (-1.5, -2) lies on the path";
    EXPECT_EQ(Read(135 + 50, 140), 0xFF00FFu);
    // The ribbon reaches 7.5 px to each side of its path, so 15 px up is clear of it.
    EXPECT_EQ(Read(135, 140 + 15), kBackground) << "above the 15 px wide ribbon";
}

TEST_F(SdlRenderer2DTest, UiImagesFillAndTakeButtonTints)
{
    GameObject* canvas = MakeCanvas();
    GameObject* bar = Box("bar", canvas, 0.f, 0.f, 1080.f, 400.f); // 270 × 100 px at the bottom
    auto* img = bar->AddComponent<engine::Image>();
    img->color = Color{0.f, 1.f, 0.f, 1.f};
    img->type = engine::ImageType::Filled;
    img->SetFillAmount(0.5f);
    GameObject* btnObj = Box("btn", canvas, 0.f, 1200.f, 1080.f, 400.f); // y 300..400 px
    auto* btnImg = btnObj->AddComponent<engine::Image>();
    btnImg->color = Color::white();
    auto* btn = btnObj->AddComponent<engine::Button>();
    Frame();
    // Half of 270 px is 135, so x = 60 lies in the filled part and x = 200 in the empty one.
    EXPECT_EQ(Read(60, 50), 0x00FF00u) << "filled half";
    EXPECT_EQ(Read(200, 50), kBackground) << "empty half";
    EXPECT_EQ(Read(135, 350), 0xFFFFFFu) << "button at rest";

    engine::PointerEventData e;
    btn->OnPointerEnter(e);
    btn->OnPointerDown(e);
    Frame();
    uint32_t pressed = Read(135, 350);
    // The image is white, so the tint shows unchanged: 0.78 × 255 is about 199.
    EXPECT_NEAR(Red(pressed), 199, 2) << "pressed colour 0.78";
    btn->OnPointerUp(e);
    // The pointer was released but never left the button, so the disabled tint must win over the
    // hover state.
    btn->interactable = false;
    Frame();
    uint32_t disabled = Read(135, 350);
    // Disabled: 0.78 grey at half alpha over the background.
    EXPECT_NEAR(Red(disabled), (199 + 0x10) / 2, 3);
    // Red and blue have different background values, 0x10 and 0x30, so matching both shows a real
    // blend, not just a darker grey.
    EXPECT_NEAR(Blue(disabled), (199 + 0x30) / 2, 3);
}

TEST_F(SdlRenderer2DTest, UiTextDrawsRichRunsInsideItsRectangle)
{
    GameObject* canvas = MakeCanvas();
    GameObject* t = Box("text", canvas, 40.f, 800.f, 1000.f, 320.f); // x 10..260, y 200..280 px
    auto* text = t->AddComponent<engine::Text>("<color=#FF0000>RED</color> <color=#00FF00>GREEN</color>");
    text->fontSize = 160; // 40 px here
    text->alignment = engine::TextAnchor::MiddleCenter;
    Frame();
    int red = 0, green = 0, outside = 0;
    engine::PixelBuffer px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 270; ++x)
        {
            const uint8_t* p = px.rgba.data() + (static_cast<size_t>(479 - y) * 270 + x) * 4;
            uint32_t c = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
            if (c == kBackground)
                continue;
            bool inside = x >= 10 && x < 260 && y >= 200 && y < 280;
            outside += !inside;
            // The thresholds count only nearly pure colour; softened glyph edges are left out
            // here, but any changed pixel beyond the rectangle still counts as outside.
            red += inside && p[0] > 200 && p[1] < 60;
            green += inside && p[1] > 200 && p[0] < 60;
        }
    EXPECT_GT(red, 80);
    EXPECT_GT(green, 80);
    EXPECT_EQ(outside, 0);
}

TEST_F(SdlRenderer2DTest, RectMaskClipsWhatIsBelowIt)
{
    GameObject* canvas = MakeCanvas();
    GameObject* mask = Box("mask", canvas, 400.f, 800.f, 400.f, 400.f); // x 100..200, y 200..300 px
    mask->AddComponent<engine::RectMask2D>();
    // Placed from the mask's corner, it covers x 0..300 and y 100..400 px. Both background checks
    // below lie within that area, so only the mask can have kept them empty.
    GameObject* big = Box("big", mask, -400.f, -400.f, 1200.f, 1200.f);
    big->AddComponent<engine::Image>()->color = Color{1.f, 1.f, 0.f, 1.f};
    Frame();
    EXPECT_EQ(Read(150, 250), 0xFFFF00u);
    EXPECT_EQ(Read(90, 250), kBackground);
    EXPECT_EQ(Read(150, 310), kBackground);
}

TEST_F(SdlRenderer2DTest, ReadPixelsGivesTheLastFrameEvenAfterPresent)
{
    engine::PixelBuffer px;
    EXPECT_FALSE(renderer->ReadPixels(px)) << "nothing drawn yet";
    Square("s", {0.f, 0.f}, Color{1.f, 0.f, 0.f, 1.f}, 0);
    Frame();
    rig.window->Present();
    ASSERT_TRUE(renderer->ReadPixels(px));
    EXPECT_EQ(px.width, 270);
    EXPECT_EQ(px.height, 480);
    // Stops the test on a wrong size, since px.rgba[3] is indexed below.
    ASSERT_EQ(px.rgba.size(), 270u * 480u * 4u);
    EXPECT_EQ(Read(135, 240), 0xFF0000u);
    EXPECT_EQ(px.rgba[3], 255) << "opaque";
}

} // namespace
