/*
 * Checks the static Util helpers by comparing their results with values worked out by hand: text
 * and number conversion, vectors, object copies, digests, dates, first-start flags, web pages,
 * greying and pictures. Tests that touch the save, the clock or the browser first create a
 * StoreAndClock, which stands in for the global store and platform until the test ends. File tests
 * write their input through TempFile and remove it afterwards. The camera test depends on order:
 * it asks for a picture before PatternCapture is installed, then again while it is.
 */
#include "toolkit/Util/Util.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/CameraCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/PngReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{

// Carries one value through the object copy, so the test can tell that component fields are copied
// along with the object.
class Marker : public engine::Component
{
public:
    TESSAR_CLONEABLE(Marker)
    int value = 0;
};

// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before the path is returned. Binary mode keeps "\r\n" as given, and an existing file of that
// name is overwritten.
std::filesystem::path TempFile(const std::string& name, const std::string& bytes)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A save and a clock of the test's own for the first-start checks.
struct StoreAndClock
{
    StoreAndClock()
    {
        engine::PlayerPrefs::SetStore(&store);
        engine::Platform::Set(&platform);
    }
    // The globals are cleared in the destructor body, which runs before the members are destroyed,
    // so neither global is left pointing at a dead object.
    ~StoreAndClock()
    {
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Platform::Set(nullptr);
    }
    engine::MemoryPrefsStore store;
    engine::TestPlatform platform;
};

} // namespace

TEST(UtilTimeText, FormatsMinutesAndSecondsThenHours)
{
    // The hours part appears from 3600 seconds on: 3599 is still "59:59", 3661 = 3600 + 60 + 1
    // gives "01:01:01", and 360000 / 3600 = 100 shows that hours may take more than two digits.
    const struct
    {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "00:00"},       {59, "00:59"},      {61, "01:01"},        {3599, "59:59"},
                 {3600, "01:00:00"}, {3661, "01:01:01"}, {360000, "100:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(Util::GetStringByTime(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(Util::NumFormatting(7), "07");
    EXPECT_EQ(Util::NumFormatting(123), "123");
}

TEST(UtilTextMaps, SplitsLinesAtEqualsSignsAndTrimsBothSides)
{
    // "b=2=3" keeps only the text between the first two signs, and the lines without a sign add no
    // key, which leaves just a and b.
    const auto map = Util::String2Map({" a = 1 ", "b=2=3", "no sign", "", "a=4"});
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("a"), "4"); // a later line replaces an earlier one
    EXPECT_EQ(map.at("b"), "2");

    // Mixes both line endings and leaves the last line unterminated; a carriage return left on "1"
    // would fail the comparison.
    const auto path = TempFile("tessar_util_dic.txt", "one=1\r\ntwo = 2\r\nthree=3");
    const auto dic = Util::GetDicFromText(path.string());
    EXPECT_EQ(dic, (std::map<std::string, std::string>{{"one", "1"}, {"two", "2"}, {"three", "3"}}));
    std::filesystem::remove(path);
    EXPECT_TRUE(Util::GetDicFromText("no/such/file.txt").empty());
}

TEST(UtilNumbers, ConvertsTextListsToIntegers)
{
    EXPECT_EQ(Util::ConventString2IntBySplitSign("3,-4,15", ','), (std::vector<int>{3, -4, 15}));
    EXPECT_EQ(Util::ConventString2IntBySplitSign("7", ','), (std::vector<int>{7}));
    EXPECT_FALSE(Util::ConventStringList2IntList(std::nullopt).has_value());
    // A missing entry becomes 0 and keeps its place, so positions in the result still match the
    // input; a missing list, as above, stays missing.
    const auto list = Util::ConventStringList2IntList(
        std::vector<std::optional<std::string>>{std::string("12"), std::nullopt, std::string("-3")});
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (std::vector<int>{12, 0, -3}));

    const std::vector<int> values{4, 8, 15};
    EXPECT_TRUE(Util::IsIntExistIntList(8, &values));
    EXPECT_FALSE(Util::IsIntExistIntList(9, &values));
    EXPECT_FALSE(Util::IsIntExistArray(8, nullptr));
    // Looks for 0 in an empty list, the value a default result would most easily be mistaken for.
    const std::vector<int> empty;
    EXPECT_FALSE(Util::IsIntExistArray(0, &empty));

    int a = 1, b = 1;
    std::vector<int*> objects{&a};
    EXPECT_TRUE(Util::IsTExistTList(&a, &objects));
    EXPECT_FALSE(Util::IsTExistTList(&b, &objects)); // equal value, other object
    EXPECT_FALSE(Util::IsTExistTList<int>(nullptr, &objects));
}

