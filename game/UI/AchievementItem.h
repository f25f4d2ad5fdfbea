#pragma once
// One row of the achievement panel: the goal's description, its progress figure (never above the goal), the ball
// kind's icon and a bar where the goal has them, and a mark once it is finished. Rows are made from the panel's
// template and live as long as the panel; each opening points a row at its record again.
#include "engine/core/Component.h"

namespace engine
{
class GameObject;
class Image;
class Text;
} // namespace engine

class AchievementData;

class AchievementItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(AchievementItem)

    engine::Text* achievementNameText = nullptr;
    engine::Text* curCountText = nullptr;
    engine::Image* achievementIcon = nullptr; // the ball kind's picture (ball-damage rows only)
    // The goal's emblem where no ball icon shows (a colour emoji in a text).
    engine::Text* typeIcon = nullptr;
    engine::GameObject* progressRoot = nullptr; // the bar's track
    engine::Image* bar = nullptr;               // filled by the progress, clipped at 1
    engine::GameObject* finishedMark = nullptr;
    const AchievementData* achData = nullptr; // owned by AchievementManager
    int curCount = 0;                         // the progress shown, never above the goal

    // Points the row at ad and writes every part of it. A ball-damage row becomes its kind's row
    // (TempBallData::achievementItem), which the panel refreshes while it shows.
    void Init(const AchievementData& ad);
    // Re-reads the progress of the record shown.
    void UpdateCurCount();
    void UpdateIsFinish();

    void RemapReferences(const engine::CloneMap& map) override;
};
