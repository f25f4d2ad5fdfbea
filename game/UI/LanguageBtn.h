#pragma once
// A button for one language: a press stores it under "systemLanguage", loads it and announces
// "language_change" on the event bus. Its mark (selectImage) shows which buttons are not the current language
// (with selectHide, the default) or which one is (selectHide false); every active language button refreshes its
// mark on each change, and a hidden one when it shows again.
#include "engine/core/Component.h"
#include "toolkit/Util/Localization.h"

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

namespace ZoEvent
{
struct Event;
}

class LanguageBtn : public engine::Component
{
public:
    TESSAR_CLONEABLE(LanguageBtn)
    LanguageBtn() = default;
    LanguageBtn(const LanguageBtn&) = default;

    engine::Button* languageBtn = nullptr;
    engine::Text* languageText = nullptr;
    engine::Image* selectImage = nullptr;
    // True: the mark sits on the languages that are not the current one; false: on the current one only.
    bool selectHide = true;
    SystemLanguage curSystemLanguage = SystemLanguage::English; // the language this button stands for

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnLanguageBtn();
    void UpdateSelect();

private:
    void OnLanguageChange(void* sender, const ZoEvent::Event& e);
};
