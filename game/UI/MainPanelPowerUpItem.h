#pragma once
// One slot of the main panel's power-up timer strip; the main panel writes into it.
#include "engine/core/Component.h"
#include "game/Core/GameEnums.h"

namespace engine
{
class Text;
} // namespace engine

class MainPanelPowerUpItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(MainPanelPowerUpItem)

    PowerUpType put = PowerUpType::CashedUp;
    engine::Text* nameText = nullptr;
    engine::Text* cdText = nullptr; // seconds left, "{0}s"
};
