// The game as a player sees it: a new game and a late-game save, in English and in Simplified Chinese, drawn
// offscreen at 1080 x 1920 by the SDL back end and read back. Loose checks, not pixel comparisons: the field,
// the bricks' numbers, the balls, the counters, the shop and the feature buttons have ink where they should;
// every text box stays on screen and clear of the others; every character shown has a glyph in our fonts.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/GlyphCache.h"
#include "engine/render/sdl/SdlRenderer2D.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/render/sdl/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraphicList.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/TempBallData.h"
#include "game/Scene/GameArt.h"
#include "game/Scene/GameSession.h"
#include "support/ScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{

using engine::Color;
using engine::Rect;
using engine::Vector2;

struct Scenario
{
    const char* name;
    const char* language;
    bool lateGame;
};

struct TextBox
{
    std::string path;
    std::string text;
    Rect rect; // engine screen pixels, y up
};

struct Spot
{
    Vector2 at;   // engine screen pixels, y up
    Vector2 size; // pixels
    BrickType type = BrickType::Normal;
    Color color;
};

// Everything a check needs, taken while the scene and the renderer were alive.
struct Shot
{
    bool ok = false;
    std::string error;
    engine::PixelBuffer px;
    Rect field;
    std::vector<TextBox> texts;
    std::map<std::string, Rect> shown; // active UI graphics by object path
    std::vector<Spot> bricks;
    std::vector<Spot> balls;
    std::vector<std::pair<std::string, char32_t>> missingGlyphs;

    // 0xRRGGBB at engine screen point (x, y), y up.
    uint32_t At(int x, int y) const
    {
        x = std::clamp(x, 0, px.width - 1);
        y = std::clamp(y, 0, px.height - 1);
        const uint8_t* p = px.rgba.data() + (static_cast<size_t>(px.height - 1 - y) * px.width + x) * 4;
        return static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
    }
    // Pixels of r differing from the colour at r's lower-left corner (its background) by more than `by`
    // (sum over the three channels).
    int Ink(const Rect& r, int by = 90) const
    {
        const uint32_t bg = At(static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1);
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                n += Distance(At(x, y), bg) > by;
        return n;
    }
    static int Distance(uint32_t a, uint32_t b)
    {
        return std::abs(static_cast<int>(a >> 16 & 255) - static_cast<int>(b >> 16 & 255)) +
               std::abs(static_cast<int>(a >> 8 & 255) - static_cast<int>(b >> 8 & 255)) +
               std::abs(static_cast<int>(a & 255) - static_cast<int>(b & 255));
    }
    // Whether some pixel within `radius` of `centre` is within `tolerance` of colour k: a ball of that kind is
    // drawn there (its centre may carry the kind's mark in another colour).
    bool HasColourNear(Vector2 centre, float radius, Color k, int tolerance = 90) const
    {
        const auto channel = [](float v) {
            return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
        };
        const uint32_t want = channel(k.r) << 16 | channel(k.g) << 8 | channel(k.b);
        for (int dy = -static_cast<int>(radius); dy <= static_cast<int>(radius); ++dy)
            for (int dx = -static_cast<int>(radius); dx <= static_cast<int>(radius); ++dx)
                if (dx * dx + dy * dy <= radius * radius &&
                    Distance(At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy), want) < tolerance)
                    return true;
        return false;
    }
    static int Luma(uint32_t c) { return ((c >> 16 & 255) * 3 + (c >> 8 & 255) * 6 + (c & 255)) / 10; }
};

using screen_layout::PathOf;

