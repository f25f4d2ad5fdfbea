// The shipped language files against the table of keys the game asks for.
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/LocalizationKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// The environment variable wins when it is set and not empty: /work/src gives /work/src/assets. An
// empty value counts as unset and falls back to the default folder.
std::string AssetsDir()
{
    if (const char* src = std::getenv("TESSAR_SOURCE_DIR"); src != nullptr && *src != '\0')
        return std::string(src) + "/assets";
    return Localization::DefaultResourcesDir();
}

// Loads the files once and shares them between the tests. The list is copied out of the temporary
// component and keeps the loading order, which other tests rely on when they use the indices 0, 1
// and 2. If nothing was found it is empty, and the loops over it then check nothing.
const std::vector<LanguageFile>& Files()
{
    static const std::vector<LanguageFile> files = [] {
        Localization loc;
        loc.LoadLanguageFiles(AssetsDir());
        return loc.languages;
    }();
    return files;
}

// A repeated key keeps its last text, so duplicates cannot be seen in this map.
std::map<std::string, std::string> Texts(const LanguageFile& f)
{
    std::map<std::string, std::string> texts;
    for (auto& [key, value] : Localization::ParseLanguageText(f.text))
        texts[key] = value;
    return texts;
}

// What a composite format holds: the argument indices it uses, whether it holds any brace at all, and whether
// every brace is part of a doubled brace or of a plain {n} placeholder.
struct Placeholders
{
    std::set<int> indices;
    bool anyBrace = false;
    bool wellFormed = true;
};

// Reads from left to right. "{0} of {{1}}" gives the index 0 alone, because the doubled braces
// around the 1 are literal, and counts as well formed. "{0:N2}" is not well formed, since only
// digits may stand between the braces.
Placeholders Scan(std::string_view s)
{
    Placeholders p;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const char c = s[i];
        if (c != '{' && c != '}')
            continue;
        p.anyBrace = true;
        // Tested before anything else, so "{{0}}" is literal text and not a placeholder.
        if (i + 1 < s.size() && s[i + 1] == c)
        {
            ++i; // doubled brace: a literal one
            continue;
        }
        if (c == '}')
        {
            p.wellFormed = false;
            continue;
        }
        size_t j = i + 1;
        int index = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            index = index * 10 + (s[j++] - '0');
        // Rejects a brace without digits as in "{}", a text that ends too early as in "{1", and
        // anything but a closing brace after the digits. Scanning goes on behind the opening
        // brace, so later placeholders are still collected.
        if (j == i + 1 || j >= s.size() || s[j] != '}')
        {
            p.wellFormed = false;
            continue;
        }
        p.indices.insert(index);
        // Moves onto the closing brace, which the loop's own step then passes; otherwise it would
        // be taken for a stray one.
        i = j;
    }
    return p;
}

bool ValidUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();)
    {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xE4 shifted right by four is 0xE, so
        // three bytes. A continuation byte in this place matches no pattern and yields 0.
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // Also catches a character cut off at the end, which keeps the loop below within the text.
        if (len == 0 || i + len > s.size())
            return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
                return false;
        i += len;
    }
    return true;
}

// Searches bytes, which is enough in valid UTF-8: a lead byte never looks like a continuation
// byte, so a match cannot start in the middle of a character. found is written only on a hit.
bool HasAnyOf(std::string_view text, std::string_view utf8Chars, std::string* found)
{
    for (size_t i = 0; i < utf8Chars.size(); i += 3) // all listed characters are three-byte CJK ideographs
    {
        const std::string_view ch = utf8Chars.substr(i, 3);
        if (text.find(ch) != std::string_view::npos)
        {
            *found = std::string(ch);
            return true;
        }
    }
    return false;
}

bool HasCjk(std::string_view s)
{
    // Ideographs and CJK punctuation are all three bytes starting with E3..E9 in UTF-8.
    for (char c : s)
    {
        // char may be signed, and a negative value would never reach 0xE3. Continuation bytes end
        // at 0xBF, so in valid UTF-8 a byte in this range is a lead byte.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xE3 && b <= 0xE9)
            return true;
    }
    return false;
}

