/*
 * Draws and sells one upgrade, with everything that differs between the upgrade types kept in the
 * kRules table. Init binds the row to a record and a type, UpdateAtt turns the matching rule into
 * texts, flags and upgradeCost, and UpdateBtnBg draws the bar from those stored values. A press
 * goes through UpdateAtt again before any money is taken, then raises the level and redraws. Money
 * events reach only the bar, so they rely on the price left by the last UpdateAtt.
 */
#include "game/UI/UpgradePanelAttItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/FlyTextPanel.h"
#include "game/Misc/UConstGame.h"
#include "game/UI/UiFeedback.h"
#include "game/UI/UpgradesPanel.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Util/Localization.h"

#include <fmt/format.h>

#include <string>

using UiFeedback::PlaySound;
using UiFeedback::ShowFloatingTip;

namespace
{

constexpr const char* kMaxLevelText = "MAX LEVEL";
// Told after the speed name while the speed-limit skill is owned: the speed maximum is two levels higher.
constexpr const char* kSpeedLimitSuffix = "<size=20>ML+2</size>";

// What one upgrade type shows, charges and raises. The ball rows read their kind's record (never nullptr for
// them); the tap and laser rows read DataManager alone.
struct AttRule
{
    // The key RuleOf searches by; a type without an entry has no rule.
    UpgradeBtnType type;
    const char* nameKey;
    // When true, UpdateAtt and OnUpgradeBtnPress stop on a null record, which is what lets the
    // ball lambdas dereference t without a check of their own.
    bool needsBall;
    int (*current)(const TempBallData* t, const DataManager& dm);
    int (*next)(const TempBallData* t, const DataManager& dm);
    BigNumber (*price)(const TempBallData* t, const DataManager& dm);
    bool (*atMax)(const TempBallData* t, const DataManager& dm);
    void (*raise)(TempBallData* t, DataManager& dm);
};

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Whatever a rule needs has to arrive through t or dm. A new upgrade type needs an
// entry here, and one with a maximum also needs a flag in UpdateAtt and a case in IsAtMax.
constexpr AttRule kRules[] = {
    {UpgradeBtnType::PowerUp, "power", true, [](const TempBallData* t, const DataManager&) { return t->power; },
     [](const TempBallData* t, const DataManager&) { return t->nextPower; },
     [](const TempBallData* t, const DataManager&) { return t->powerUpgradeCost; },
     [](const TempBallData* t, const DataManager&) {
         return t->powerLevel >= DataManager::BallMaxPowerLevel(t->ballType);
     },
     [](TempBallData* t, DataManager&) { t->PowerUp(); }},
    {UpgradeBtnType::SpeedUp, "speed", true, [](const TempBallData* t, const DataManager&) { return t->speed; },
     [](const TempBallData* t, const DataManager&) { return t->nextSpeed; },
     [](const TempBallData* t, const DataManager&) { return t->speedUpgradeCost; },
     [](const TempBallData* t, const DataManager& dm) { return t->speedLevel >= dm.BallMaxSpeedLevel(t->ballType); },
     [](TempBallData* t, DataManager&) { t->SpeedUp(); }},
    {UpgradeBtnType::RangeUp, "range", true, [](const TempBallData* t, const DataManager&) { return t->range; },
     [](const TempBallData* t, const DataManager&) { return t->nextRange; },
     [](const TempBallData* t, const DataManager&) { return t->rangeUpgradeCost; },
     [](const TempBallData* t, const DataManager&) { return t->rangeLevel >= UConst::Value_MaxRangeLevel; },
     [](TempBallData* t, DataManager&) { t->RangeUp(); }},
    {UpgradeBtnType::ExtraBallUp, "extraBallCount", true,
     [](const TempBallData* t, const DataManager&) { return t->extraBall; },
     [](const TempBallData* t, const DataManager&) { return t->nextExtraBall; },
     [](const TempBallData* t, const DataManager&) { return t->extraBallUpgradeCost; },
     [](const TempBallData* t, const DataManager&) { return t->extraBallLevel >= UConst::Value_MaxExtraBallLevel; },
     [](TempBallData* t, DataManager&) { t->ExtraCountUp(); }},
    {UpgradeBtnType::ClickX, "clickX", false, [](const TempBallData*, const DataManager& dm) { return dm.clickDamage; },
     [](const TempBallData*, const DataManager& dm) { return dm.clickDamage + 1; },
     [](const TempBallData*, const DataManager& dm) { return dm.ClickDamageUpgradeCost(); },
     [](const TempBallData*, const DataManager&) { return false; },
     [](TempBallData*, DataManager& dm) { dm.ClickDamageUpgrade(1); }},
    {UpgradeBtnType::LASERS, "lasers", false, [](const TempBallData*, const DataManager& dm) { return dm.laserDamage; },
     [](const TempBallData*, const DataManager& dm) { return dm.laserDamage + UConst::Value_DefaultLaserDamage; },
     [](const TempBallData*, const DataManager& dm) { return dm.LaserDamageUpgradeCost(); },
     [](const TempBallData*, const DataManager&) { return false; },
     [](TempBallData*, DataManager& dm) { dm.LaserLevelUpgrade(); }},
};

// Gives nullptr for a type outside the table, such as the None a row holds before Init, so callers
// check the result.
const AttRule* RuleOf(UpgradeBtnType bt)
{
    for (const AttRule& r : kRules)
        if (r.type == bt)
            return &r;
    return nullptr;
}

// OnEnable and OnDisable both build their handler here from the same object and method, so the one
// taken off the bus matches the one put on.
ZoEvent::EventManager::EventHandler MoneyHandler(UpgradePanelAttItem* item)
{
    return ZoEvent::EventManager::EventHandler::Of(item, &UpgradePanelAttItem::OnMoneyChange);
}

} // namespace

