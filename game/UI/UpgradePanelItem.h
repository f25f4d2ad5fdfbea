#pragma once
// One ball kind's row of the upgrades panel: icon, name and owned count, the kind's two upgrades (splash range,
// extra balls or speed; and power) and the delete button, which takes two presses: the first arms it, the second
// takes one ball of the kind off the field. The row is hidden while the player owns no ball of the kind.
#include "engine/core/Component.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

class TempBallData;
class UpgradePanelAttItem;

class UpgradePanelItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(UpgradePanelItem)

    engine::GameObject* itemRoot = nullptr; // the row's visible part
    engine::Text* ballCountText = nullptr;  // "(X{count})"
    engine::Text* ballNameText = nullptr;
    engine::Image* ballIcon = nullptr;
    UpgradePanelAttItem* att1 = nullptr; // range (PLASMA), extra balls (SCATTER) or speed
    UpgradePanelAttItem* att2 = nullptr; // power
    engine::Button* deleteBtn = nullptr; // its own image is the one tinted yellow / red
    engine::Text* deleteText = nullptr;
    bool deleteConfirm = false;           // armed: the next press deletes
    TempBallData* tempBallData = nullptr; // owned by DataManager

    // Wires the delete button (on the row's first showing, before any press can reach it).
    void Awake() override;

    void Init(TempBallData* tbd);
    void ResetDeleteBtn();
    void OnDeleteBtnPress();
    // Whether the row shows (the player owns a ball of its kind).
    bool IsShown() const;
};
