#include "toolkit/Util/Localization.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "toolkit/Util/UConst.h"

#include <cstdlib> // getenv: the assets folder can be moved without rebuilding
#include <exception>
#include <fstream>
#include <sstream>

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Backslash-n pairs become line breaks, scanning left to right; a lone backslash stays as it is.
std::string UnescapeLineBreaks(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n')
        {
            out += '\n';
            ++i;
        }
        else
        {
            out += s[i];
        }
    }
    return out;
}

// False when a replacement field asks for a width or precision above the cap, or takes one from an argument
// ("{0:>{1}}"), whose size no text can vouch for. Every digit run of a field's options is measured: the fill is one
// character, so only a width or a precision is ever more than one digit.
bool FieldSizesFit(std::string_view pattern)
{
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        if (pattern[i] != '{')
            continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == '{')
        {
            ++i;
            continue;
        }
        std::size_t options = std::string_view::npos;
        std::size_t end = i + 1;
        for (; end < pattern.size() && pattern[end] != '}'; ++end)
        {
            if (pattern[end] == '{')
                return false;
            if (pattern[end] == ':' && options == std::string_view::npos)
                options = end + 1;
        }
        if (options != std::string_view::npos)
        {
            long long run = 0;
            for (std::size_t k = options; k < end; ++k)
            {
                const char c = pattern[k];
                run = c >= '0' && c <= '9' ? run * 10 + (c - '0') : 0;
                if (run > Localization::kMaxFormatWidth)
                    return false;
            }
        }
        i = end;
    }
    return true;
}

// The languages that have a file, in the order their files are looked up.
constexpr SystemLanguage kFileLanguages[] = {SystemLanguage::Chinese, SystemLanguage::English,
                                             SystemLanguage::ChineseTraditional};

} // namespace

void Localization::Awake()
{
    if (languages.empty())
        LoadLanguageFiles(resourcesDir.empty() ? DefaultResourcesDir() : resourcesDir);
    InitSystemLanguage();
}

std::string Localization::GetString(std::string_view key) const
{
    auto it = curLanguageDic.find(std::string(key));
    return it == curLanguageDic.end() ? std::string() : it->second;
}

std::string Localization::GetFormatStringArgs(std::string_view key, const FormatArgs& args) const
{
    auto it = curLanguageDic.find(std::string(key));
    std::string_view pattern = it == curLanguageDic.end() ? key : std::string_view(it->second);
    // A broken text must not take the screen down with it; the key at least tells which text is broken.
    if (!FieldSizesFit(pattern))
    {
        engine::Log::Debug("Localization: text \"{}\" asks for a width or precision above {} or from an argument", key,
                           kMaxFormatWidth);
        return std::string(key);
    }
    try
    {
        return fmt::vformat(pattern, args);
    }
    catch (const std::exception& e)
    {
        engine::Log::Debug("Localization: text \"{}\" does not format ({})", key, e.what());
        return std::string(key);
    }
}

void Localization::SetLanguage(SystemLanguage language)
{
    if (language == curLanguage)
        return;
    curLanguage = language;
    const std::string fileName = GetLanguageFileName(language);
    const LanguageFile* file = nullptr;
    for (const LanguageFile& f : languages)
    {
        if (f.name == fileName)
        {
            file = &f;
            break;
        }
    }
    if (file == nullptr)
    {
        engine::Log::Debug("Localization: no language file for {}; the previous texts stay", LanguageName(language));
        return;
    }
    curLanguageDic.clear();
    for (auto& [key, value] : ParseLanguageText(file->text))
        curLanguageDic.insert_or_assign(std::move(key), std::move(value));
    engine::Log::Debug("Localization: {} loaded, {} texts", file->name, curLanguageDic.size());
}

void Localization::UpdateSystemLanguage(SystemLanguage language)
{
    engine::PlayerPrefs::SetString(UConst::Key_SystemLanguage, LanguageName(language));
}

void Localization::InitSystemLanguage()
{
    const std::string stored = engine::PlayerPrefs::GetString(UConst::Key_SystemLanguage, "");
    if (stored.empty())
    {
        const SystemLanguage device = deviceLanguage ? deviceLanguage() : SystemLanguage::Unknown;
        SystemLanguage chosen = SystemLanguage::English;
        if (device == SystemLanguage::Chinese || device == SystemLanguage::ChineseSimplified)
            chosen = SystemLanguage::Chinese;
        else if (device == SystemLanguage::ChineseTraditional)
            chosen = SystemLanguage::ChineseTraditional;
        UpdateSystemLanguage(chosen);
        SetLanguage(chosen);
        return;
    }
    // A stored name of a language without texts (an older build offered more) loads nothing: every key then
    // reads empty until the player picks a language again.
    for (SystemLanguage candidate : kFileLanguages)
    {
        if (stored == LanguageName(candidate))
        {
            SetLanguage(candidate);
            return;
        }
    }
    engine::Log::Debug("Localization: stored language \"{}\" has no texts", stored);
}

std::string Localization::GetLanguageFileName(SystemLanguage language)
{
    switch (language)
    {
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::ChineseTraditional:
        return "ChineseT";
    default:
        return "";
    }
}

std::string Localization::GetLanguageShowName(SystemLanguage language)
{
    switch (language)
    {
    case SystemLanguage::Chinese:
        return "简体中文";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::ChineseTraditional:
        return "繁體中文";
    case SystemLanguage::Japanese:
        return "日本語";
    case SystemLanguage::Korean:
        return "한국어";
    default:
        return "......";
    }
}

std::string Localization::LanguageName(SystemLanguage language)
{
    switch (language)
    {
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::ChineseSimplified:
        return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
        return "ChineseTraditional";
    case SystemLanguage::Unknown:
        return "Unknown";
    }
    return std::to_string(static_cast<std::int32_t>(language));
}

int Localization::LoadLanguageFiles(const std::string& assetsDir)
{
    int loaded = 0;
    for (SystemLanguage language : kFileLanguages)
    {
        const std::string name = GetLanguageFileName(language);
        const std::string path = assetsDir + "/lang/" + name + ".txt";
        std::ifstream in(path, std::ios::binary);
        if (!in)
        {
            // Not fatal: the other languages still work, and the texts of a missing one read empty.
            engine::Log::Warning("Localization: cannot read language file {}", path);
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        languages.push_back(LanguageFile{name, text.str()});
        ++loaded;
    }
    return loaded;
}

std::string Localization::DefaultResourcesDir()
{
    if (const char* dir = std::getenv("TESSAR_ASSETS_DIR"); dir != nullptr && *dir != '\0')
        return dir;
#ifdef TESSAR_ASSETS_DIR_DEFAULT
    return TESSAR_ASSETS_DIR_DEFAULT;
#else
    // This file is <source tree>/toolkit/Util/Localization.cpp, and the build passes its absolute path.
    std::string here = __FILE__;
    for (int up = 0; up < 3; ++up)
    {
        const size_t slash = here.find_last_of('/');
        if (slash == std::string::npos)
            return "assets";
        here.resize(slash);
    }
    return here + "/assets";
#endif
}

std::vector<std::pair<std::string, std::string>> Localization::ParseLanguageText(std::string_view text)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom)
        text.remove_prefix(kBom.size());

    std::vector<std::pair<std::string, std::string>> entries;
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        entries.emplace_back(std::string(Trim(line.substr(0, eq))), UnescapeLineBreaks(Trim(line.substr(eq + 1))));
    }
    return entries;
}
