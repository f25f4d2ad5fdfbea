#pragma once
// The achievements pop-up: the lifetime bricks goal as a header counter with a bar, and one row per other goal
// (AchievementItem), in AchievementManager's order. Rows are made from a template the first time they are needed
// and reused at every later opening, which re-reads every row.
//
// While it shows, the figures follow the game: the level, brick and black-brick counts through GameSignals, and
// each ball kind's damage row through the kind's row link (TempBallData::achievementItem), read every frame the
// panel is open (a hit may come every frame; a closed panel reads nothing).
#include "engine/core/Signal.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/UI/BasePanelUI.h"

#include <vector>

namespace engine
{
class GameObject;
class Image;
class Text;
} // namespace engine

class AchievementData;
class AchievementItem;

class AchievementPanel : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(AchievementPanel)
    AchievementPanel() = default;
    AchievementPanel(const AchievementPanel&) = default;

    engine::Button* btnClose = nullptr;
    engine::Button* bgClose = nullptr;
    engine::Text* titleText = nullptr;
    std::vector<AchievementItem*> itemList;     // rows in use order, grown on demand
    engine::GameObject* itemTemplate = nullptr; // the row every new row is copied from (kept hidden)
    engine::GameObject* gridTsf = nullptr;      // the container rows are created in
    engine::Text* breakBrickCountText = nullptr;
    engine::Text* breakBrickCountTip = nullptr;
    engine::Image* breakBrickBar = nullptr;
    const AchievementData* breakBrickAData = nullptr; // the lifetime bricks goal, shown in the header
    AchievementItem* blackBrickCountAcItem = nullptr;
    AchievementItem* eachLevelAcItem = nullptr;

    // Listens to the achievement signals and to language changes.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void BtnEvent() override;
    void Show() override;

    void UpdateItemList();
    void UpdateBreakBricksCount(const AchievementData& ad);
    // Live updates; nothing while the panel is closed.
    void UpdateBreakBrickCount();
    void UpdateBlackBreakBrickCount();
    void UpdateReachLevel();
    // "language_change": an open panel rewrites its texts.
    void OnLanguageChange(void* sender, const ZoEvent::Event& e);

private:
    // Drops the ball kinds' links to this panel's rows.
    void UnlinkRows();

    engine::Connections m_links;
};