TEST(UtilVectors, DistancesAndLayerMasks)
{
    // 3² + 4² + 0² = 25: the root is not taken.
    EXPECT_FLOAT_EQ(Util::SqrDistance({1.f, 2.f, 3.f}, {4.f, 6.f, 3.f}), 25.f);
    EXPECT_FLOAT_EQ(Util::SqrDistance({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}), 4.f);
    // The path starts at the second argument, here the origin: 3 to the first point plus 4 to the
    // next makes 7. With no points the length is 0, wherever the start lies.
    EXPECT_FLOAT_EQ(Util::Vector3ListDistance({{3.f, 0.f, 0.f}, {3.f, 4.f, 0.f}}, {}), 7.f);
    EXPECT_FLOAT_EQ(Util::Vector3ListDistance({}, {1.f, 1.f, 1.f}), 0.f);
    EXPECT_EQ(Util::Vector2ToVector3({2.f, 3.f}), (engine::Vector3{2.f, 3.f, 0.f}));
    // The mask 0b1000 has only bit 3 set, and 35 % 32 = 3 selects the same bit.
    EXPECT_TRUE(Util::IsInLayerMask(3, 0b1000u));
    EXPECT_FALSE(Util::IsInLayerMask(2, 0b1000u));
    EXPECT_TRUE(Util::IsInLayerMask(35, 0b1000u)); // taken modulo 32
}

