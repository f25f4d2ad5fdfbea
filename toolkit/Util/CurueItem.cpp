/*
 * Labels one chart bar, then sets its height and colour.
 */
#include "toolkit/Util/CurueItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

void CurueItem::Init(int index, float height, engine::Color color)
{
    if (indexText != nullptr)
        indexText->SetText(std::to_string(index));
    // The index is already written by now, so an item without a bar image still shows its number.
    if (barImage == nullptr)
        return;
    if (engine::RectTransform* rect = barImage->rectTransform())
        rect->SetSizeDelta({rect->sizeDelta().x, height});
    barImage->color = color;
}

void CurueItem::RemapReferences(const engine::CloneMap& map)
{
    barImage = map.Remap(barImage);
    indexText = map.Remap(indexText);
}
