/*
 * Checks the localization component from its static parser and name tables up to a full start
 * inside a World. Texts travel from the languages list, one name and raw text per file, through
 * SetLanguage, which parses the file chosen, into the dictionary that GetString and
 * GetFormatString read. InitSystemLanguage picks the language from the name stored under
 * "systemLanguage" or from the deviceLanguage callback, so both must be in place before it runs.
 * PlayerPrefs is shared static state: the fixture attaches its own store before a test body and
 * detaches it afterwards. The last test reads real files from a temporary folder instead of
 * filling the list by hand.
 */
#include "toolkit/Util/Localization.h"

#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h> // getpid: a private folder per test process
#include <vector>

namespace
{

// LanguageName has no name for this value, so the names table expects its number, "14", as the
// stored name.
constexpr SystemLanguage kFrench = static_cast<SystemLanguage>(14); // a device language without texts

// Each language file says which file it is under "who", so a test can tell which one is loaded.
std::vector<LanguageFile> SmallFiles()
{
    // The order matters: later tests edit languages[1] as the English file and erase the first
    // element as the Chinese one. "onlyZh" and "greet" each exist in a single file, which lets a
    // test see whether texts of an earlier language are still there.
    return {
        {"Chinese", "who=zh\nhello=你好\nonlyZh=只有中文\n"},
        {"English", "who=en\nhello=Hello\ngreet=Hello, {0}!\n"},
        {"ChineseT", "who=zht\nhello=你好（繁）\n"},
    };
}

// Every test gets an empty in-memory store, so stored language choices never leak between tests.
class LocalizationTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so the store member starts out empty;
    // PlayerPrefs is merely pointed at it.
    void SetUp() override { engine::PlayerPrefs::SetStore(&store); }
    // Runs before the fixture and its store are destroyed. Without it the static pointer would
    // outlive the store it points to.
    void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

    // Fills in the files but chooses no language; a test calls SetLanguage or InitSystemLanguage
    // before it expects any text.
    Localization MakeWithSmallFiles()
    {
        Localization loc;
        loc.languages = SmallFiles();
        return loc;
    }

    engine::MemoryPrefsStore store;
};

} // namespace

