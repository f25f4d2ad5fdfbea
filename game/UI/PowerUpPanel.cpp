/*
 * Runs the power-up screen: brick and charge figures, the row of cards, and two bonuses granted
 * for watching a video. Opening it rebuilds everything, and while it is open bus events refresh
 * just the parts they affect. DataManager holds the lasting state, so a bonus is set there first
 * and the cards are then initialised again to show it. Each video request is guarded by a ticket
 * that the panel owns and the callback holds weakly.
 */
#include "game/UI/PowerUpPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Misc/UConstGame.h"
#include "game/UI/PowerUpItem.h"
#include "game/UI/UiFeedback.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/SDK/SDKManagerV2.h"
#include "toolkit/SDK/SimulatedAdService.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/UConst.h"

#include <string>

using UiFeedback::PlaySound;

namespace
{
void SetText(engine::Text* t, const std::string& s)
{
    if (t)
        t->SetText(s);
}

void SetShown(engine::Button* b, bool shown)
{
    if (b)
        b->gameObject()->SetActive(shown);
}

// One handler per event name, keyed so that the panel unhooks exactly its own.
ZoEvent::EventManager::EventHandler BusHandler(PowerUpPanel* panel, int key,
                                               void (PowerUpPanel::*handler)(void*, const ZoEvent::Event&))
{
    return ZoEvent::EventManager::EventHandler::Keyed(
        panel, key, [panel, handler](void* sender, const ZoEvent::Event& e) { (panel->*handler)(sender, e); });
}

// An entry's index is also its handler key, so registering and unregistering must walk this same
// array. OnBusEvent tests for the first two by name and sends the rest to a full refresh, which is
// what a new entry would get.
constexpr const char* kBusEvents[] = {UConst::Event_OnPowerUpChange, UConst::Event_OnDefeatBrick,
                                      UConst::Event_LanguageChanage};
} // namespace

// The tickets are left out, so a video requested by the source panel cannot grant through the
// copy. The copied pointers still lead to the source's objects until RemapReferences runs.
PowerUpPanel::PowerUpPanel(const PowerUpPanel& o)
    : BasePanelUI(o), bricksCountText(o.bricksCountText), powerUpsCountText(o.powerUpsCountText),
      nextPowerUpAtText(o.nextPowerUpAtText), tipText(o.tipText), titleText(o.titleText), iconList(o.iconList),
      upItemList(o.upItemList), adAddDurBtn(o.adAddDurBtn), addDurText(o.addDurText), addDurTipText(o.addDurTipText),
      demonCoreDamageX2Btn(o.demonCoreDamageX2Btn), demonCoreDamageX2Text(o.demonCoreDamageX2Text),
      btnClose(o.btnClose), bgClose(o.bgClose)
{}

void PowerUpPanel::OnEnable()
{
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        for (int i = 0; i < static_cast<int>(std::size(kBusEvents)); ++i)
            bus->Register(kBusEvents[i], BusHandler(this, i, &PowerUpPanel::OnBusEvent));
}

void PowerUpPanel::OnDisable()
{
    // The bus may already be gone when the scene is torn down.
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        for (int i = 0; i < static_cast<int>(std::size(kBusEvents)); ++i)
            bus->UnRegister(kBusEvents[i], BusHandler(this, i, &PowerUpPanel::OnBusEvent));
}

void PowerUpPanel::OnDestroy()
{
    // A video still playing for this panel then finds its ticket gone and grants nothing.
    m_addDurTicket.reset();
    m_demonCoreTicket.reset();
}

void PowerUpPanel::OnBusEvent(void*, const ZoEvent::Event& e)
{
    // A closed panel is rebuilt when it opens; bricks break by the hundred a second late in a run.
    if (!IsShow())
        return;
    if (e.type == UConst::Event_OnPowerUpChange)
        OnPowerUpCountChange();
    else if (e.type == UConst::Event_OnDefeatBrick)
        OnDefeatCountChange();
    else
        RefreshTexts();
}

void PowerUpPanel::BtnEvent()
{
    BasePanelUI::BtnEvent();
    UiFeedback::CloseOnPress(*this, {btnClose, bgClose});
    if (adAddDurBtn)
        adAddDurBtn->onClick.AddListener([this] { OnAddDurBtn(); });
    if (demonCoreDamageX2Btn)
        demonCoreDamageX2Btn->onClick.AddListener([this] { OnDemonCoreDamageX2Btn(); });
    // The cards are hidden until the panel first opens: a press in the frame it opens must already reach them.
    for (PowerUpItem* card : upItemList)
        if (card)
            card->WireTap();
}

