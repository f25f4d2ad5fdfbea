#pragma once
// Finds font files through fontconfig. The UI font should cover Chinese as well as Latin text, so
// "WenQuanYi Micro Hei" (Debian package fonts-wqy-microhei) comes first; any sans-serif font is the fallback,
// with a warning, since Chinese texts then show as boxes.
#include <string>
#include <vector>

namespace engine
{

struct FontFile
{
    std::string path;
    int faceIndex = 0; // face inside a collection (.ttc)
    std::string family;
    bool preferred = false; // one of the requested families, not a fallback
};

class FontLocator
{
public:
    // The first installed family of `families` (exact family match), else fontconfig's best sans-serif font
    // when allowFallback. false with a message naming the package to install when nothing is found.
    static bool Find(const std::vector<std::string>& families, bool allowFallback, FontFile& out, std::string& error);
    // The UI font: WenQuanYi Micro Hei, then Noto Sans CJK, Droid Sans Fallback, then any sans-serif.
    static bool FindUiFont(FontFile& out, std::string& error);
    // The colour emoji font (fonts-noto-color-emoji); no fallback.
    static bool FindEmojiFont(FontFile& out, std::string& error);
};

} // namespace engine
