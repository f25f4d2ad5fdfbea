/*
 * Routes sounds to SoundManager and tips through Localization to the scene's fly-text panel, and
 * wires close buttons to a panel.
 */
#include "game/UI/UiFeedback.h"

#include "engine/ui/Button.h"
#include "game/Core/GameManager.h"
#include "game/Misc/FlyTextPanel.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Game/UI/BasePanelUI.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/Singleton.h"

#include <string>

namespace UiFeedback
{

void PlaySound(SoundType st)
{
    SoundManager::Instance()->PlayAudio(std::string(ToString(st)), false, 1.f);
}

void ShowFloatingTip(const char* key)
{
    const GameManager* gm = Find<GameManager>();
    if (gm && gm->flyTextPanel)
        gm->flyTextPanel->ShowText(Localization::Instance()->GetString(key));
}

// The listeners hold a reference to the panel, so it must outlive them. They are added to those
// already there, so a second call would close and click twice.
void CloseOnPress(BasePanelUI& panel, std::initializer_list<engine::Button*> buttons)
{
    for (engine::Button* b : buttons)
        if (b)
            b->onClick.AddListener([&panel] {
                panel.Hide();
                PlaySound(SoundType::Click);
            });
}

} // namespace UiFeedback
