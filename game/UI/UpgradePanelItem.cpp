#include "game/UI/UpgradePanelItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/BaseBallData.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/TempBallData.h"
#include "game/UI/MainPanel.h"
#include "game/UI/UiFeedback.h"
#include "game/UI/UpgradePanelAttItem.h"
#include "game/UI/UpgradesPanel.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Util/Localization.h"

#include <fmt/format.h>

#include <string>

using UiFeedback::PlaySound;

namespace
{

void SetButtonColor(engine::Button* b, engine::Color c)
{
    if (b)
        if (auto* image = b->gameObject()->GetComponent<engine::Image>())
            image->color = c;
}

int OwnedCount(BallType bt)
{
    int count = 0;
    DataManager::Instance()->GetBallCount(bt, count);
    return count;
}
} // namespace

void UpgradePanelItem::Awake()
{
    if (deleteBtn)
        deleteBtn->onClick.AddListener([this] { OnDeleteBtnPress(); });
}

void UpgradePanelItem::Init(TempBallData* tbd)
{
    ResetDeleteBtn();
    tempBallData = tbd;
    if (!tbd)
        return;
    const int count = OwnedCount(tbd->ballType);
    if (ballIcon)
    {
        if (const GameManager* gm = Find<GameManager>())
            ballIcon->sprite = gm->GetBallSprite(tbd->ballType);
        // A kind with a picture is drawn in the picture's own colours; one without keeps the layout's tint.
        if (ballIcon->sprite.valid())
            ballIcon->color = engine::Color::white();
    }
    if (count <= 0)
    {
        if (itemRoot)
            itemRoot->SetActive(false);
        return;
    }
    if (itemRoot)
        itemRoot->SetActive(true);
    if (ballCountText)
        ballCountText->SetText(fmt::format("(X{0})", count));
    for (const auto& row : DataManager::Instance()->baseBallDataList)
    {
        if (row->ballType != tbd->ballType || !ballNameText)
            continue;
        // Read again: the language may have changed since the catalogue was built.
        row->UpdateNameDesc();
        ballNameText->SetText(row->ballName);
        break;
    }
    const BallKindDef* kind = BallCatalogue::Find(tbd->ballType);
    if (att1)
        att1->Init(tbd, kind ? kind->secondUpgrade : UpgradeBtnType::SpeedUp);
    if (att2)
        att2->Init(tbd, UpgradeBtnType::PowerUp);
}

void UpgradePanelItem::ResetDeleteBtn()
{
    deleteConfirm = false;
    if (deleteText)
        deleteText->SetText(Localization::Instance()->GetString("btn_delete"));
    if (const GameManager* gm = Find<GameManager>())
        SetButtonColor(deleteBtn, gm->colorYellow);
}

bool UpgradePanelItem::IsShown() const
{
    return itemRoot && itemRoot->activeSelf();
}

void UpgradePanelItem::OnDeleteBtnPress()
{
    if (!tempBallData || !IsShown())
        return;
    UpgradesPanel* panel = gameObject()->GetComponentInParent<UpgradesPanel>();
    if (!deleteConfirm)
    {
        // One armed button at a time: a second row's delete never waits behind the player's back.
        if (panel)
            panel->ResetDeleteBtns(this);
        deleteConfirm = true;
        if (const GameManager* gm = Find<GameManager>())
            SetButtonColor(deleteBtn, gm->colorRed);
        if (deleteText)
            deleteText->SetText(Localization::Instance()->GetString("btn_deletecon"));
        PlaySound(SoundType::Error1);
        return;
    }

    TempBallData* tbd = tempBallData;
    const BallType bt = tbd->ballType;
    const int before = OwnedCount(bt);
    if (GamePlayManager* gpm = Find<GamePlayManager>())
        gpm->RemoveBall(bt);
    const bool removed = OwnedCount(bt) < before;
    if (removed)
    {
        tbd->UpdateNewBallCost();
        if (const GameManager* gm = Find<GameManager>(); gm && gm->mainPanel)
            gm->mainPanel->UPdateBallItem(bt);
    }
    ResetDeleteBtn();
    Init(tbd);
    // The row is gone with the kind's last ball: the rows below close up.
    if (panel)
        panel->LayoutRows(false);
    // Nothing of the kind was on the field to take away (no playfield): nothing changed.
    PlaySound(removed ? SoundType::Delete : SoundType::Error1);
}
