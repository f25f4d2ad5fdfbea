/*
 * Changes the label's text, raising its version only for a different string, and registers the
 * component while it lives.
 */
#include "engine/render/WorldText.h"

#include "engine/ui/ComponentRegistry.h"

namespace engine
{

void WorldText::SetText(std::string_view text)
{
    if (text == m_text)
        return;
    m_text.assign(text);
    ++m_version;
}

void WorldText::Awake()
{
    ComponentRegistry<WorldText>::Add(this);
}
void WorldText::OnDestroy()
{
    ComponentRegistry<WorldText>::Remove(this);
}

} // namespace engine
