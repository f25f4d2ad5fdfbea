/*
 * Builds the logo and splash scenes in code, with their backdrop, emblem, intro frames and game
 * icons painted at run time. RegisterStartUpScenes installs the art loaders and registers one
 * builder per scene name. Each builder first runs MakeServices as a complete load of its own, then
 * opens a second load for its canvas and pieces, because texts are read from Localization while
 * the scene is being built. The logo scene also gets a hidden consent pop-up, hooked into the logo
 * panel's step to the next scene. From there control passes by scene name: logo, splash, game.
 */
#include "game/Scene/StartUpScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/SceneServices.h"
#include "game/Scene/Screens/DialogScreen.h"
#include "game/Scene/UiKit.h"
#include "toolkit/Game/AppInfo.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/Main.h"
#include "toolkit/Game/UI/LogoPanel.h"
#include "toolkit/Game/UI/PrivacyHyperText.h"
#include "toolkit/Game/UI/PrivacyUI.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/SDK/SimulatedAdService.h"
#include "toolkit/SDK/ZoToast.h"
#include "toolkit/Util/BackgroundFitter.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/SplashVideo.h"
#include "toolkit/Util/UConst.h"
#include "toolkit/Util/UICanvasScaler.h"
#include "toolkit/Util/Util.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

using namespace UiKit;
using engine::Color;
using engine::GameObject;
using engine::PixelCanvas;
using engine::Sprite;
using engine::TextAnchor;

