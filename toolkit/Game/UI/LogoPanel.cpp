/*
 * Waits out the logo time, then moves on to the next scene. A gate that is set must call the
 * function it receives, or the scene is not loaded.
 */
#include "toolkit/Game/UI/LogoPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "toolkit/Game/Main.h"

void LogoPanel::Start()
{
    Invoke("LoadNextScene", logoDurTime, [this] { OnLogoTimeOver(); });
}

void LogoPanel::OnLogoTimeOver()
{
    if (beforeNextScene)
        beforeNextScene([this] { LoadNextScene(); });
    else
        LoadNextScene();
}

void LogoPanel::LoadNextScene()
{
    // Checked at the load itself, so a failure that comes up during the logo or the gate still
    // counts.
    if (const Main* m = Find<Main>(); m && m->startFailed)
    {
        engine::Log::Debug("LogoPanel: the start-up stopped; {} is not loaded", NextScene);
        return;
    }
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
        scenes->LoadScene(NextScene);
    else
        engine::Log::Error("LogoPanel: no scene manager to load {}", NextScene);
}
