#pragma once
// The ball details pop-up shown while a ball shop button is held down.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine
{
class GameObject;
class Text;
} // namespace engine

class TempBallData;

class MainPanelBallInfo : public engine::Component
{
public:
    TESSAR_CLONEABLE(MainPanelBallInfo)

    engine::GameObject* infoRoot = nullptr;
    engine::Text* ballName = nullptr; // "name(count)"
    engine::Text* ballDesc = nullptr;
    engine::Text* att1 = nullptr; // speed line
    engine::Text* att2 = nullptr; // power line
    engine::Text* att3 = nullptr; // extra balls (SCATTER) or range (PLASMA), else empty
    TempBallData* tempBallData = nullptr;
    int ballCount = 0;

    // Fills the pop-up for tbd and shows it at pos (world position), moved sideways as far as needed to stay
    // on screen (the cards at the row's ends are narrower than the pop-up's half width from the edge).
    void ShowBallInfo(TempBallData* tbd, engine::Vector3 pos);
    void Hide();

private:
    void KeepOnScreen();
};
