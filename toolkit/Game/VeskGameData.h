#pragma once
// One row of the maker's game catalogue: names and one-line descriptions in Chinese and English, store
// identifiers, download links, icon and package. This game reads only its own row, for its display name.
#include "toolkit/Game/EGameType.h"

#include <string>

class VeskGameData
{
public:
    EGameType gameType = EGameType::None;
    std::string name;      // Chinese
    std::string introduce; // Chinese one-liner
    std::string nameEn;
    std::string introduceEn;
    std::string appleId;
    std::string androidUrl;
    std::string android_TAP_URL;
    std::string android_3839_URL;
    std::string android_COOL_URL;
    std::string android_4399_URL;
    std::string iconName;  // under "UI/Art/ICON/"
    std::string imagePath; // empty
    std::string packageName;

    // name while the texts are Chinese (simplified or traditional), else nameEn.
    std::string GameName() const;
    // introduce / introduceEn the same way.
    std::string GameIntroduce() const;
};
