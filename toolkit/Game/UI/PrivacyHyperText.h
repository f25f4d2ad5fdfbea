#pragma once
// A text with clickable phrases: each entry's phrase, where it first occurs in the text, is drawn in the entry's
// colour and calls the entry's callback (with the phrase) when tapped. Put it on the object of the Text.
//
// The tap areas are child buttons named "link[i]" (one per line the phrase covers), placed over the phrase by an
// estimate of the text's layout: full-width characters (CJK) one font size wide, others about half, lines
// broken at the rectangle's width. The estimate is close for the consent text's upper-left, wrapped layout and
// generous around each phrase; a script presses "link[i]" by path.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Text;
} // namespace engine

class PrivacyHyperText : public engine::Component
{
public:
    TESSAR_CLONEABLE(PrivacyHyperText)
    PrivacyHyperText() = default;
    PrivacyHyperText(const PrivacyHyperText& o) : engine::Component(o), text(o.text) {}

    using ClickCallback = std::function<void(const std::string& phrase)>;
    struct Entry
    {
        std::string ClickStr;
        engine::Color Color;
        ClickCallback Callback;
    };
    // A phrase made clickable: its place in the plain text (bytes).
    struct Span
    {
        size_t begin = 0;
        size_t length = 0;
        size_t entry = 0;
    };

    engine::Text* text = nullptr; // the own text; found on the own object when not set
    std::vector<Entry> entries;

    // In the text's own colour.
    void OnClick(const std::string& phrase, ClickCallback callback);
    // Ignored when the phrase or the callback is empty.
    void OnClick(const std::string& phrase, engine::Color color, ClickCallback callback);
    // Colours the first occurrence of each entry's phrase in the current text and makes it tappable.
    void AddListeners();
    // Replaces the text as written (the links are laid over it again when there are any).
    void SetPlainText(const std::string& value);
    // Drops the spans and their tap areas, puts the uncoloured text back and empties entries.
    void RemoveListeners();

    const std::vector<Span>& spans() const { return m_spans; }
    // Runs the callback of the span covering that byte of the plain text; false when none does.
    bool ClickCharacter(size_t index);
    // The text as written, without the link colours.
    std::string plainText() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ClearAreas();
    void PlaceAreas(size_t spanIndex);

    std::vector<Span> m_spans;
    std::string m_plain;
    bool m_coloured = false;
    std::vector<uint64_t> m_areas; // object ids of the tap areas
};
