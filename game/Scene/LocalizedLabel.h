#pragma once
// A fixed label of the scene (a button's caption) whose words come from the language file: the text of `key` is
// written into the Text on the same object when the label shows and again whenever the player picks another
// language, so captions never show the empty text of a dictionary not loaded yet. A text that someone else wrote
// into the Text (a dialog's own button caption) is left alone.
#include "engine/core/Component.h"

#include <string>

namespace ZoEvent
{
struct Event;
}

class LocalizedLabel : public engine::Component
{
public:
    TESSAR_CLONEABLE(LocalizedLabel)
    LocalizedLabel() = default;
    explicit LocalizedLabel(std::string labelKey) : key(std::move(labelKey)) {}

    std::string key;

    // Writes the current language's text of key (nothing without a Text or a Localization, and nothing when the
    // Text holds a text this label did not write).
    void Refresh();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnLanguageChange(void* sender, const ZoEvent::Event& e);
    std::string m_written;
};