bool IsCjk(char32_t cp)
{
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

Shot Take(const Scenario& s)
{
    Shot shot;
    engine::SdlWindowDef def;
    def.offscreen = true;
    auto window = engine::SdlWindow::Open(def, shot.error);
    if (!window)
        return shot;
    {
        game::SessionDef sd;
        sd.language = s.language;
        game::GameSession session(std::move(sd));
        if (s.lateGame)
        {
            engine::PrefsStore& store = session.store();
            store.SetInt("gameLevel", 153);
            store.SetString("money", "1.5M");
            store.SetString("money2", "12.5K");
            store.SetInt("showBallIndex", 6);
            for (int kind = 1; kind <= 6; ++kind)
                store.SetInt("ballCount" + std::to_string(kind), 7 - kind); // 6, 5, 4, 3, 2, 1
            store.SetInt("showTrail", 1);
            store.SetInt("reach101", 1);
        }
        auto renderer = engine::SdlRenderer2D::Create(*window, shot.error);
        if (!renderer)
            return shot;
        window->RefreshViewport(session.world());
        session.Start();
        // Play without drawing, then draw one frame: the picture is the same, the test much quicker.
        session.world().Advance(s.lateGame ? 1.5 : 0.5, 60.f);
        engine::RenderSystem render(session.world(), renderer.get());
        session.world().AddSystem(&render);
        session.world().Frame(1.0 / 60.0);
        session.world().RemoveSystem(&render);
        if (!renderer->ReadPixels(shot.px))
        {
            shot.error = "no pixels read back";
            return shot;
        }

        std::vector<engine::UIGraphicItem> items;
        engine::UIGraphicList::Collect(session.world(), items);
        // A text under an opaque picture drawn later (a placeholder under the card that replaced it) is not seen.
        auto covered = [&items](size_t i) {
            const Rect& r = items[i].screenRect;
            for (size_t j = i + 1; j < items.size(); ++j)
            {
                const Rect& o = items[j].screenRect;
                if (dynamic_cast<const engine::Image*>(items[j].graphic) && items[j].color.a > 0.95f && o.x <= r.x &&
                    o.y <= r.y && o.xMax() >= r.xMax() && o.yMax() >= r.yMax())
                    return true;
            }
            return false;
        };
        for (size_t i = 0; i < items.size(); ++i)
        {
            const engine::UIGraphicItem& item = items[i];
            const engine::GameObject* go = item.graphic->gameObject();
            shot.shown[PathOf(go)] = item.screenRect;
            const auto* text = dynamic_cast<const engine::Text*>(item.graphic);
            if (text == nullptr || text->PlainText().empty() || item.color.a <= 0.f || covered(i))
                continue;
            shot.texts.push_back({PathOf(go), text->PlainText(), item.screenRect});
            const std::string plain = text->PlainText();
            for (size_t i = 0; i < plain.size();)
            {
                const char32_t cp = engine::Utf8::Next(plain, i);
                if (cp > U' ' && cp != 0xFE0F && !renderer->glyphs().Provides(cp))
                    shot.missingGlyphs.emplace_back(PathOf(go), cp);
            }
        }

        GamePlayManager* gpm = GamePlayManager::Instance();
        engine::Camera* cam = session.world().mainCamera;
        const float upp = cam->UnitsPerPixel();
        auto screen = [cam](engine::Vector3 p) { return cam->WorldToScreenPoint(p).xy(); };
        const Vector2 tl = screen(gpm->topLeft->position()), br = screen(gpm->bottomRight->position());
        shot.field = Rect{tl.x, br.y, br.x - tl.x, tl.y - br.y};
        auto addBrick = [&](const Brick* b) {
            if (b == nullptr || b->isHide || !b->gameObject()->activeInHierarchy())
                return;
            shot.bricks.push_back({screen(b->transform().position()), b->spriteRenderer->size / upp, b->brickType, {}});
        };
        for (const Brick* b : gpm->bricksList)
            addBrick(b);
        addBrick(gpm->goldBrick);
        for (const BaseBall* ball : gpm->ballList)
            shot.balls.push_back({screen(ball->transform().position()), ball->spriteRender->size / upp,
                                  BrickType::Normal, GameArt::BallColor(ball->tempBallData->ballType)});
        shot.ok = true;
    }
    return shot;
}

class GameScreenshot : public testing::TestWithParam<Scenario>
{
protected:
    // Each scenario is drawn once and shared by the checks.
    static const Shot& ShotOf(const Scenario& s)
    {
        static std::map<std::string, Shot> cache;
        auto it = cache.find(s.name);
        if (it == cache.end())
            it = cache.emplace(s.name, Take(s)).first;
        return it->second;
    }
    const Shot& shot() const { return ShotOf(GetParam()); }
    void SetUp() override { ASSERT_TRUE(shot().ok) << shot().error; }
    const TextBox* FindText(const std::string& path) const
    {
        for (const TextBox& t : shot().texts)
            if (t.path == path)
                return &t;
        return nullptr;
    }
};

TEST_P(GameScreenshot, FieldShowsBricksWithReadableNumbersAndTheBallsInTheirColours)
{
    const Shot& s = shot();
    ASSERT_GT(s.field.width, 900.f);
    ASSERT_GT(s.field.height, 1100.f);
    // The floor is not one flat colour: sample a grid and count the distinct shades.
    std::map<uint32_t, int> shades;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x)
            ++shades[s.At(static_cast<int>(s.field.x + s.field.width * (x + 0.5f) / 30.f),
                          static_cast<int>(s.field.y + s.field.height * (y + 0.5f) / 40.f))];
    EXPECT_GT(shades.size(), 20u);

    ASSERT_FALSE(s.bricks.empty());
    int unreadable = 0;
    for (const Spot& b : s.bricks)
    {
        // The number sits in the middle of the brick: black ink on a tint, white ink on a black brick.
        const Rect middle{b.at.x - b.size.x * 0.3f, b.at.y - b.size.y * 0.22f, b.size.x * 0.6f, b.size.y * 0.44f};
        int dark = 0, light = 0;
        for (int y = static_cast<int>(middle.y); y < static_cast<int>(middle.yMax()); ++y)
            for (int x = static_cast<int>(middle.x); x < static_cast<int>(middle.xMax()); ++x)
            {
                const int l = Shot::Luma(s.At(x, y));
                dark += l < 60;
                light += l > 190;
            }
        // Ink, on a face that is not itself ink-coloured.
        const int ink = b.type == BrickType::Black ? light : dark;
        if (ink < 25 || ink > middle.width * middle.height * 0.6f)
            ++unreadable;
    }
    // A ball passing over a number may hide it; almost every number must read.
    EXPECT_LE(unreadable, static_cast<int>(s.bricks.size()) / 20) << unreadable << " of " << s.bricks.size();

    if (!GetParam().lateGame)
    {
        EXPECT_TRUE(s.balls.empty());
        return;
    }
    ASSERT_EQ(s.balls.size(), 21u);
    int trueColour = 0;
    for (const Spot& b : s.balls)
        trueColour += s.HasColourNear(b.at, b.size.x * 0.4f, b.color);
    EXPECT_GE(trueColour, 16) << "balls drawn in their kind's colour at their positions";
}

