/*
 * Refresh is the one place that writes the caption, and m_written, the last text it wrote, is how
 * it tells its own words from another's. OnEnable and OnDisable pair the event registration, so a
 * disabled label misses language changes and catches up when next enabled.
 */
#include "game/Scene/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"

void LocalizedLabel::Refresh()
{
    auto* text = gameObject()->GetComponent<engine::Text>();
    if (text == nullptr || !Localization::HasInstance())
        return;
    // An empty Text counts as free, so a caption cleared by other code is filled again on the next
    // refresh.
    if (!text->text().empty() && text->text() != m_written)
        return;
    m_written = Localization::Instance()->GetString(key);
    text->SetText(m_written);
}

void LocalizedLabel::OnEnable()
{
    Refresh();
    if (ZoEvent::EventManager::HasInstance())
        ZoEvent::EventManager::Instance()->Register(
            UConst::Event_LanguageChanage,
            ZoEvent::EventManager::EventHandler::Of(this, &LocalizedLabel::OnLanguageChange));
}

void LocalizedLabel::Start()
{
    // The language is chosen when the scene's load ends; a label enabled during the load asks again here.
    Refresh();
}

void LocalizedLabel::OnDisable()
{
    if (ZoEvent::EventManager::HasInstance())
        ZoEvent::EventManager::Instance()->UnRegister(
            UConst::Event_LanguageChanage,
            ZoEvent::EventManager::EventHandler::Of(this, &LocalizedLabel::OnLanguageChange));
}

void LocalizedLabel::OnLanguageChange(void*, const ZoEvent::Event&)
{
    Refresh();
}
