#include "engine/render/sdl/FontLocator.h"

#ifdef __EMSCRIPTEN__
// In a browser there is no fontconfig and no system font: the page packs its two fonts (a subset of the UI font
// holding the characters the game's texts use, and the colour emoji font) under /assets/fonts.
#include <filesystem>

namespace engine
{
namespace
{
bool Packed(const char* path, const char* family, FontFile& out, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
    {
        error = std::string("the page has no ") + path;
        return false;
    }
    out = FontFile{path, 0, family, true};
    return true;
}
} // namespace

bool FontLocator::Find(const std::vector<std::string>&, bool, FontFile& out, std::string& error)
{
    return FindUiFont(out, error);
}

bool FontLocator::FindUiFont(FontFile& out, std::string& error)
{
    return Packed("/assets/fonts/ui.ttf", "WenQuanYi Micro Hei", out, error);
}

bool FontLocator::FindEmojiFont(FontFile& out, std::string& error)
{
    return Packed("/assets/fonts/emoji.ttf", "Noto Color Emoji", out, error);
}

} // namespace engine
#else

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <strings.h> // strcasecmp: fontconfig family names compare case-insensitively

namespace engine
{

namespace
{
// fontconfig's best match for `family` (it always offers something; `preferred` tells whether it is that family).
bool Match(FcConfig* config, const char* family, FontFile& out)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
    if (ok)
    {
        out.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        out.faceIndex = index;
        out.family.clear();
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch && matchedFamily)
            out.family = reinterpret_cast<const char*>(matchedFamily);
        // A family may carry several names (one per language); any of them counts as the requested one.
        out.preferred = false;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
            if (matchedFamily && strcasecmp(reinterpret_cast<const char*>(matchedFamily), family) == 0)
                out.preferred = true;
        std::error_code ec;
        ok = std::filesystem::is_regular_file(out.path, ec);
    }
    FcPatternDestroy(match);
    return ok;
}
} // namespace

bool FontLocator::Find(const std::vector<std::string>& families, bool allowFallback, FontFile& out, std::string& error)
{
    // A configuration of our own, destroyed after the lookup: fontconfig's shared default one is never freed,
    // which leak checkers report at exit.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FontFile f;
    bool found = false;
    if (config)
    {
        for (const std::string& family : families)
            if (Match(config, family.c_str(), f) && f.preferred)
            {
                found = true;
                break;
            }
        if (!found && allowFallback && Match(config, "sans-serif", f))
        {
            f.preferred = false;
            found = true;
        }
        FcConfigDestroy(config);
    }
    if (found)
    {
        out = f;
        return true;
    }
    error = "no usable font found (wanted " + (families.empty() ? std::string("sans-serif") : families.front()) +
            "); install one, e.g. `apt-get install fonts-wqy-microhei`";
    return false;
}

bool FontLocator::FindUiFont(FontFile& out, std::string& error)
{
    return Find({"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Droid Sans Fallback"}, true, out, error);
}

bool FontLocator::FindEmojiFont(FontFile& out, std::string& error)
{
    if (Find({"Noto Color Emoji"}, false, out, error))
        return true;
    error = "no colour emoji font found; install `fonts-noto-color-emoji`";
    return false;
}

} // namespace engine

#endif // __EMSCRIPTEN__