void UpgradePanelAttItem::Awake()
{
    if (upgradeBtn)
        upgradeBtn->onClick.AddListener([this] { OnUpgradeBtnPress(); });
}

void UpgradePanelAttItem::OnEnable()
{
    ZoEvent::EventManager::Instance()->Register(UConst::Event_MoneyChange, MoneyHandler(this));
}

void UpgradePanelAttItem::OnDisable()
{
    // The bus may already be gone when the scene is torn down.
    if (ZoEvent::EventManager* bus = Find<ZoEvent::EventManager>())
        bus->UnRegister(UConst::Event_MoneyChange, MoneyHandler(this));
}

// Binds the row and redraws it whole. The order matters: UpdateAtt sets upgradeCost and the
// maximum flags, and UpdateBtnBg then reads them.
void UpgradePanelAttItem::Init(TempBallData* tbd, UpgradeBtnType bt)
{
    tempBallData = tbd;
    btnType = bt;
    const AttRule* rule = RuleOf(bt);
    if (rule && attName)
    {
        std::string name = Localization::Instance()->GetString(rule->nameKey);
        // The name is written only in Init, so a row already on show gains the suffix at its next
        // Init, not at a plain UpdateAtt.
        if (bt == UpgradeBtnType::SpeedUp && DataManager::Instance()->speedLimit)
            name += kSpeedLimitSuffix;
        attName->SetText(name);
    }
    UpdateAtt();
    UpdateBtnBg();
}

void UpgradePanelAttItem::UpdateAtt()
{
    const AttRule* rule = RuleOf(btnType);
    if (!rule || (rule->needsBall && !tempBallData))
        return;
    const DataManager& dm = *DataManager::Instance();
    const bool atMax = rule->atMax(tempBallData, dm);
    // Each flag also tests the row's type, so at most one can be true and a row given another type
    // drops its old flag. A PowerUp row at its maximum has isMaxPower true and the other three
    // false.
    isMaxPower = btnType == UpgradeBtnType::PowerUp && atMax;
    isMaxSpeed = btnType == UpgradeBtnType::SpeedUp && atMax;
    isMaxRange = btnType == UpgradeBtnType::RangeUp && atMax;
    isMaxExtraBall = btnType == UpgradeBtnType::ExtraBallUp && atMax;
    const int current = rule->current(tempBallData, dm);
    // At the maximum there is no next value or price to show, so the rule's next and price are not
    // asked and upgradeCost stays untouched.
    if (atMax)
    {
        if (attChange)
            attChange->SetText(std::to_string(current));
        if (priceText)
            priceText->SetText(kMaxLevelText);
        return;
    }
    // With a tap damage of 4 this reads "4>>5".
    if (attChange)
        attChange->SetText(fmt::format("{0}>>{1}", current, rule->next(tempBallData, dm)));
    upgradeCost = rule->price(tempBallData, dm);
    if (priceText)
        priceText->SetText(upgradeCost.ToString());
}

