#pragma once
// The boss fight overlay, laid over the boss brick: the boss's picture, name and hit-point bar, one icon per timed
// ability (whose items also run the abilities' timers), the half- and double-damage markers, the countdown of a
// time limit, the tooltip of a held icon and the switch-off buttons. Hidden outside fights; the playfield tells it
// when a fight starts and ends and when the boss's hit points change (GameSignals).
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "game/Core/BigNumber.h"
#include "game/Core/BossBrickData.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/UI/BasePanelUI.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class Text;
} // namespace engine

class BossDamageSkillItem;
class BossSkillDisableItem;
class BossSkillItem;

class BossBrickUI : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(BossBrickUI)
    BossBrickUI() = default;
    // Copies the scene references; the fight shown belongs to the original only.
    BossBrickUI(const BossBrickUI& o);

    // Price backgrounds by cost type.
    engine::Color goldColor{0.86f, 0.62f, 0.12f, 1.f};
    engine::Color bbColor{0.20f, 0.22f, 0.30f, 1.f};
    engine::Color moneyColor{0.30f, 0.62f, 0.30f, 1.f};
    engine::RectTransform* bgRect = nullptr; // the overlay's rectangle, over the boss brick (the rootRect)
    engine::RectTransform* trObj = nullptr;  // its upper-right and lower-left corner markers
    engine::RectTransform* blObj = nullptr;
    engine::Image* bossIcon = nullptr;
    engine::Text* bossName = nullptr;
    engine::Image* bar = nullptr; // hit points left, a filled image
    engine::Text* hpText = nullptr;
    std::optional<BossBrickData> bossBrickData;
    std::vector<BossSkillItem*> skillItemList;
    BossDamageSkillItem* doubleSkillItem = nullptr;
    BossDamageSkillItem* halfSkillItem = nullptr;
    engine::GameObject* timeLimitRoot = nullptr;
    engine::Text* timeLimitText = nullptr;
    engine::GameObject* tipRoot = nullptr;
    engine::Text* tipText = nullptr;
    engine::Vector3 offsetPos{25.f, 125.f, 0.f}; // the tooltip's offset from the held icon, canvas units
    engine::GameObject* disableRoot = nullptr;
    engine::GameObject* shieldMark = nullptr; // over the brick while the boss's shield is up
    std::vector<BossSkillDisableItem*> disableItemList;

    // Listens to the playfield's boss signals and to language changes.
    void Awake() override;
    void OnDestroy() override;

    // Screen points (pixels) of the boss brick's centre and corners.
    void SetSizePos(engine::Vector3 pos, engine::Vector3 topRight, engine::Vector3 bottomLeft);
    void Show(const BossBrickData& bbd);
    // Opened by id outside a fight it shows nothing: the fight opens it.
    void Show() override;
    using BasePanelUI::Show;
    void Hide() override;
    void UpdateHpBar(const BigNumber& curHP);
    void ShowTimeLimit(bool show);
    void UpdateTimeLimit(int seconds);
    // pos: screen pixels.
    void ShowTip(const std::string& content, engine::Vector3 pos);
    void HideTip();
    // The shield ability's look: the boss takes no damage while it shows.
    void ShowShield(bool show);
    // Switches off every shown timed ability of that type.
    void DisableSkill(BossSkillType type);
    void InitDisableSkillList();
    void HideAllSkillItems();
    void HideAllDisableSkillList();
    // "language_change": the shown boss's name and switch-off texts in the new language.
    void OnLanguageChange(void* sender, const ZoEvent::Event& e);

    // The tooltip of an ability: its name in green over its description.
    static std::string TipText(const BossSkillData& bsd);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void CentreShownItems();

    engine::Connections m_links;
};
