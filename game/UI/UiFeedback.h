#pragma once
// What every screen does to answer a press: a sound (Click on an accepted press, Error1 on a refused one) and a
// floating tip with a localized text. One place for both, so every screen sounds and tips alike.
#include "game/Core/GameEnums.h"

#include <initializer_list>

class BasePanelUI;

namespace engine
{
class Button;
} // namespace engine

namespace UiFeedback
{

// Plays the sound named after the member, once, at full volume.
void PlaySound(SoundType st);
// Shows the localized text of key as a floating tip (nothing while the scene has no floating-text layer).
void ShowFloatingTip(const char* key);
// Each of the buttons (null ones skipped) closes the panel, then plays Click.
void CloseOnPress(BasePanelUI& panel, std::initializer_list<engine::Button*> buttons);

} // namespace UiFeedback
