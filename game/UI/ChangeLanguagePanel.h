#pragma once
// One button that steps through a list of languages. With changeNow set, each press applies the next language at
// once: it is stored under "systemLanguage" (so it survives a restart), loaded, and announced both to the
// listeners of languageChangeEvent and on the event bus as "language_change", so every caption on screen rewrites
// itself. The button's text names the current language in its own script ("简体中文").
//
// The position in the list follows the current language whenever it changes (another picker may have changed it)
// and when the panel shows again: a press always moves on from the language the player sees.
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"
#include "toolkit/Util/Localization.h"

#include <vector>

namespace engine
{
class Button;
class Text;
} // namespace engine

namespace ZoEvent
{
struct Event;
}

class ChangeLanguagePanel : public engine::Component
{
public:
    TESSAR_CLONEABLE(ChangeLanguagePanel)
    ChangeLanguagePanel() = default;
    ChangeLanguagePanel(const ChangeLanguagePanel&) = default;

    engine::Button* languageBtn = nullptr;
    engine::Text* languageNameText = nullptr;
    std::vector<SystemLanguage> languageList;
    int curLanguageIndex = 0; // position of the shown choice in languageList
    bool changeNow = false;   // a press applies the language at once
    // Told after a press changed the language (changeNow).
    engine::UIEvent languageChangeEvent;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Steps to the next language of the list (wrapping) and, with changeNow, applies it.
    void OnLanguageBtn();
    void ShowLanguageName();
    void TriggerLanguageChangeEvent();

private:
    // curLanguageIndex = the last position of the current language in the list; unchanged when it is absent.
    void FollowCurrentLanguage();
    void OnLanguageChange(void* sender, const ZoEvent::Event& e);
};