TEST_P(GameScreenshot, CountersShopAndFeatureButtonsAreDrawn)
{
    const Shot& s = shot();
    for (const char* path :
         {"MainPanel/levelText", "MainPanel/moneyText", "MainPanel/blackBrickCountText", "MainPanel/totalBallCount",
          "MainPanel/ballItemList[0]/nameText", "MainPanel/ballItemList[0]/priceBg/priceText",
          "MainPanel/upgradesBtn/label", "MainPanel/settingBtn/label"})
    {
        const TextBox* t = FindText(path);
        ASSERT_NE(t, nullptr) << path << " shows a text";
        EXPECT_GT(s.Ink(t->rect), 60) << path << " '" << t->text << "'";
    }
    EXPECT_EQ(FindText("MainPanel/moneyText")->text, GetParam().lateGame ? "$:1.5M" : "$:20.00");
    // Emoji icons are pictures painted from the colour font.
    for (const char* path : {"MainPanel/moneyIcon", "MainPanel/blackBrickIcon", "MainPanel/ballCountIcon"})
    {
        ASSERT_EQ(s.shown.count(path), 1u) << path;
        EXPECT_GT(s.Ink(s.shown.at(path)), 300) << path;
    }

    const int kinds = GetParam().lateGame ? 6 : 1;
    for (int i = 0; i < 6; ++i)
    {
        const std::string card = "MainPanel/ballItemList[" + std::to_string(i) + "]";
        ASSERT_EQ(s.shown.count(card + "/buyBtn") == 1, i < kinds) << card;
        if (i >= kinds)
            continue;
        const Rect icon = s.shown.at(card + "/icon");
        EXPECT_TRUE(s.HasColourNear(icon.center(), icon.width * 0.4f, GameArt::BallColor(static_cast<BallType>(i + 1))))
            << card << " shows its kind's ball";
        EXPECT_GT(s.Ink(FindText(card + "/priceBg/priceText")->rect), 60) << card << " price";
    }

    const char* features[] = {"upgradesBtn", "powerUpsBtn", "achievementBtn", "presitigeBtn", "skillsBtn"};
    for (const char* f : features)
    {
        const std::string path = std::string("MainPanel/") + f;
        const bool expected = GetParam().lateGame || std::string(f) == "upgradesBtn";
        ASSERT_EQ(s.shown.count(path) == 1, expected) << path;
        if (!expected)
            continue;
        const TextBox* label = FindText(path + "/label");
        ASSERT_NE(label, nullptr) << path << " has a caption";
        EXPECT_GT(s.Ink(label->rect), 60) << path << " caption";
        EXPECT_GT(s.Ink(s.shown.at(path + "/icon")), 300) << path << " icon";
    }
}