// Reports what the last UpdateAtt found and does not ask the record again, which lets a press
// compare the drawn state with the fresh one. Tap and laser rows have no flag and end in the
// default, in line with their rules, whose atMax returns false.
bool UpgradePanelAttItem::IsAtMax() const
{
    switch (btnType)
    {
    case UpgradeBtnType::PowerUp:
        return isMaxPower;
    case UpgradeBtnType::SpeedUp:
        return isMaxSpeed;
    case UpgradeBtnType::RangeUp:
        return isMaxRange;
    case UpgradeBtnType::ExtraBallUp:
        return isMaxExtraBall;
    default:
        return false;
    }
}

void UpgradePanelAttItem::UpdateBtnBg()
{
    const GameManager* gm = Find<GameManager>();
    if (!priceBar || !gm)
        return;
    const BigNumber& money = DataManager::Instance()->moneyCount;
    // Money equal to the price already counts as enough. With money 30 and price 120 the other
    // branch fills the bar to 0.25.
    if (money >= upgradeCost)
    {
        priceBar->SetFillAmount(1.f);
        priceBar->color = gm->btnGreenEnable;
    }
    else
    {
        // The price is above the money here, so above 0: the share lies in [0, 1).
        priceBar->SetFillAmount(static_cast<float>((money / upgradeCost).ToDouble()));
        priceBar->color = gm->btnGreenDisable;
    }
    // Comes last because at the maximum upgradeCost is an old price, and the comparison above may
    // have filled the bar with it. Only the fill is overridden; the colour stays as chosen above.
    if (IsAtMax())
        priceBar->SetFillAmount(0.f);
}

// Redraws the bar alone: a change of money alters what is affordable, while the texts and the
// price come from the record.
void UpgradePanelAttItem::OnMoneyChange(void*, const ZoEvent::Event&)
{
    UpdateBtnBg();
}

void UpgradePanelAttItem::OnUpgradeBtnPress()
{
    const AttRule* rule = RuleOf(btnType);
    // A hidden row (a kind with no ball, lasers not unlocked) sells nothing.
    if (!rule || (rule->needsBall && !tempBallData) || !gameObject()->activeInHierarchy())
        return;
    // Any other press on the panel disarms a delete button that waits for its second press.
    if (UpgradesPanel* panel = gameObject()->GetComponentInParent<UpgradesPanel>())
        panel->ResetDeleteBtns();

    // What the player saw has to be copied before UpdateAtt overwrites the flags and upgradeCost.
    const bool shownMax = IsAtMax();
    const BigNumber shownCost = upgradeCost;
    UpdateAtt();
    // Tested on the fresh state and ahead of the price check, so a row that reached its maximum
    // since it was drawn gets the maximum tip and no charge.
    if (IsAtMax())
    {
        UpdateBtnBg();
        ShowFloatingTip("maxLevelTip");
        PlaySound(SoundType::Error1);
        return;
    }
    // If the row was drawn at 100 and the record now asks 150, this press only shows 150 and the
    // next one can pay it. shownMax is needed as well: when a maximum has moved up, the price kept
    // from before may happen to equal the new one, yet the player saw no price at all.
    if (shownMax || upgradeCost != shownCost)
    {
        // The record moved on since the row was drawn: show the new price, take nothing.
        UpdateBtnBg();
        PlaySound(SoundType::Error1);
        return;
    }
    DataManager& dm = *DataManager::Instance();
    // UseMoney announces the new money to every bar, this one still against the price just paid.
    if (!dm.UseMoney(upgradeCost))
    {
        ShowFloatingTip("noMoneyTip");
        PlaySound(SoundType::Error1);
        return;
    }
    // Reached only after the payment went through, so a refused one leaves the level alone.
    // tempBallData is null for tap and laser rows, whose raise ignores it.
    rule->raise(tempBallData, dm);
    // Fetches the next level's price first, so that the bar drawn after it replaces the one the
    // money event drew against the price just paid.
    UpdateAtt();
    UpdateBtnBg();
    PlaySound(SoundType::Upgrade1);
}
