/*
 * Polls the world's input every update and passes key presses to the UI and sound managers. Each
 * is looked up when needed, so a key does nothing while its manager is absent.
 */
#include "toolkit/Util/WindowKeys.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Game/UI/UIManager.h"

bool WindowKeys::ToggleMute()
{
    SoundManager* sm = Find<SoundManager>();
    if (sm == nullptr)
        return false;
    // One of the two still on is enough to silence both.
    if (sm->SoundOpen() || sm->MusicOpen())
    {
        sm->StopSound();
        sm->StopMusic();
        return false;
    }
    sm->ResumeSound();
    sm->ResumeMusic();
    return true;
}

void WindowKeys::Update()
{
    const engine::Input& in = world().input();
    if (in.GetKeyDown(engine::KeyCode::Escape))
        if (UIManager* ui = Find<UIManager>())
            ui->CloseTopScreen();
    if (in.GetKeyDown(engine::KeyCode::M))
        ToggleMute();
}