TEST(LocalizationParser, ReadsEntriesAsTheFileFormatSays)
{
    struct Case
    {
        const char* name;
        std::string text;
        // A vector of pairs rather than a map, so the comparison also covers the order of the
        // entries and repeated keys, which a map would hide.
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // Mind the two levels of escaping: "\\n" here is a backslash and an n in the file, while "\n"
    // is a real line feed that ends the entry. For "k=x\\\\ny" the parser sees x, two backslashes,
    // n, y; the second backslash and the n become a line break and the first backslash stays.
    const std::vector<Case> cases = {
        {"spaces around key and value are trimmed, backslash-n breaks the line",
         "title = Hello\\nWorld \n",
         {{"title", "Hello\nWorld"}}},
        {"only the first equals sign splits", "a=b=c", {{"a", "b=c"}}},
        {"lines without an equals sign are skipped", "# heading\n\n   \nplain words\nk=v\n", {{"k", "v"}}},
        {"CR LF line ends leave no carriage return", "one=1\r\ntwo=2\r\n", {{"one", "1"}, {"two", "2"}}},
        {"a lone carriage return does not end a line", "a=1\rb=2", {{"a", "1\rb=2"}}},
        {"several line breaks, and no other escape", "k=a\\n\\nb\\tc", {{"k", "a\n\nb\\tc"}}},
        {"a backslash before the pair stays", "k=x\\\\ny", {{"k", "x\\\ny"}}},
        {"empty value and empty key are entries", "k=\n=v", {{"k", ""}, {"", "v"}}},
        {"a leading byte-order mark is dropped", "\xEF\xBB\xBFkey=value", {{"key", "value"}}},
        {"the last line needs no line feed", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"repeated keys are all reported, in file order", "k=1\nk=2", {{"k", "1"}, {"k", "2"}}},
        {"rich text markup keeps its equals sign",
         "t=<color=#FF0000>red</color>",
         {{"t", "<color=#FF0000>red</color>"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Localization::ParseLanguageText(c.text), c.expected) << c.name;
}

// An unknown key, the empty one included, reads as an empty string here. GetFormatString differs:
// it falls back to the key itself.
TEST_F(LocalizationTest, GetStringGivesTheTextOrEmptyForAMissingKey)
{
    Localization loc = MakeWithSmallFiles();
    loc.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(loc.GetString("hello"), "Hello");
    EXPECT_EQ(loc.GetString("nope"), "");
    EXPECT_EQ(loc.GetString(""), "");
}

TEST_F(LocalizationTest, GetFormatStringFillsCompositePlaceholders)
{
    Localization loc;
    // The literals join into one file text, so each entry needs its own line feed; without it the
    // next key would become part of the value before it.
    loc.languages = {{"English", "greet=Hello, {0}!\n"
                                 "swap={1}-{0}-{1}\n"
                                 "braces={{{0}}} and {{x}}\n"
                                 "mixed={0} has {1} gold and {2} power\n"
                                 "secs=for {0} s\n"
                                 "plain=no placeholders\n"}};
    loc.SetLanguage(SystemLanguage::English);

    EXPECT_EQ(loc.GetFormatString("greet", "Ann"), "Hello, Ann!");
    EXPECT_EQ(loc.GetFormatString("greet", std::string("Bo")), "Hello, Bo!");
    // Placeholders are indexes from 0, free to repeat and to come in any order: {1}-{0}-{1} with
    // "a", "b" reads b, a, b.
    EXPECT_EQ(loc.GetFormatString("swap", "a", "b"), "b-a-b");
    // In {{{0}}} the outer doubled braces each give one literal brace and the inner {0} is the
    // placeholder, so 7 becomes {7}. {{x}} is plain text and prints {x}.
    EXPECT_EQ(loc.GetFormatString("braces", 7), "{7} and {x}");
    // C strings, integers and std::string can be mixed in one call.
    EXPECT_EQ(loc.GetFormatString("mixed", "Cy", 12, std::string("1.5K")), "Cy has 12 gold and 1.5K power");
    // Durations are floats: whole seconds print without a fraction, as the texts expect.
    EXPECT_EQ(loc.GetFormatString("secs", 3.f), "for 3 s");
    EXPECT_EQ(loc.GetFormatString("secs", 2.5f), "for 2.5 s");
    // Unused arguments are allowed (the laser prestige text shows only the first of the values it could take).
    EXPECT_EQ(loc.GetFormatString("greet", "Di", 99), "Hello, Di!");
    EXPECT_EQ(loc.GetFormatString("plain"), "no placeholders");

    // The list form serves callers whose arguments are gathered at run time. Position in the list
    // is the placeholder index, so {1}-{0}-{1} gives y-x-y, by the same rules as the variadic
    // call.
    Localization::FormatArgs runtimeArgs;
    runtimeArgs.push_back(std::string("x"));
    runtimeArgs.push_back(std::string("y"));
    EXPECT_EQ(loc.GetFormatStringArgs("swap", runtimeArgs), "y-x-y");
}

// A key without an entry is itself used as the format and still gets its arguments: "Level {0}"
// with 5 becomes "Level 5". With no placeholders the key comes back unchanged.
TEST_F(LocalizationTest, GetFormatStringUsesAMissingKeyAsTheFormat)
{
    Localization loc = MakeWithSmallFiles();
    loc.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(loc.GetFormatString("Level {0}", 5), "Level 5");
    EXPECT_EQ(loc.GetFormatString("missingKey"), "missingKey");
}

TEST_F(LocalizationTest, MalformedFormatGivesTheKeyInsteadOfFailing)
{
    struct Case
    {
        const char* value;
        const char* why;
    };
    // Each value is formatted with exactly one argument, so index 0 is the only valid one and {1}
    // fails although its syntax is correct.
    const std::vector<Case> cases = {
        {"open {0", "unclosed placeholder"},
        {"close } alone", "single closing brace"},
        {"{ 0}", "space inside the braces"},
        {"{x}", "named placeholder"},
        {"{1}", "placeholder beyond the one argument"},
        {"{0:Q}", "unknown format option"},
        {"{", "only an opening brace"},
    };
    for (const Case& c : cases)
    {
        // A new object per case, because SetLanguage does not parse again when the language is
        // already current; on a shared object the first bad text would stay loaded for every later
        // case.
        Localization loc;
        loc.languages = {{"English", std::string("bad=") + c.value}};
        loc.SetLanguage(SystemLanguage::English);
        EXPECT_EQ(loc.GetFormatString("bad", 1), "bad") << c.why;
    }
    Localization loc = MakeWithSmallFiles();
    loc.SetLanguage(SystemLanguage::English);
    // The entry exists and is well formed, yet {0} has nothing to take. The result is the key
    // "greet", not the raw text "Hello, {0}!".
    EXPECT_EQ(loc.GetFormatString("greet"), "greet") << "a placeholder with no argument at all";
    // Here the key is the format as well as the fallback, so the broken text comes back as it was
    // written.
    EXPECT_EQ(loc.GetFormatString("broken {0"), "broken {0") << "a missing key that is itself malformed";
}

TEST_F(LocalizationTest, WidthsAndPrecisionsAreCappedSoATextCannotAskForGigabytes)
{
    struct Case
    {
        const char* value;
        std::string shown; // empty: refused, the key is shown
    };
    // One short of the limit, leaving room for the one-character argument: right-aligning "x" at
    // the full width gives these spaces and then the x. The limit itself is allowed, as {0:>1000}
    // is shown and {0:^1001} is refused.
    const std::string cap(Localization::kMaxFormatWidth - 1, ' ');
    // The arguments are "x", 2.5 and 2000000000 for indexes 0, 1 and 2. A width of twenty nines
    // does not fit 64 bits, so reading the number must survive overflow too. In the row with two
    // placeholders, "x" is padded to five characters on the right, and 2.5 with three decimals is
    // 2.500, filled with zeros to eight characters: 0002.500.
    const std::vector<Case> cases = {
        {"{0:>2000000000}", ""},
        {"{0:<100000000}", ""},
        {"{0:^1001}", ""},
        {"{0:*>99999999999999999999}", ""},
        {"{0:.2000000000}", ""},
        {"{1:.2000000000f}", ""},
        {"{0:>{2}}", ""}, // the width from an argument: 2000000000 here
        {"{0:.{2}}", ""},
        {"{0:>1000}", cap + "x"},
        {"{0:5}|{1:08.3f}", "x    |0002.500"},
        {"{{0:>2000000000}} {0}", "{0:>2000000000} x"}, // braces written double are text
    };
    for (const Case& c : cases)
    {
        Localization loc;
        loc.languages = {{"English", std::string("wide=") + c.value}};
        loc.SetLanguage(SystemLanguage::English);
        // All three arguments are passed for every row, so a refusal comes from the width or
        // precision and not from a missing argument.
        const std::string out = loc.GetFormatString("wide", "x", 2.5, 2000000000);
        EXPECT_EQ(out, c.shown.empty() ? std::string("wide") : c.shown) << c.value;
    }
}

// A stored name that is not empty wins over the device language, and the choice made from the
// device is written back for the next start.
TEST_F(LocalizationTest, StartUpChoiceFollowsStoredNameOrDeviceLanguage)
{
    struct Case
    {
        const char* stored; // nullptr: nothing stored
        SystemLanguage device;
        SystemLanguage expectedLanguage;
        const char* expectedWho; // "" when nothing is loaded
        const char* expectedStored;
    };
    // With nothing stored, or an empty name, the device decides: ChineseSimplified becomes
    // Chinese, and a language without texts becomes English. A stored name that is not one of the
    // three supported ones gives Unknown, loads nothing and stays stored as it was. The match is
    // exact, so "chinese" in lower case is not Chinese.
    const std::vector<Case> cases = {
        {nullptr, SystemLanguage::ChineseSimplified, SystemLanguage::Chinese, "zh", "Chinese"},
        {nullptr, SystemLanguage::Chinese, SystemLanguage::Chinese, "zh", "Chinese"},
        {nullptr, SystemLanguage::ChineseTraditional, SystemLanguage::ChineseTraditional, "zht", "ChineseTraditional"},
        {nullptr, SystemLanguage::English, SystemLanguage::English, "en", "English"},
        {nullptr, kFrench, SystemLanguage::English, "en", "English"},
        {nullptr, SystemLanguage::Japanese, SystemLanguage::English, "en", "English"},
        {nullptr, SystemLanguage::Unknown, SystemLanguage::English, "en", "English"},
        {"", SystemLanguage::ChineseSimplified, SystemLanguage::Chinese, "zh", "Chinese"},
        {"English", SystemLanguage::ChineseSimplified, SystemLanguage::English, "en", "English"},
        {"Chinese", SystemLanguage::English, SystemLanguage::Chinese, "zh", "Chinese"},
        {"ChineseTraditional", SystemLanguage::English, SystemLanguage::ChineseTraditional, "zht",
         "ChineseTraditional"},
        {"Japanese", SystemLanguage::English, SystemLanguage::Unknown, "", "Japanese"},
        {"ChineseSimplified", SystemLanguage::English, SystemLanguage::Unknown, "", "ChineseSimplified"},
        {"chinese", SystemLanguage::Chinese, SystemLanguage::Unknown, "", "chinese"},
    };
    for (const Case& c : cases)
    {
        // The rows share the fixture's store and InitSystemLanguage writes to it. Without this,
        // the "Chinese" stored by the first row would decide the rows after it that store nothing.
        store.DeleteAll();
        if (c.stored != nullptr)
            engine::PlayerPrefs::SetString("systemLanguage", c.stored);
        Localization loc = MakeWithSmallFiles();
        // Must be set before InitSystemLanguage, which asks it for the device language. Capturing
        // the row by reference is fine because the callback is used within this loop pass.
        loc.deviceLanguage = [&c] { return c.device; };
        loc.InitSystemLanguage();
        const std::string label = std::string("stored ") + (c.stored ? c.stored : "(none)") + ", device " +
                                  Localization::LanguageName(c.device);
        EXPECT_EQ(loc.curLanguage, c.expectedLanguage) << label;
        EXPECT_EQ(loc.GetString("who"), c.expectedWho) << label;
        // The default "(none)" tells a key that was never written apart from one that holds an
        // empty string.
        EXPECT_EQ(engine::PlayerPrefs::GetString("systemLanguage", "(none)"), c.expectedStored) << label;
    }
}

TEST_F(LocalizationTest, WithoutADeviceLanguageServiceStartsInEnglish)
{
    // deviceLanguage stays unset, and the start must cope with an empty callback: it ends in the
    // same state as for an Unknown device, English chosen and stored.
    Localization loc = MakeWithSmallFiles();
    loc.InitSystemLanguage();
    EXPECT_EQ(loc.curLanguage, SystemLanguage::English);
    EXPECT_EQ(engine::PlayerPrefs::GetString("systemLanguage"), "English");
}

TEST_F(LocalizationTest, SetLanguageReplacesTheTextsAndSkipsAReloadOfTheCurrentOne)
{
    Localization loc = MakeWithSmallFiles();
    loc.SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(loc.GetString("onlyZh"), "只有中文");

    loc.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(loc.GetString("who"), "en");
    EXPECT_EQ(loc.GetString("onlyZh"), "") << "switching empties the previous dictionary";

    // An edited file is not picked up by choosing the current language again...
    loc.languages[1].text = "who=en2\n";
    loc.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(loc.GetString("who"), "en");
    // ...only by an actual switch.
    loc.SetLanguage(SystemLanguage::ChineseTraditional);
    // The detour through another language makes English no longer current, so this call parses the
    // edited text again.
    loc.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(loc.GetString("who"), "en2");
}

// curLanguage moves on even when no file is found, so it can name a language other than the one
// whose texts are loaded. Keeping the old texts means the player sees another language rather than
// blanks.
TEST_F(LocalizationTest, LanguageWithoutAFileKeepsThePreviousTexts)
{
    Localization loc = MakeWithSmallFiles();
    loc.SetLanguage(SystemLanguage::ChineseTraditional);
    loc.SetLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(loc.curLanguage, SystemLanguage::Japanese);
    EXPECT_EQ(loc.GetString("who"), "zht");

    loc.languages.erase(loc.languages.begin()); // the Chinese file goes missing
    loc.SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(loc.curLanguage, SystemLanguage::Chinese);
    EXPECT_EQ(loc.GetString("who"), "zht");
}

// Two opposite rules: the search through the files stops at the first matching name, but inside
// one file the last value of a key counts. The parser reports both k=1 and k=2, and filling the
// dictionary in file order leaves "2".
TEST_F(LocalizationTest, FirstFileOfTheNameWinsAndLaterRepeatedKeysOverride)
{
    Localization loc;
    loc.languages = {{"English", "who=first\nk=1\nk=2\n"}, {"English", "who=second\n"}};
    loc.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(loc.GetString("who"), "first");
    EXPECT_EQ(loc.GetString("k"), "2");
}

// Only the stored name changes; the running object keeps its language and texts until a later
// InitSystemLanguage reads the name.
TEST_F(LocalizationTest, UpdateSystemLanguageStoresTheNameWithoutLoading)
{
    Localization loc = MakeWithSmallFiles();
    loc.SetLanguage(SystemLanguage::English);
    loc.UpdateSystemLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(engine::PlayerPrefs::GetString("systemLanguage"), "ChineseTraditional");
    EXPECT_EQ(loc.curLanguage, SystemLanguage::English);
    EXPECT_EQ(loc.GetString("who"), "en");

    // The stored pick is what the next start loads.
    Localization next = MakeWithSmallFiles();
    // The device says English on purpose, so "zht" can only come from the stored name.
    next.deviceLanguage = [] { return SystemLanguage::English; };
    next.InitSystemLanguage();
    EXPECT_EQ(next.GetString("who"), "zht");
}

// The three names serve different uses and must not be mixed: traditional Chinese is looked up as
// the file "ChineseT" but stored as "ChineseTraditional". An empty file name means the language
// has no texts. ChineseSimplified has none under its own value; the start maps it to Chinese
// first.
TEST(LocalizationNames, FileShowAndStoredNamesPerLanguage)
{
    struct Case
    {
        SystemLanguage language;
        const char* fileName;
        const char* showName;
        const char* storedName;
    };
    const std::vector<Case> cases = {
        {SystemLanguage::Chinese, "Chinese", "简体中文", "Chinese"},
        {SystemLanguage::English, "English", "English", "English"},
        {SystemLanguage::ChineseTraditional, "ChineseT", "繁體中文", "ChineseTraditional"},
        {SystemLanguage::Japanese, "", "日本語", "Japanese"},
        {SystemLanguage::Korean, "", "한국어", "Korean"},
        {SystemLanguage::ChineseSimplified, "", "......", "ChineseSimplified"},
        {SystemLanguage::Unknown, "", "......", "Unknown"},
        {kFrench, "", "......", "14"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Localization::GetLanguageFileName(c.language), c.fileName) << c.storedName;
        EXPECT_EQ(Localization::GetLanguageShowName(c.language), c.showName) << c.storedName;
        EXPECT_EQ(Localization::LanguageName(c.language), c.storedName) << c.storedName;
    }
}

TEST_F(LocalizationTest, AwakeReadsTheFilesFromTheAssetsFolderAndChoosesTheLanguage)
{
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / ("tessar_loc_test_" + std::to_string(::getpid()));
    // Creates the folder and its "lang" subfolder in one call; the loader is given the parent and
    // looks for lang/<name>.txt below it.
    fs::create_directories(assets / "lang");
    for (const LanguageFile& f : SmallFiles())
        std::ofstream(assets / "lang" / (f.name + ".txt"), std::ios::binary) << f.text;
    // CR LF and a byte-order mark, as an editor on another system may save it.
    std::ofstream(assets / "lang" / "ChineseT.txt", std::ios::binary) << "\xEF\xBB\xBFwho=zht\r\nhello=你好\r\n";

    {
        engine::World world;
        // Fields set between BeginLoad and EndLoad are in place when the component wakes. The
        // checks below find files read and a language chosen without the test calling either step
        // itself.
        world.BeginLoad();
        auto* loc = world.CreateGameObject("Localization")->AddComponent<Localization>();
        loc->resourcesDir = assets.string();
        loc->deviceLanguage = [] { return SystemLanguage::ChineseTraditional; };
        world.EndLoad();

        EXPECT_EQ(Localization::Instance(), loc);
        // An ASSERT, since the next lines index the list and would read past its end if files were
        // missing.
        ASSERT_EQ(loc->languages.size(), 3u);
        EXPECT_EQ(loc->languages[0].name, "Chinese");
        EXPECT_EQ(loc->languages[2].name, "ChineseT");
        EXPECT_EQ(loc->curLanguage, SystemLanguage::ChineseTraditional);
        // Also shows that the byte-order mark and CR LF are handled on the way from disk: a kept
        // mark would change the first key, and a kept carriage return would give "zht\r".
        EXPECT_EQ(loc->GetString("who"), "zht");
        EXPECT_EQ(engine::PlayerPrefs::GetString("systemLanguage"), "ChineseTraditional");
    }

    // A folder without some files loads the rest; the missing language then keeps the texts already shown.
    fs::remove(assets / "lang" / "English.txt");
    Localization partial;
    // The return value counts the files actually loaded, here Chinese and ChineseT.
    EXPECT_EQ(partial.LoadLanguageFiles(assets.string()), 2);
    partial.SetLanguage(SystemLanguage::Chinese);
    partial.SetLanguage(SystemLanguage::English);
    EXPECT_EQ(partial.GetString("who"), "zh");

    fs::remove_all(assets);
}
