#pragma once
// A text label placed in the world (brick hit points, floating numbers): centred on its object by its alignment,
// fontSize world units tall. Labels change on every hit, so the string carries a version that goes up only when
// the text really changes: a back end renders the string once per version and reuses it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

class WorldText : public Component
{
public:
    TESSAR_CLONEABLE(WorldText)
    WorldText() = default;
    explicit WorldText(std::string text) : m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }
    void SetText(std::string_view text);
    uint64_t version() const { return m_version; }

    float fontSize = 0.5f; // world units, the height of a line
    Color color = Color::white();
    // Which point of the text sits on the object's position.
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    int sortingOrder = 0;
    // Above 0: a text wider than maxWidthPerSize × fontSize is drawn smaller until it is that wide, so long
    // numbers stay on their brick. Zero: drawn at fontSize whatever its width.
    float maxWidthPerSize = 0.f;
    // Above 1: a text too wide for maxWidthPerSize may instead be broken into up to maxLines lines of about equal
    // length (a ten-digit number in two lines of five), whichever count draws it largest; with maxHeightPerSize
    // above 0 the lines together stay within maxHeightPerSize × fontSize of height.
    int maxLines = 1;
    float maxHeightPerSize = 0.f;

    // Listed for drawing from Awake to OnDestroy (an override must call these).
    void Awake() override;
    void OnDestroy() override;

private:
    std::string m_text;
    uint64_t m_version = 1;
};

} // namespace engine
