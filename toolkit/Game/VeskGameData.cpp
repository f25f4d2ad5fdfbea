/*
 * Picks the Chinese or English text from the language set at the time of each call, so nothing is
 * cached across a language switch.
 */
#include "toolkit/Game/VeskGameData.h"

#include "toolkit/Util/Localization.h"

namespace
{
bool TextsAreChinese()
{
    const Localization* loc = Find<Localization>();
    // With no Localization present, English is used.
    if (loc == nullptr)
        return false;
    return loc->curLanguage == SystemLanguage::Chinese || loc->curLanguage == SystemLanguage::ChineseSimplified ||
           loc->curLanguage == SystemLanguage::ChineseTraditional;
}
} // namespace

std::string VeskGameData::GameName() const
{
    return TextsAreChinese() ? name : nameEn;
}

std::string VeskGameData::GameIntroduce() const
{
    return TextsAreChinese() ? introduce : introduceEn;
}