TEST_P(GameScreenshot, TextBoxesStayOnScreenAndClearOfEachOther)
{
    const Shot& s = shot();
    ASSERT_GE(s.texts.size(), GetParam().lateGame ? 28u : 8u);
    for (const TextBox& t : s.texts)
    {
        EXPECT_GE(t.rect.x, -1.f) << t.path;
        EXPECT_GE(t.rect.y, -1.f) << t.path;
        EXPECT_LE(t.rect.xMax(), 1081.f) << t.path;
        EXPECT_LE(t.rect.yMax(), 1921.f) << t.path;
    }
    for (size_t i = 0; i < s.texts.size(); ++i)
        for (size_t j = i + 1; j < s.texts.size(); ++j)
        {
            const Rect& a = s.texts[i].rect;
            const Rect& b = s.texts[j].rect;
            const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
            const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
            EXPECT_FALSE(w > 2.f && h > 2.f) << s.texts[i].path << " '" << s.texts[i].text << "' overlaps "
                                             << s.texts[j].path << " '" << s.texts[j].text << "'";
        }
}

TEST_P(GameScreenshot, EveryCharacterShownHasAGlyph)
{
    const Shot& s = shot();
    for (const auto& [path, cp] : s.missingGlyphs)
        ADD_FAILURE() << path << " shows U+" << std::hex << static_cast<uint32_t>(cp) << " as a box";
    if (std::string(GetParam().language) != "ChineseSimplified")
        return;
    int cjk = 0;
    for (const TextBox& t : s.texts)
    {
        bool hasCjk = false;
        for (size_t i = 0; i < t.text.size();)
            hasCjk |= IsCjk(engine::Utf8::Next(t.text, i));
        if (!hasCjk)
            continue;
        ++cjk;
        EXPECT_GT(s.Ink(t.rect), 60) << t.path << " '" << t.text << "' is drawn";
    }
    // Ball names, the feature captions, the hint: the screen speaks Chinese.
    EXPECT_GE(cjk, GetParam().lateGame ? 11 : 3);
}

INSTANTIATE_TEST_SUITE_P(NewAndLateGames, GameScreenshot,
                         testing::Values(Scenario{"NewGameEnglish", "English", false},
                                         Scenario{"NewGameChinese", "ChineseSimplified", false},
                                         Scenario{"LateGameEnglish", "English", true},
                                         Scenario{"LateGameChinese", "ChineseSimplified", true}),
                         [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

} // namespace