void PowerUpPanel::Show()
{
    BasePanelUI::Show();
    // Events were ignored while the panel was closed, so every figure and card has to be rebuilt
    // here.
    RefreshTexts();
    if (SDKManagerV2* sdk = Find<SDKManagerV2>())
        sdk->LoadRewardVideo();
}

// Also decides whether the video offers are visible, so a bonus that is already active hides its
// button on each opening.
void PowerUpPanel::RefreshTexts()
{
    UpdateDefeatBrickCount();
    UpdatePowerUpCount();
    UpdatePowerItemList();
    const Localization* loc = Localization::Instance();
    SetText(titleText, loc->GetString("title_PowerUp"));
    SetText(addDurText, loc->GetString("addDur60s"));
    SetText(addDurTipText, loc->GetString("addDurTip"));
    SetText(demonCoreDamageX2Text, loc->GetString("demonCoreDX2"));
    const DataManager* dm = DataManager::Instance();
    SetShown(adAddDurBtn, !dm->powerUpAddDur);
    if (addDurTipText)
        addDurTipText->gameObject()->SetActive(!dm->powerUpAddDur);
    SetShown(demonCoreDamageX2Btn, !dm->demonCoreDamageX2 && dm->GetPowerUpState(PowerUpType::DemonCore) <= 0);
}

void PowerUpPanel::UpdateDefeatBrickCount()
{
    const Localization* loc = Localization::Instance();
    const int count = DataManager::Instance()->defeatBrickCount;
    SetText(bricksCountText, loc->GetFormatString("powerUsBricksCount", count));
    SetText(tipText, loc->GetString("powerUpTip"));
    std::string next;
    // Takes the first threshold above the count, which relies on the list being in ascending
    // order. With thresholds of, say, 100 and 500, a count of 100 names 500, because a threshold
    // just reached is no longer ahead. Past the last one the text stays empty and clears the line.
    for (int threshold : kChargeThresholds)
        if (threshold > count)
        {
            next = loc->GetFormatString("nextPowerUp", threshold);
            break;
        }
    SetText(nextPowerUpAtText, next);
}

void PowerUpPanel::UpdatePowerUpCount()
{
    SetText(powerUpsCountText,
            Localization::Instance()->GetFormatString("powerUpCount", DataManager::Instance()->powerUpsCount));
}

// Cards and records are paired by position, and the shorter list ends the loop. A card without a
// record keeps whatever it showed before.
void PowerUpPanel::UpdatePowerItemList()
{
    const DataManager* dm = DataManager::Instance();
    for (size_t i = 0; i < upItemList.size() && i < dm->powerUpsDataList.size(); ++i)
        if (upItemList[i])
            upItemList[i]->Init(dm->powerUpsDataList[i].get());
}

// Cards pass their power-up type as the index, so iconList has to follow the order of the enum's
// values. An index outside the list gives an empty sprite.
engine::Sprite PowerUpPanel::GetIcon(int index) const
{
    if (index < 0 || index >= static_cast<int>(iconList.size()))
        return {};
    return iconList[static_cast<size_t>(index)];
}

// Leaves the cards alone: a broken brick changes only the brick figures, and this event comes
// often.
void PowerUpPanel::OnDefeatCountChange()
{
    UpdateDefeatBrickCount();
}

// The cards are initialised again as well, because whether each can be used depends on the number
// of charges.
void PowerUpPanel::OnPowerUpCountChange()
{
    UpdatePowerUpCount();
    UpdatePowerItemList();
}

bool PowerUpPanel::IsWaitingForVideo() const
{
    // The simulated service is the only video platform of this build. A real platform covers the game while its
    // video plays, so no press reaches the panel then.
    const SDKManagerV2* sdk = Find<SDKManagerV2>();
    // The cast gives null for another kind of service and for an unset platform, and both count as
    // not waiting.
    const auto* ads = sdk ? dynamic_cast<const SimulatedAdService*>(sdk->platform) : nullptr;
    if (ads == nullptr || !ads->ShowingRewarded())
        return false;
    // Both halves are needed. A ticket outlives a video that ended without a report, so the ticket
    // alone would block the button for good; the scene key alone could belong to a request this
    // panel did not make.
    return (m_addDurTicket && ads->ShowingSceneKey() == SDKManagerV2::kScenePowerUpAddDuration) ||
           (m_demonCoreTicket && ads->ShowingSceneKey() == SDKManagerV2::kScenePowerUpDemonCoreDamage);
}