TEST(UtilObjects, CreateItemMakesAnActiveCopyAtTheParentsOrigin)
{
    engine::World world;
    engine::GameObject* parent = world.CreateGameObject("parent");
    // The parent stands away from the origin so that a local position of zero and the world
    // position give different values below.
    parent->transform().SetPosition({5.f, 5.f, 0.f});
    engine::GameObject* item = world.CreateGameObject("item");
    item->AddComponent<Marker>()->value = 42;
    item->transform().SetLocalPosition({1.f, 2.f, 0.f});
    item->transform().SetLocalScale({3.f, 3.f, 3.f});
    item->SetActive(false);

    Marker* copy = Util::CreateItem<Marker>(item, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->gameObject(), item);
    EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
    EXPECT_EQ(copy->gameObject()->parent(), parent);
    EXPECT_EQ(copy->value, 42);
    // Position and scale are reset, not taken from the item, whose own were (1, 2, 0) and 3.
    EXPECT_EQ(copy->transform().localPosition(), engine::Vector3::zero());
    EXPECT_EQ(copy->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(copy->transform().position(), (engine::Vector3{5.f, 5.f, 0.f}));
    EXPECT_FALSE(item->activeSelf());

    engine::GameObject* child = world.CreateGameObject("child", parent);
    Util::ChangeObjectLayer(parent, 9, false);
    EXPECT_EQ(parent->layer, 9);
    EXPECT_EQ(child->layer, 0);
    // A layer other than the 9 used before, so the child's change can only come from this call.
    Util::ChangeObjectLayer(parent, 8, true);
    EXPECT_EQ(child->layer, 8);
}

// MD5 padding adds one marker byte and eight length bytes, so 56 bytes of text need 65 and spill
// into a second block; 55 is the longest text that fits in one.
TEST(UtilDigest, Md5OfFilesMatchesTheKnownDigests)
{
    EXPECT_EQ(Util::MD5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Util::MD5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Util::MD5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // Longer than one 64-byte block, and a length right at the padding edge.
    EXPECT_EQ(Util::MD5Hex(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    const auto path = TempFile("tessar_util_md5.bin", "abc");
    EXPECT_EQ(Util::GetMD5HashFromFile(path.string()), "900150983cd24fb0d6963f7d28e17f72");
    std::filesystem::remove(path);
    // An unreadable file gives an empty string, which differs from the digest of an empty file, so
    // callers can tell the two apart.
    EXPECT_EQ(Util::GetMD5HashFromFile("/no/such/file"), "");
}

TEST(UtilDates, SecondsSinceYearOneAndTheDayChecks)
{
    StoreAndClock env;
    // 738885 days lie between 1 January of year 1 and this date; times 86400 that gives the
    // expected seconds.
    EXPECT_EQ(Util::DateTime2SecondTime({2024, 1, 1, 0, 0, 0}), 63839664000);
    env.platform.now = {2024, 1, 5, 10, 0, 0};
    // Year, month and day are joined without zero padding: 2024, 1, 5.
    EXPECT_EQ(Util::GetTodayTimeStr(), "202415");
    // The limit counts as reached on the day itself. The other dates check that the year decides
    // before the month and the month before the day: 31 December 2023 has passed, while 1 February
    // 2024 has not, although 1 is less than 5.
    EXPECT_TRUE(Util::DateTimeLimit(2024, 1, 5));
    EXPECT_TRUE(Util::DateTimeLimit(2023, 12, 31));
    EXPECT_FALSE(Util::DateTimeLimit(2024, 1, 6));
    EXPECT_FALSE(Util::DateTimeLimit(2024, 2, 1));
    // Milliseconds round-trip through the machine's zone.
    const engine::LocalDateTime t{2024, 6, 1, 12, 30, 15};
    const auto back = Util::Msec2DateTime(Util::DateTime2Mesc(t));
    EXPECT_EQ(engine::SecondsSinceYear1(back), engine::SecondsSinceYear1(t));
}

TEST(UtilFirstStart, TrueOncePerInstallationAndOncePerDay)
{
    StoreAndClock env;
    // The first call stores the mark that makes the second one false, so these lines depend on
    // their order and on the fresh store.
    EXPECT_TRUE(Util::IsFirstEnterGame());
    EXPECT_FALSE(Util::IsFirstEnterGame());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFirstEnterGame", 0), 1);

    env.platform.now = {2024, 3, 9, 23, 59, 0};
    EXPECT_TRUE(Util::IsTodayFirstEnterGame());
    EXPECT_FALSE(Util::IsTodayFirstEnterGame());
    // 120 seconds after 23:59:00 on the 9th is 00:01:00 on the 10th; the stored value is the day
    // of the month, 10.
    env.platform.Advance(120);
    EXPECT_TRUE(Util::IsTodayFirstEnterGame());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lastEnterDay", 0), 10);
}

TEST(UtilWebPages, OpenThroughThePlatform)
{
    StoreAndClock env;
    Util::OpenOnMarket("com.example.tessar");
    Util::JionQQ();
    // Stops the test here if a page is missing, since the lines below index the list.
    ASSERT_EQ(env.platform.openedUrls.size(), 2u);
    EXPECT_EQ(env.platform.openedUrls[0], Util::marketUrlPrefix + "com.example.tessar");
    EXPECT_EQ(env.platform.openedUrls[1], Util::joinQQUrl);
}

namespace
{

// Draws nothing: fills the picture asked for with a pattern of its coordinates and notes the request.
class PatternCapture : public engine::CameraCapture
{
public:
    PatternCapture() { Install(this); }
    // Uninstalled on destruction, so no later picture request reaches an object that is gone.
    ~PatternCapture() override { Uninstall(this); }
    bool RenderCamera(const engine::Camera& cam, int width, int height, engine::PixelBuffer& out) override
    {
        camera = &cam;
        out.width = width;
        out.height = height;
        out.rgba.clear();
        // Writes four bytes per pixel, row by row from y = 0: x, y, 7 and an alpha of 99.
        // Coordinates above 255 wrap in a byte, so checks should use small ones.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.rgba.insert(out.rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 99});
        return true;
    }
    const engine::Camera* camera = nullptr;
};

// A graphic without a material counts as not grey, which is the state greying is undone to.
bool IsGrey(const engine::Graphic* g)
{
    return g->material && g->material->shader == "UI/Default Grey";
}

} // namespace

TEST(UtilGrey, GreysTheObjectOrItsWholeTreeAndBack)
{
    engine::World world;
    engine::GameObject* button = world.CreateGameObject("button");
    auto* image = button->AddComponent<engine::Image>();
    auto* label = button->AddComponent<engine::Text>("Buy");
    engine::GameObject* icon = world.CreateGameObject("icon", button);
    auto* iconImage = icon->AddComponent<engine::Image>();
    // The icon is inactive and the price lies below it, so reaching the price means walking
    // through an inactive object two levels down.
    icon->SetActive(false);
    auto* price = world.CreateGameObject("price", icon)->AddComponent<engine::Text>("10");

    Util::SetGrey(button, true);
    EXPECT_TRUE(IsGrey(image));
    EXPECT_TRUE(IsGrey(label));
    EXPECT_FALSE(IsGrey(iconImage)) << "only the object's own graphics";
    Util::SetGreyWithChildren(button, true);
    for (const engine::Graphic* g : std::initializer_list<const engine::Graphic*>{image, label, iconImage, price})
        EXPECT_TRUE(IsGrey(g)) << "inactive descendants included";
    // Undoes only the button's own graphics; the price stays grey until the whole tree is
    // restored.
    Util::SetGrey(button, false);
    EXPECT_EQ(image->material, nullptr);
    EXPECT_EQ(label->material, nullptr);
    EXPECT_TRUE(IsGrey(price));
    Util::SetGreyWithChildren(button, false);
    EXPECT_EQ(iconImage->material, nullptr);
    EXPECT_EQ(price->material, nullptr);
    // A null object must simply be ignored: reaching the end of the test is the check.
    Util::SetGrey(nullptr, true);
    Util::SetGreyWithChildren(nullptr, true);
}

TEST(UtilPictures, CameraViewIsAnRgbPictureOfHalfTheScreen)
{
    engine::World world;
    // Odd sizes show the rounding: 1081 / 2 gives 540 and 1921 / 2 gives 960.
    world.screenWidth = 1081;
    world.screenHeight = 1921;
    auto* cam = world.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    EXPECT_EQ(Util::GetCamViewTex(cam), nullptr) << "nothing draws headless";
    PatternCapture capture;
    EXPECT_EQ(Util::GetCamViewTex(nullptr), nullptr);
    const auto tex = Util::GetCamViewTex(cam);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(capture.camera, cam);
    EXPECT_EQ(tex->width, 540);
    EXPECT_EQ(tex->height, 960);
    EXPECT_EQ(tex->format, engine::TextureFormat::RGB24);
    ASSERT_TRUE(tex->valid());
    // Three bytes per pixel: (5 * 540 + 3) * 3 = 8109. Finding x = 3, y = 5 there also shows that
    // the rows keep their order.
    const size_t at = (static_cast<size_t>(5) * 540 + 3) * 3; // row 5, column 3
    EXPECT_EQ((std::vector<uint8_t>(tex->pixels.begin() + at, tex->pixels.begin() + at + 3)),
              (std::vector<uint8_t>{3, 5, 7}))
        << "alpha dropped";
}

TEST(UtilPictures, SaveTexToPngWritesThePictureOverAnyEarlierFile)
{
    // The earlier file is far longer than the new picture, so a write that did not truncate it
    // would leave old bytes behind.
    const auto path = TempFile("tessar_util_tex.png", std::string(5000, 'x'));
    engine::Texture2D tex(4, 3);
    // Gives neighbouring bytes different values, wrapping past 255, so swapped channels or rows
    // would show up in the comparison.
    for (size_t i = 0; i < tex.pixels.size(); ++i)
        tex.pixels[i] = static_cast<uint8_t>(i * 9);
    Util::SaveTexToPng(&tex, path.string());
    const pngtest::Decoded d = pngtest::DecodeFile(path.string());
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.width, 4);
    EXPECT_EQ(d.height, 3);
    EXPECT_EQ(d.channels, 3);
    EXPECT_EQ(d.pixels, tex.pixels);
    std::filesystem::remove(path);

    // The file was removed just above, so a call without a picture would be noticed if it created
    // one.
    Util::SaveTexToPng(nullptr, path.string());
    Util::SaveTexToPng(&tex, "");
    EXPECT_FALSE(std::filesystem::exists(path));
}