bool HasLatinLetter(std::string_view s)
{
    // Placeholders and line breaks are not words to translate.
    std::string words;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '{')
        {
            // Stops on the closing brace, which the loop's step then skips. "{0}/{1}" leaves just
            // "/", so it has no word to translate.
            while (i < s.size() && s[i] != '}')
                ++i;
            continue;
        }
        words += s[i];
    }
    for (char c : words)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    return false;
}

} // namespace

TEST(LocalizationKeysTable, KeysAreUniqueAndArgumentCountsPlausible)
{
    std::set<std::string_view> seen;
    for (const LocalizationKey& k : LocalizationKeys::kAll)
    {
        EXPECT_FALSE(k.key.empty());
        EXPECT_TRUE(seen.insert(k.key).second) << "listed twice: " << k.key;
        EXPECT_GE(k.argCount, 0) << k.key;
        EXPECT_LE(k.argCount, 6) << k.key; // the offline tip passes the most
    }
}

TEST(LocalizationFiles, TheThreeLanguageFilesAreReadInLookupOrder)
{
    // Must stop the test on failure, as the next lines index all three entries.
    ASSERT_EQ(Files().size(), 3u) << "assets folder: " << AssetsDir();
    EXPECT_EQ(Files()[0].name, "Chinese");
    EXPECT_EQ(Files()[1].name, "English");
    EXPECT_EQ(Files()[2].name, "ChineseT");
    for (const LanguageFile& f : Files())
        EXPECT_TRUE(ValidUtf8(f.text)) << f.name;
}

TEST(LocalizationFiles, EachKeyOccursOncePerFile)
{
    for (const LanguageFile& f : Files())
    {
        std::map<std::string, int> count;
        // Counts the parsed entries directly, because the map from Texts would already have merged
        // the duplicates.
        for (const auto& entry : Localization::ParseLanguageText(f.text))
            ++count[entry.first];
        for (const auto& [key, n] : count)
            EXPECT_EQ(n, 1) << f.name << ": " << key;
    }
}

TEST(LocalizationFiles, AllFilesHoldTheSameKeys)
{
    ASSERT_FALSE(Files().empty());
    // English serves as the reference. Comparing in both directions finds a key that is missing
    // from a file as well as one that only that file has.
    const auto reference = Texts(Files()[1]);
    for (const LanguageFile& f : Files())
    {
        const auto texts = Texts(f);
        for (const auto& [key, value] : reference)
            EXPECT_TRUE(texts.count(key)) << f.name << " lacks " << key;
        for (const auto& [key, value] : texts)
            EXPECT_TRUE(reference.count(key)) << f.name << " has " << key << ", English has not";
    }
}

TEST(LocalizationFiles, HoldExactlyTheKeysTheGameAsksForWithNonEmptyTexts)
{
    std::set<std::string> table;
    for (const LocalizationKey& k : LocalizationKeys::kAll)
        table.insert(std::string(k.key));
    for (const LanguageFile& f : Files())
    {
        const auto texts = Texts(f);
        for (const std::string& key : table)
        {
            auto it = texts.find(key);
            // Ends the test when the key is missing, since the iterator is dereferenced on the
            // next line.
            ASSERT_NE(it, texts.end()) << f.name << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << f.name << ": " << key;
        }
        // A text no code asks for is most likely a misspelt key.
        for (const auto& [key, value] : texts)
            EXPECT_TRUE(table.count(key)) << f.name << ": " << key << " is asked for by no code";
    }
}

TEST(LocalizationFiles, PlaceholdersMatchTheArgumentsTheCallerPasses)
{
    for (const LanguageFile& f : Files())
    {
        const auto texts = Texts(f);
        Localization loc;
        // The file under test becomes the only language, so whatever is formatted below comes from
        // its text.
        loc.languages = {f};
        loc.languages[0].name = "English"; // any name with a file: this test only needs it loaded
        loc.SetLanguage(SystemLanguage::English);
        for (const LocalizationKey& k : LocalizationKeys::kAll)
        {
            auto it = texts.find(std::string(k.key));
            if (it == texts.end())
                continue; // reported by the key tests
            const std::string where = f.name + ": " + std::string(k.key) + " = " + it->second;
            const Placeholders p = Scan(it->second);
            if (k.argCount == 0)
            {
                // Shown as it stands: a brace here would be a placeholder nobody fills.
                EXPECT_FALSE(p.anyBrace) << where;
                continue;
            }
            EXPECT_TRUE(p.wellFormed) << where;
            // The indices must be exactly 0 to argCount - 1. With two arguments, a text that uses
            // {0} twice and never {1} yields {0} and fails, while repeating an index that is
            // wanted does no harm.
            std::set<int> expected;
            Localization::FormatArgs args;
            for (int i = 0; i < k.argCount; ++i)
            {
                expected.insert(i);
                // Each argument gets its own marker, so finding it in the output shows that this
                // very argument was put in.
                args.push_back("<arg" + std::to_string(i) + ">");
            }
            EXPECT_EQ(p.indices, expected) << where;

            const std::string out = loc.GetFormatStringArgs(k.key, args);
            EXPECT_NE(out, k.key) << where << " does not format";
            for (int i = 0; i < k.argCount; ++i)
                EXPECT_NE(out.find("<arg" + std::to_string(i) + ">"), std::string::npos) << where;
        }
    }
}