// Refuses with the error sound when there is no video bridge, when one of this panel's videos is
// playing, or when the bonus is already active.
void PowerUpPanel::OnAddDurBtn()
{
    SDKManagerV2* sdk = Find<SDKManagerV2>();
    if (sdk == nullptr || IsWaitingForVideo() || DataManager::Instance()->powerUpAddDur)
    {
        PlaySound(SoundType::Error1);
        return;
    }
    PlaySound(SoundType::Click);
    // A new request replaces the ticket: only its own first report grants.
    m_addDurTicket = std::make_shared<VideoTicket>();
    sdk->ShowRewardVideo(
        [this, ticket = std::weak_ptr<VideoTicket>(m_addDurTicket)] {
            // Comes before any use of the panel: once OnDestroy has dropped the ticket, the
            // captured this must not be touched.
            if (ticket.expired())
                return;
            // Dropped before granting, so a repeated report of the same video finds it expired.
            m_addDurTicket.reset();
            DataManager::Instance()->PowerUpAddDur(true);
            // Runs after the flag is set, because the cards read it while initialising: a duration
            // shown as "30" becomes "30+60".
            UpdatePowerItemList();
            SetShown(adAddDurBtn, false);
            if (addDurTipText)
                addDurTipText->gameObject()->SetActive(false);
            // Looked up again instead of captured, since the bridge may have gone by the time the
            // report arrives. It asks for the next video ahead of need.
            if (SDKManagerV2* bridge = Find<SDKManagerV2>())
                bridge->LoadRewardVideo();
        },
        SDKManagerV2::kScenePowerUpAddDuration);
}

// Works like the duration offer but with a ticket of its own, so a request for one bonus does not
// cancel the other's.
void PowerUpPanel::OnDemonCoreDamageX2Btn()
{
    SDKManagerV2* sdk = Find<SDKManagerV2>();
    if (sdk == nullptr || IsWaitingForVideo() || DataManager::Instance()->demonCoreDamageX2)
    {
        PlaySound(SoundType::Error1);
        return;
    }
    PlaySound(SoundType::Click);
    m_demonCoreTicket = std::make_shared<VideoTicket>();
    sdk->ShowRewardVideo(
        [this, ticket = std::weak_ptr<VideoTicket>(m_demonCoreTicket)] {
            if (ticket.expired())
                return;
            m_demonCoreTicket.reset();
            DataManager::Instance()->DemoneCoreDamagex2(true);
            // Rewrites the Demon Core card with the bonus, for example from "40" to "40x2"; the
            // tap then doubles the damage it hands over.
            UpdatePowerItemList();
            SetShown(demonCoreDamageX2Btn, false);
            if (SDKManagerV2* bridge = Find<SDKManagerV2>())
                bridge->LoadRewardVideo();
        },
        SDKManagerV2::kScenePowerUpDemonCoreDamage);
}

// Swaps each scene pointer for its counterpart in the clone; one left out would keep driving the
// source panel. A newly added pointer field needs a line here and an entry in the copy
// constructor. iconList needs none, as it holds sprites by value.
void PowerUpPanel::RemapReferences(const engine::CloneMap& map)
{
    BasePanelUI::RemapReferences(map);
    bricksCountText = map.Remap(bricksCountText);
    powerUpsCountText = map.Remap(powerUpsCountText);
    nextPowerUpAtText = map.Remap(nextPowerUpAtText);
    tipText = map.Remap(tipText);
    titleText = map.Remap(titleText);
    // Iterates by reference so that the list's own entries are replaced, not copies of them.
    for (PowerUpItem*& item : upItemList)
        item = map.Remap(item);
    adAddDurBtn = map.Remap(adAddDurBtn);
    addDurText = map.Remap(addDurText);
    addDurTipText = map.Remap(addDurTipText);
    demonCoreDamageX2Btn = map.Remap(demonCoreDamageX2Btn);
    demonCoreDamageX2Text = map.Remap(demonCoreDamageX2Text);
    btnClose = map.Remap(btnClose);
    bgClose = map.Remap(bgClose);
}
