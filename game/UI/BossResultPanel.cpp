/*
 * Turns the end of a boss fight into a pop-up. The signal handler first calls the Show that writes
 * the texts and pays the reward, then the inherited Show that opens the panel with the fight's
 * callback.
 */
#include "game/UI/BossResultPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameSignals.h"
#include "game/UI/UiFeedback.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/Singleton.h"

#include <cassert>
#include <functional>
#include <utility>

namespace
{
void SetText(engine::Text* t, const char* s)
{
    if (t)
        t->SetText(s);
}

void SetShown(engine::Image* i, bool show)
{
    if (i)
        i->gameObject()->SetActive(show);
}
} // namespace

void BossResultPanel::Awake()
{
    GameSignals* signals = Find<GameSignals>();
    assert(signals != nullptr && "the game scene makes its GameSignals before the screens");
    if (signals)
        m_links += signals->bossResultDue.Connect([this](bool result, std::function<void()> onClosed) {
            // A fight always pays one skill point.
            Show(BossRewardType::SkillPoint, 1, result);
            // Opening comes second, so the panel appears with this fight's result already written
            // and paid.
            Show(std::move(onClosed));
        });
}

void BossResultPanel::BtnEvent()
{
    BasePanelUI::BtnEvent();
    UiFeedback::CloseOnPress(*this, {okBtn});
}

void BossResultPanel::Show(BossRewardType brt, int count, bool result)
{
    DataManager* dm = DataManager::Instance();
    // Both emblems are set each time, because the panel is reused and may still show the other
    // result.
    SetShown(winIcon, result);
    SetShown(loseIcon, !result);
    if (okText)
        okText->SetText(Localization::Instance()->GetString("btnOK"));
    // A loss leaves here, before the switch, so no reward is paid whatever brt and count say.
    if (!result)
    {
        SetText(titleText, "YOU LOSE!");
        SetText(contentText, "YOU DON'T BEAT THE BOSS IN TIME!");
        return;
    }
    SetText(titleText, "YOU WIN!");
    // The reward is paid by this call itself, so calling it twice for one win would pay twice.
    switch (brt)
    {
    case BossRewardType::SkillPoint:
        SetText(contentText, "1 skill points");
        dm->AddSkillPoint(count);
        break;
    case BossRewardType::Gold:
        SetText(contentText, "1 Gold");
        dm->AddGold(count);
        break;
    }
}