namespace
{

constexpr float kLogoSeconds = 2.f;
// 24 frames at 1/12 s each make an intro of 2 s. The wall's build-up and the ball's path are
// computed from this count, so changing it rescales both.
constexpr int kIntroFrames = 24;
constexpr float kIntroFrameSeconds = 1.f / 12.f;
constexpr int kIntroWidth = 270; // pixels of one frame (9:16)
constexpr int kIntroHeight = 480;

// The services both start-up scenes and the game share; those that outlive scenes are reused.
// Made in a load of their own, before the scene's: the language is chosen (Awake, once the device language is
// set) before the scene's texts are read.
void MakeServices(engine::World& world)
{
    world.BeginLoad();
    FindOrCreate<ZoEvent::EventManager>(world, "EventManager");
    auto* localization = FindOrCreate<Localization>(world, "Localization");
    // A device language that is already set is kept. It has to be in place before EndLoad, since
    // Localization picks its language from it when it wakes.
    if (!localization->deviceLanguage)
        localization->deviceLanguage = DeviceLanguage;
    FindOrCreate<UIManager>(world, "UIManager");
    auto* sdk = FindOrCreate<SDKManagerV2>(world, "SDKManagerV2");
    auto* ads = FindOrCreate<SimulatedAdService>(world, "SimulatedAdService");
    // The simulated ads are only a fallback: a platform already set on the SDK manager stays.
    if (sdk->platform == nullptr)
        sdk->platform = ads;
    world.EndLoad();
    // Claimed now: a scene after the first makes these anew, and the labels of the scene ask whether they exist
    // before anything else has looked them up.
    ZoEvent::EventManager::Instance();
    Localization::Instance();
}

// The root canvas of a start-up scene: named as BackgroundFitter looks for it, fitted by UICanvasScaler.
GameObject* MakeCanvas(engine::World& world)
{
    GameObject* canvas = world.CreateGameObject("UIRootCanvas");
    canvas->AddComponent<engine::RectTransform>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // Every offset and size in both scenes is in these units: a text box 900 wide, for example,
    // leaves 90 free at each side of the reference canvas.
    scaler->referenceResolution = {1080.f, 1920.f};
    canvas->AddComponent<UICanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    return canvas;
}

// Paints row by row a vertical blend between two dark blues, then lays translucent bricks over it.
// Positions come from the brick's index rather than a random source, so the picture is the same
// each time it is drawn.
Sprite LogoBackdrop()
{
    return engine::SpriteFactory::Make({"logo_backdrop", 540, 960, 100.f}, [](PixelCanvas& c) {
        const int w = c.width(), h = c.height();
        for (int y = 0; y < h; ++y)
        {
            // Dividing by h - 1 makes t run from exactly 0 in the first row to exactly 1 in the
            // last.
            const float t = y / static_cast<float>(h - 1);
            const Color a = Color::FromRGBA(36, 44, 88), b = Color::FromRGBA(12, 14, 28);
            const Color row(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f);
            c.FillRect(0.f, static_cast<float>(y), static_cast<float>(w), 1.f, row);
        }
        // A scatter of faint bricks, as if the field went on behind the logo; the band of the emblem, the name and
        // the tagline stays clear, so no brick runs through the words.
        const auto tints = GameArt::BrickTints();
        // These fractions follow the layout in BuildLogoScene. On the 1920 high reference canvas
        // the emblem's top edge lies 460 below the top (0.24) and the tagline's bottom edge 1220
        // below it (0.635). If those pieces move, the band has to move with them.
        const float clearTop = h * 0.23f, clearBottom = h * 0.67f;
        for (int i = 0; i < 40; ++i)
        {
            // Stepping by 137 and 251 and wrapping at the edges scatters the bricks without
            // visible rows: brick 3 lands at (411, 753), brick 4 wraps round to (8, 44).
            const float x = static_cast<float>((i * 137) % w), y = static_cast<float>((i * 251) % h);
            // Skips a brick as soon as part of its 26 pixel height enters the band. With h = 960
            // the band is 220.8 to 643.2, so brick 1 at y = 251 is left out.
            if (y + 26.f > clearTop && y < clearBottom)
                continue;
            Color tint = tints[static_cast<size_t>(i) % tints.size()];
            tint.a = 0.18f;
            c.FillRoundedRect(x, y, 54.f, 26.f, 6.f, tint);
        }
    });
}

// The game's emblem: a wall of bricks with a ball flying off it.
Sprite LogoEmblem()
{
    return engine::SpriteFactory::Make({"logo_emblem", 320, 240, 100.f}, [](PixelCanvas& c) {
        const auto tints = GameArt::BrickTints();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
            {
                // The odd row is shifted by 18 to give a brick bond. The furthest brick ends at x
                // = 12 + 222 + 18 + 66 = 318 and y = 110 + 80 + 32 = 222, just inside the 320 x
                // 240 picture; larger steps would cut it off.
                const float x = 12.f + col * 74.f + (row % 2) * 18.f, y = 110.f + row * 40.f;
                c.FillRoundedRect(x, y, 66.f, 32.f, 8.f, tints[static_cast<size_t>(row * 4 + col) % tints.size()]);
            }
        c.FillShadedDisc(250.f, 52.f, 34.f, GameArt::BallColor(BallType::BASIC));
    });
}

// Draws each frame from its index k alone, so no frame depends on the one before it. The first two
// thirds (k = 0 to 15) build a wall of 20 bricks; the rest takes some of them out again while the
// ball crosses the picture.
SplashMovie IntroMovie()
{
    SplashMovie movie;
    movie.frameSeconds = kIntroFrameSeconds;
    const auto tints = GameArt::BrickTints();
    for (int k = 0; k < kIntroFrames; ++k)
    {
        // The painter captures k and the tints by value, so it does not depend on the loop's
        // variables staying alive.
        movie.frames.push_back(engine::SpriteFactory::Make(
            {fmt::format("intro_{}", k), kIntroWidth, kIntroHeight, 100.f}, [k, tints](PixelCanvas& c) {
                c.Clear(Color::white());
                // The bricks come in one by one, then the ball breaks through the middle.
                const int shown = std::min(20, (k + 1) * 20 / (kIntroFrames * 2 / 3));
                // With 24 frames the divisor above is 16: frame 0 shows 20 / 16 = 1 brick, frame 7
                // shows 10 and frame 15 all 20. The min holds the count at 20 for the frames after
                // that.
                for (int i = 0; i < 20; ++i)
                {
                    const int row = i / 5, col = i % 5;
                    // Column 2 and the bricks where col + row is a multiple of 4 can break, 8 of
                    // the 20. The last condition delays lower-numbered rows less: at k = 16 it is
                    // 0 > row, so nothing is gone yet; at k = 17 it is 3 > row, which takes rows 0
                    // to 2; row 3 follows at k = 18.
                    const bool broken = k >= kIntroFrames * 2 / 3 && (col == 2 || (col + row) % 4 == 0) &&
                                        (k - kIntroFrames * 2 / 3) * 3 > row;
                    if (i >= shown || broken)
                        continue;
                    c.FillRoundedRect(15.f + col * 49.f, 150.f + row * 34.f, 44.f, 28.f, 7.f,
                                      tints[static_cast<size_t>(i) % tints.size()]);
                }
                // Runs from 0 in the first frame to 1 in the last, which moves the ball in a
                // straight line from (40, 400) to (230, 100).
                const float t = static_cast<float>(k) / (kIntroFrames - 1);
                c.FillShadedDisc(40.f + 190.f * t, 400.f - 300.f * t, 16.f, GameArt::BallColor(BallType::PLASMA));
            }));
    }
    return movie;
}

// Icons of the catalogue's games: a rounded badge with the game's emoji.
std::optional<Sprite> GameIcon(const std::string& path)
{
    static const struct
    {
        const char* name;
        char32_t emoji;
        Color badge;
    } kIcons[] = {{"drift", U'\U0001F6F6', Color::FromRGBA(52, 140, 220)},
                  {"hive", U'\U0001F41D', Color::FromRGBA(240, 180, 40)},
                  {"tessar", U'\U0001F9F1', Color::FromRGBA(62, 70, 130)},
                  {"quarry", U'\U0001F48E', Color::FromRGBA(120, 80, 190)}};
    const std::string prefix = UConst::VeskGameIconPath;
    // Paths outside the icon folder, and names not in the table, give nullopt. The rest of the
    // path must equal a table name exactly.
    if (!path.starts_with(prefix))
        return std::nullopt;
    const std::string name = path.substr(prefix.size());
    for (const auto& icon : kIcons)
        if (name == icon.name)
        {
            const std::string spriteName = "icon_" + name;
            // A glyph made by an earlier request is found under its sprite name and reused, so
            // each icon is painted only when it is not there yet.
            Sprite found = engine::SpriteFactory::Find(spriteName);
            if (found.valid())
                return found;
            const Color badge = icon.badge;
            return engine::SpriteFactory::Glyph(spriteName, icon.emoji, 192, 36.f, [badge](PixelCanvas& c) {
                c.FillRoundedRect(0.f, 0.f, static_cast<float>(c.width()), static_cast<float>(c.height()), 40.f, badge);
            });
        }
    return std::nullopt;
}

// Fills the standard pop-up frame with the consent text and its two buttons, and returns the panel
// hidden. Needs Localization and the UIManager to exist already, which MakeServices sees to.
PrivacyUI* BuildPrivacyUI(engine::World& world, GameObject* canvas)
{
    PopupDef def;
    // With the frame's default padding and title band this leaves a content area of 900 x 790. The
    // text ends 580 below its top and the buttons reach 150 above its bottom, so 60 units stay
    // free between them.
    def.size = {940.f, 960.f};
    Popup p = MakePopup(world, canvas, "PrivacyUI", def);
    // The panel is added by hand instead of through AddPopupPanel and receives only the root: it
    // is not given the backdrop or the close button.
    auto* panel = p.object->AddComponent<PrivacyUI>();
    panel->rootRect = p.rootRect;
    // The consent is answered, never dismissed: neither the backdrop nor a close mark closes it.
    p.btnClose->gameObject()->SetActive(false);
    p.bgClose->interactable = false;
    Localization* loc = Localization::Instance();
    // The title and the body are read once, here. The button captions go through a language key
    // instead and are filled by their labels.
    p.titleText->SetText(loc->GetString("privacy_title"));
    engine::Text* body =
        MakeText(world, p.content, "privacyText", At({0.5f, 1.f}, {0.5f, 1.f}, 0.f, -20.f, 820.f, 560.f),
                 loc->GetString("privacy_text"), {42, Color::white(), TextAnchor::UpperLeft, false});
    body->lineSpacing = 1.15f;
    panel->privacyText = body;
    panel->hyperText = body->gameObject()->AddComponent<PrivacyHyperText>();
    panel->hyperText->text = body;
    panel->hyperColor = Color::FromRGBA(110, 190, 255);
    const TextStyle label{42, Color::white(), TextAnchor::MiddleCenter, true, 26};
    panel->okButton = MakeButton(world, p.content, "okButton", At({0.5f, 0.f}, {0.5f, 0.f}, 210.f, 30.f, 380.f, 120.f),
                                 GameArt::kBuyGreen, "", label, "privacy_agree");
    panel->okText = ButtonCaption(panel->okButton);
    panel->cancelButton =
        MakeButton(world, p.content, "cancelButton", At({0.5f, 0.f}, {0.5f, 0.f}, -210.f, 30.f, 380.f, 120.f),
                   kNeutralButtonColor, "", label, "privacy_disagree");
    panel->cancelText = ButtonCaption(panel->cancelButton);
    // Hidden only after the content is built. The root is what gets hidden; the holder object with
    // the panel on it stays active.
    p.rootRect->gameObject()->SetActive(false);
    RegisterScreen("PrivacyUI", panel);
    return panel;
}

// A first start waits for the consent before it goes on; Agree records the first start.
void AskConsentOnFirstStart(LogoPanel* logo, PrivacyUI* privacy)
{
    // The hook keeps a plain pointer to the panel, so the panel must live as long as the logo
    // panel can call it. Both are built under the same canvas.
    logo->beforeNextScene = [privacy](std::function<void()> load) {
        // A missing entry reads as 0 and counts as a first start. Otherwise the next scene loads
        // at once and the pop-up never shows.
        if (engine::PlayerPrefs::GetInt("IsFirstEnterGame", 0) > 0)
        {
            load();
            return;
        }
        Localization* loc = Localization::Instance();
        // The answer can come after the hook has returned, so the agree callback holds its own
        // copy of load. The refusal callback does not call load, which keeps the player in the
        // logo scene.
        privacy->ShowPrivacyUI(
            loc->GetString("privacy_agree"), loc->GetString("privacy_disagree"),
            [load] {
                Util::IsFirstEnterGame();
                load();
            },
            [] { ZoToast::Toast::ShowToast(Localization::Instance()->GetString("privacy_need_agree")); });
    };
}

} // namespace

