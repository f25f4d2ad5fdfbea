#pragma once
// One card of the power-up panel: the power-up's icon, name, description (the Demon Core's with its damage) and
// duration, greyed under a mask when it cannot be used (no charge, or used already in this prestige run). A tap on
// a usable card starts the power-up on the field and closes the panel; a tap on a greyed one does nothing.
#include "engine/core/Component.h"

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

class PowerUpData;
class PowerUpPanel;

class PowerUpItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(PowerUpItem)

    engine::Text* nameText = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* desText = nullptr;
    engine::Text* durText = nullptr;
    engine::Button* btn = nullptr;
    PowerUpData* powerUpData = nullptr; // owned by DataManager
    bool canUse = false;
    engine::Image* canUseMask = nullptr;
    int demonCoreDamage = 0;       // the damage the Demon Core's card shows
    PowerUpPanel* panel = nullptr; // the panel holding the card (its icons)

    // Wires the tap once; the panel wires its cards when it starts, before a card has ever shown.
    void WireTap();
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void Init(PowerUpData* pud);
    // The tap: nothing unless canUse.
    void OnClick();

private:
    bool m_wired = false;
};
