#pragma once
// The skills and boss screen behind the main panel's skills button. The skill half: the skill points, one branch
// per ball kind with four nodes each, and the selected node's description, price and buy button (a node needs
// its predecessor in the branch; the first node of a branch needs none). The boss gate: the current boss, its
// level, the black bricks a fight costs on a bar that fills as the black bricks approach the price, and the
// fight button, which charges the price, starts the fight, asks for the interstitial and closes the screen.
//
// Every opening rebuilds all texts and nodes and keeps the previous selection (the first node of the catalogue
// before any). While open, the bar follows the black bricks (GameSignals::bossCostChanged).
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "game/Core/BigNumber.h"
#include "toolkit/Game/UI/BasePanelUI.h"

#include <vector>

namespace engine
{
class Image;
class Text;
} // namespace engine

namespace ZoEvent
{
struct Event;
}

class SkillData;
class SkillTree;

class BossPanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(BossPanel)
    BossPanel() = default;
    BossPanel(const BossPanel&) = default;

    engine::Button* btnClose = nullptr;
    engine::Button* bgClose = nullptr;
    engine::Text* titleText = nullptr;

    // Skill half.
    engine::Text* skillPointText = nullptr;
    engine::Text* skillDesc = nullptr;
    engine::Text* costText = nullptr;
    engine::Text* buyText = nullptr;
    engine::Button* buyBtn = nullptr;
    std::vector<SkillTree*> treeList; // entry t - 1 is branch t; filled by the scene builder
    engine::Color skillNormal;
    engine::Color skillSelect;
    engine::Color skillGet;
    // The selected node (nullptr before the first opening) and its predecessor in the branch (nullptr for the
    // first node of a branch: it needs none). Both owned by DataManager.
    SkillData* curSelectData = nullptr;
    SkillData* frontSkillData = nullptr;

    // Boss gate.
    engine::Text* fightBossText = nullptr;
    engine::Text* bossLevelText = nullptr;
    engine::Text* bossNameText = nullptr;
    engine::Image* bossIcon = nullptr;
    engine::Text* fightCostText = nullptr;
    engine::Image* fightBossBar = nullptr; // filled by black bricks / price
    engine::Button* fightBossBtn = nullptr;
    engine::Text* fightBossTipText = nullptr;
    BigNumber fightBossUse; // black bricks the next fight costs

    // Hears the black bricks (GameSignals) and the language switch ("language_change").
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void BtnEvent() override;
    void Show() override;
    using BasePanelUI::Show;

    void UpdatrSkillPoint();
    // The level, name and portrait of the next boss.
    void UpdateBossLevel();
    void UpdateCostText();
    void UpdateCostBar();
    void UpdateSkillTree();
    void SelectSkill(SkillData* sd);
    void UpdateBuyBtn();
    void BuyBtnPress();
    void FightBtnEvent();
    // The "language_change" listener of the event bus: an open panel rewrites its texts.
    void OnLanguageEvent(void* sender, const ZoEvent::Event& e);

private:
    void OnBtnClose();
    // Every text and node of the panel from the data as it is now.
    void Refresh();

    engine::Connections m_links;
};