void InstallGeneratedMedia()
{
    // An unknown name yields a movie without frames rather than an error.
    SplashVideo::movieLoader = [](const std::string& url) {
        return url == kIntroMovieName ? IntroMovie() : SplashMovie{};
    };
    UIManager::iconLoader = GameIcon;
}

void RegisterStartUpScenes(engine::SceneManager& scenes)
{
    // The loaders are set before the scenes are registered, so they are in place by the time a
    // scene asks for art.
    InstallGeneratedMedia();
    scenes.Register(kLogoSceneName, BuildLogoScene);
    scenes.Register(kSplashSceneName, BuildSplashScene);
}

void BuildLogoScene(engine::World& world)
{
    // Before the load: the texts are read while the scene is built.
    MakeServices(world);
    // A second load, opened after the services' own has ended; it must be closed by the EndLoad at
    // the bottom once every piece is wired up.
    world.BeginLoad();
    // Main may have survived from an earlier scene, so its settings are written again on each
    // build instead of only when it is created.
    auto* main = FindOrCreate<Main>(world, "Main");
    main->isDebug = engine::Log::Verbose();
    main->showVersion = AppInfo::Settings().showVersion;
    main->gameName = AppInfo::Settings().gameNameEn;
    main->identifier = "org.example.tessar";

    GameObject* canvas = MakeCanvas(world);
    engine::Image* backdrop = MakeImage(world, canvas, "background", Fill(), Color::white(), false, LogoBackdrop());
    backdrop->gameObject()->AddComponent<BackgroundFitter>();

    GameObject* logoObj = MakeRect(world, canvas, "LogoPanel", Fill());
    auto* logo = logoObj->AddComponent<LogoPanel>();
    logo->logoDurTime = kLogoSeconds;
    logo->NextScene = kSplashSceneName;
    // 640 x 480 is twice the emblem's 320 x 240 pixels, which keeps its 4:3 shape.
    Decor(world, logoObj, "emblem", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, 260.f, 640.f, 480.f), Color::white(),
          LogoEmblem());
    MakeText(world, logoObj, "gameName", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, -80.f, 900.f, 200.f), AppInfo::GameName(),
             {150, GameArt::kGold, TextAnchor::MiddleCenter, true});
    MakeCaption(world, logoObj, "tagline", At({0.5f, 0.5f}, {0.5f, 0.5f}, 0.f, -220.f, 900.f, 80.f), "logo_tagline",
                {48, GameArt::kSoftText, TextAnchor::MiddleCenter, false});
    MakeText(world, logoObj, "version", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 60.f, 600.f, 60.f), AppInfo::NameAndVersion(),
             {32, GameArt::kSoftText, TextAnchor::MiddleCenter, false});

    // The pop-up is built after the logo panel and so lies above it on the canvas; the hook is set
    // before the load ends.
    AskConsentOnFirstStart(logo, BuildPrivacyUI(world, canvas));
    // Over everything: the message box of a failed start, the toasts.
    BuildUIManager(world, canvas);
    world.EndLoad();
}

void BuildSplashScene(engine::World& world)
{
    // Services that survived the logo scene are found again here; the others are made anew.
    MakeServices(world);
    world.BeginLoad();
    GameObject* canvas = MakeCanvas(world);
    // White behind the movie; it takes the tap that skips.
    engine::Image* white = MakeImage(world, canvas, "SplashVideo", Fill(), Color::white(), true);
    auto* splash = white->gameObject()->AddComponent<SplashVideo>();
    splash->videoUrl = kIntroMovieName;
    splash->mainScene = kGameSceneName;
    // Starts without a sprite and is handed to the SplashVideo component. As a decoration it takes
    // no taps, so they reach the white image below.
    splash->screen = Decor(world, white->gameObject(), "screen", Fill(), Color::white(), {});
    MakeCaption(world, white->gameObject(), "skipHint", At({0.5f, 0.f}, {0.5f, 0.f}, 0.f, 80.f, 800.f, 70.f),
                "splash_skip", {40, Color::FromRGBA(90, 96, 120), TextAnchor::MiddleCenter, false});
    world.EndLoad();
}