TEST(LocalizationFiles, ChineseFilesAreTranslatedInTheirOwnScript)
{
    ASSERT_EQ(Files().size(), 3u);
    const auto english = Texts(Files()[1]);
    // Characters that exist only in the other script (the pairs 个/個, 这/這, 砖/磚 ... as used in these texts).
    constexpr std::string_view kSimplifiedOnly = "与个么乐习买亿从会伤关农冻击剧动励协双发变后启围场块墙复头奖"
                                                 "学对币开弹强恶战户护拥换据数时机条来欢毁没溅滚炮点现疯盗砖础"
                                                 "确离种稳笔级线结绪续脑获观视让议设请财败购费赚转轮轰达过还这"
                                                 "进选邻释里钟钢钱铁锁长间隐须领频颗额鱼鸡黄龙";
    constexpr std::string_view kTraditionalOnly = "並來個傷億凍則劇動勵協啟圍場塊學對幣強彈後從復惡戰換擁擊敗數"
                                                  "時會條樂機歡毀沒滾漿濺牆獎獲現瘋發盜砲確磚礎種穩筆範級組結緒"
                                                  "線續習腦與衝裡觀設請議護變讓財買費資賺購輪轉轟農這進過達選還"
                                                  "鄰釋鋼錢鎖鐘鐵長開間關隱雙雞離雷電須領頭顆額魚麼黃點龍";
    // Refers to the shared list from Files, which lives until the program ends.
    struct Case
    {
        const LanguageFile& file;
        std::string_view foreignScript;
    };
    // The Chinese file is searched for characters of the traditional script and the ChineseT file
    // for those of the simplified one.
    const Case cases[] = {{Files()[0], kTraditionalOnly}, {Files()[2], kSimplifiedOnly}};
    for (const Case& c : cases)
    {
        for (const auto& [key, value] : Texts(c.file))
        {
            std::string found;
            EXPECT_FALSE(HasAnyOf(value, c.foreignScript, &found)) << c.file.name << ": " << key << " has " << found;
            auto en = english.find(key);
            // Ideographs are demanded only where the English text has words; a text made of
            // numbers and placeholders may be the same in all languages.
            if (en != english.end() && HasLatinLetter(en->second))
            {
                EXPECT_TRUE(HasCjk(value)) << c.file.name << ": " << key << " looks untranslated: " << value;
            }
        }
    }
}

TEST(LocalizationFiles, EveryLanguageLoadsCompletelyThroughTheComponent)
{
    Localization loc;
    ASSERT_EQ(loc.LoadLanguageFiles(AssetsDir()), 3);
    constexpr size_t kKeyCount = std::size(LocalizationKeys::kAll);
    for (SystemLanguage language :
         {SystemLanguage::Chinese, SystemLanguage::English, SystemLanguage::ChineseTraditional})
    {
        // One component goes through the languages in turn, so each switch has to leave a full
        // dictionary behind, with as many entries as the key table.
        loc.SetLanguage(language);
        EXPECT_EQ(loc.curLanguageDic.size(), kKeyCount) << Localization::LanguageName(language);
        // The boss half-damage text receives the ball names already joined.
        EXPECT_NE(loc.GetFormatString("bsd_HalfDamage", "X,Y").find("X,Y"), std::string::npos);
        EXPECT_NE(loc.GetString("claimIntroContent").find('\n'), std::string::npos)
            << "the long prestige help is written on several lines";
    }
}
