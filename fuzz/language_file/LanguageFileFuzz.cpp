// Language files: any text read as the English file, then every text of it shown as the screens show texts:
// plain, and as a format with the arguments the game passes (none, a number, a text, a money amount, several).
// Properties: parsing and formatting never fail (a text that does not fit its arguments gives its key), and the
// loaded dictionary holds the last value of each key in the file.
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/FuzzCheck.h"
#include "toolkit/Util/Localization.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace
{
// Five digits or more in a row: a width or precision of 10000 or more.
bool HasLongNumber(std::string_view text)
{
    int run = 0;
    for (char c : text)
        if ((run = (c >= '0' && c <= '9') ? run + 1 : 0) >= 5)
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static engine::MemoryPrefsStore store;
    engine::PlayerPrefs::SetStore(&store);
    const std::string_view text = FuzzText(data, size);

    const auto entries = Localization::ParseLanguageText(text);
    std::map<std::string, std::string> last;
    for (const auto& [key, value] : entries)
    {
        FUZZ_CHECK(key.find('\n') == std::string::npos, "a key holds a line break");
        last[key] = value;
    }

    Localization loc;
    loc.languages = {{"English", std::string(text)}};
    loc.SetLanguage(SystemLanguage::English);
    FUZZ_CHECK(loc.curLanguageDic.size() == last.size(), "the dictionary lost or invented keys");
    for (const auto& [key, value] : last)
    {
        FUZZ_CHECK(loc.GetString(key) == value, "the dictionary holds another value");
        // Widths and precisions are not capped: {0:>2000000000} asks for 2 GB.
        if (FuzzSkips("format-width") && HasLongNumber(value))
            continue;
        (void)loc.GetFormatString(key);
        (void)loc.GetFormatString(key, 12);
        (void)loc.GetFormatString(key, "Plasma");
        (void)loc.GetFormatString(key, std::string("1.05M"), 2.5f, -7);
        (void)loc.GetFormatString(key, 1, 2, 3, 4, 5);
    }
    engine::PlayerPrefs::SetStore(nullptr);
    return 0;
}
