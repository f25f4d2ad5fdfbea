// The SDL back end as the camera capture (a camera's view drawn into a picture between frames) and its drawing of
// the grey UI material, offscreen at 270 × 480 (the camera 50 px per unit).
#include "SdlTestRig.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraCapture.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderer2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"

#include <SDL_image.h>

#include <filesystem>

namespace
{

using engine::Color;
using engine::GameObject;

// Must equal the background colour set in Camera(), as the tests compare pixels with it.
constexpr uint32_t kBackground = 0x102030;

class SdlRenderer2DCaptureTest : public testing::Test
{
protected:
    // The order matters: the renderer is created from the rig's window, and the render system
    // takes a raw pointer to the renderer before the world gets a raw pointer to the system.
    void SetUp() override
    {
        ASSERT_TRUE(rig.Open(270, 480, false)) << rig.error;
        renderer = engine::SdlRenderer2D::Create(*rig.window, rig.error);
        ASSERT_NE(renderer, nullptr) << rig.error;
        render = std::make_unique<engine::RenderSystem>(rig.world, renderer.get());
        rig.world.AddSystem(render.get());
        camera = Camera("camera", {0.f, 0.f});
    }
    // Undoes SetUp in reverse, so neither the world nor the render system is left pointing at
    // something destroyed. It also runs after the test that has already removed the system and
    // dropped the renderer, so both steps must bear being repeated.
    void TearDown() override
    {
        rig.world.RemoveSystem(render.get());
        render.reset();
        renderer.reset();
    }
    engine::Camera* Camera(const char* name, engine::Vector2 at)
    {
        GameObject* o = rig.world.CreateGameObject(name);
        o->transform().SetPosition({at.x, at.y, 0.f});
        auto* cam = o->AddComponent<engine::Camera>();
        // Half the height of the view in world units: 9.6 units over 480 px gives 50 px per unit,
        // and 25 px per unit in a capture 240 px high.
        cam->orthographicSize = 4.8f;
        cam->backgroundColor = Color::FromRGBA(0x10, 0x20, 0x30);
        return cam;
    }
    void Square(engine::Vector2 at, Color color, float size)
    {
        GameObject* o = rig.world.CreateGameObject("square");
        o->transform().SetPosition({at.x, at.y, 0.f});
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->color = color;
        s->size = {size, size};
    }
    // A UI image filling the canvas rectangle given in canvas units from its lower-left corner.
    engine::Image* UiImage(float x, float y, float w, float h, Color color)
    {
        // The canvas is made on first use and shared by later images, so tests without UI have
        // none.
        if (!canvas)
        {
            canvas = rig.world.CreateGameObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::CanvasScaler>(); // 1080 × 1920 reference: a quarter pixel per unit here
            canvas->AddComponent<engine::Canvas>();
        }
        engine::RectDef d;
        // With anchors and pivot all at the lower-left corner, the position is the image's own
        // lower-left corner and sizeDelta its full size. An image at x 600, 400 wide, covers
        // pixels 150 to 250 at a quarter pixel per unit.
        d.anchorMin = d.anchorMax = d.pivot = {0.f, 0.f};
        d.sizeDelta = {w, h};
        d.anchoredPosition = {x, y};
        GameObject* o = rig.world.CreateGameObject("image", canvas);
        o->AddComponent<engine::RectTransform>(d);
        auto* image = o->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
    void Frame() { rig.world.Frame(1.0 / 60.0); }
    // A pixel of a picture (rows from the top) at the lower-left-origin point (x, y), as 0xRRGGBB.
    static uint32_t At(const engine::PixelBuffer& px, int x, int y)
    {
        // Rows are stored from the top with four bytes per pixel, so y = 5 in a picture 240 high
        // is row 234.
        const uint8_t* p = px.rgba.data() + (static_cast<size_t>(px.height - 1 - y) * px.width + x) * 4;
        return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }

    sdltest::Rig rig;
    std::unique_ptr<engine::SdlRenderer2D> renderer;
    std::unique_ptr<engine::RenderSystem> render;
    engine::Camera* camera = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(SdlRenderer2DCaptureTest, TheRendererIsTheInstalledCaptureWhileItLives)
{
    EXPECT_EQ(engine::CameraCapture::Installed(), renderer.get());
    // The system goes first because it holds a raw pointer to the renderer destroyed on the next
    // line.
    rig.world.RemoveSystem(render.get());
    renderer.reset();
    EXPECT_EQ(engine::CameraCapture::Installed(), nullptr);
}

TEST_F(SdlRenderer2DCaptureTest, DrawsTheCamerasWorldAtTheSizeAskedWithoutTheUi)
{
    Square({-1.f, 0.f}, Color{1.f, 0.f, 0.f, 1.f}, 2.f);         // 100 px wide, centred 50 px left of the middle
    UiImage(0.f, 0.f, 1080.f, 200.f, Color{0.f, 1.f, 0.f, 1.f}); // a band along the bottom
    Frame();
    engine::PixelBuffer px;
    // Half the window's size shows the same view at 25 px per unit: the square's centre falls 25
    // px left of the middle and its width is 50 px, so the point 25 px to the right is background.
    ASSERT_TRUE(renderer->RenderCamera(*camera, 135, 240, px));
    ASSERT_EQ(px.width, 135);
    ASSERT_EQ(px.height, 240);
    EXPECT_EQ(At(px, 67 - 25, 120), 0xFF0000u) << "the square, at half the distance from the middle";
    EXPECT_EQ(At(px, 67 + 25, 120), kBackground);
    EXPECT_EQ(At(px, 67, 5), kBackground) << "the UI is not part of the camera's view";

    // Another camera, 2 units to the left: the square sits right of its middle.
    engine::Camera* left = Camera("left", {-2.f, 0.f});
    ASSERT_TRUE(renderer->RenderCamera(*left, 135, 240, px));
    EXPECT_EQ(At(px, 67 + 25, 120), 0xFF0000u);
    EXPECT_EQ(rig.world.mainCamera, camera) << "the main camera is left as it was";

    // The frames go on as before.
    Frame();
    engine::PixelBuffer frame;
    ASSERT_TRUE(renderer->ReadPixels(frame));
    // Back at full size the square's centre is 50 px left of the middle, and the band is 200 / 4 =
    // 50 px high, so y = 5 lies inside it.
    EXPECT_EQ(At(frame, 135 - 50, 240), 0xFF0000u);
    EXPECT_EQ(At(frame, 135, 5), 0x00FF00u);
}

TEST_F(SdlRenderer2DCaptureTest, GreyMaterialDrawsImagesInGrey)
{
    const engine::Sprite picture = engine::SpriteFactory::Make({"capture_test_green", 8, 8, 100.f}, [](auto& c) {
        c.Clear(Color{0.f, 1.f, 0.f, 1.f});
    });
    engine::Image* plain = UiImage(0.f, 0.f, 400.f, 400.f, Color{1.f, 0.f, 0.f, 1.f});
    engine::Image* pictured = UiImage(600.f, 0.f, 400.f, 400.f, Color::white());
    pictured->sprite = picture;
    Frame();
    EXPECT_EQ(rig.Pixel(50, 50), 0xFF0000u);
    EXPECT_EQ(rig.Pixel(200, 50), 0x00FF00u);

    // One material serves both images, covering a plain colour and a sprite's texture.
    auto grey = std::make_shared<engine::Material>(engine::Material::kGreyShader);
    plain->material = grey;
    pictured->material = grey;
    Frame();
    const uint32_t red = rig.Pixel(50, 50), green = rig.Pixel(200, 50);
    EXPECT_EQ(sdltest::Red(red), sdltest::Green(red));
    EXPECT_EQ(sdltest::Green(red), sdltest::Blue(red));
    // Red weighs 0.299 in the usual luma formula, and 0.299 × 255 is about 76; green's 0.587 gives
    // about 150. A plain average would make both 85.
    EXPECT_NEAR(sdltest::Red(red), 76, 2) << "red's luminance";
    EXPECT_EQ(sdltest::Red(green), sdltest::Blue(green));
    EXPECT_NEAR(sdltest::Green(green), 150, 2) << "the picture's green, greyed";

    plain->material = nullptr;
    Frame();
    EXPECT_EQ(rig.Pixel(50, 50), 0xFF0000u) << "back to the default material";
}

TEST_F(SdlRenderer2DCaptureTest, PngFilesLoadInSdlImage)
{
    engine::Texture2D picture(5, 4);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<uint8_t>(i * 11);
    const auto path = (std::filesystem::temp_directory_path() / "tessar_capture_test.png").string();
    std::string error;
    ASSERT_TRUE(engine::WritePng(picture, path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->w, 5);
    EXPECT_EQ(rgb->h, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(static_cast<const uint8_t*>(rgb->pixels)[y * rgb->pitch + x * 3 + c],
                          picture.pixels[static_cast<size_t>((y * 5 + x) * 3 + c)]);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

} // namespace
