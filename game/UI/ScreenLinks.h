#pragma once
// How the main panel reaches managers and screens that may not be in the scene: a manager is used only when one
// lives (never created on demand), and a screen only when GameManager holds it. Screens and services that are
// still being built are joined here as soon as their headers exist, so the main panel needs no edit for them:
//   - the pop-up screens (upgrades, power-ups, achievements, prestige, settings, skills/boss): ShowPanel;
//   - the boss fight's exit (GamePlayManager::HideBossBrick): HideBossBrick;
//   - the advertising bridge's preload (SDKManagerV2::LoadRewardVideo): LoadRewardVideo.
#include "engine/core/World.h"
#include "toolkit/Game/UI/BasePanelUI.h"

#if __has_include("game/UI/UpgradesPanel.h")
#include "game/UI/UpgradesPanel.h"
#endif
#if __has_include("game/UI/PowerUpPanel.h")
#include "game/UI/PowerUpPanel.h"
#endif
#if __has_include("game/UI/AchievementPanel.h")
#include "game/UI/AchievementPanel.h"
#endif
#if __has_include("game/UI/PrestigePanel.h")
#include "game/UI/PrestigePanel.h"
#endif
#if __has_include("game/UI/SettingPanel.h")
#include "game/UI/SettingPanel.h"
#endif
#if __has_include("game/UI/BossPanel.h")
#include "game/UI/BossPanel.h"
#endif
#if __has_include("toolkit/SDK/SDKManagerV2.h")
#include "toolkit/SDK/SDKManagerV2.h"
#define TESSAR_HAS_SDK_MANAGER 1
#endif

namespace ScreenLinks
{

// The live manager of type T, or nullptr; unlike T::Instance() this never makes one.
template <class T> T* Existing()
{
    if (T::HasInstance())
        return T::Instance();
    engine::World* w = engine::World::Current();
    return w ? w->FindObjectOfType<T>(true) : nullptr;
}

// Shows a screen held by GameManager; nothing while the screen is absent or its class is not written yet.
template <class P> void ShowPanel(P* panel)
{
    if constexpr (requires { static_cast<BasePanelUI*>(panel); })
    {
        if (panel)
            static_cast<BasePanelUI*>(panel)->Show();
    }
}

// Leaves a boss fight from its exit button, once the playfield has boss fights.
template <class G> void HideBossBrick(G* gpm, bool result, bool exitBtn)
{
    if constexpr (requires { gpm->HideBossBrick(result, exitBtn); })
        gpm->HideBossBrick(result, exitBtn);
}

template <class S> void LoadRewardVideoOn(S* sdk)
{
    if constexpr (requires { sdk->LoadRewardVideo(); })
        if (sdk)
            sdk->LoadRewardVideo();
}

// Preloads a rewarded video through the advertising bridge, when there is one.
inline void LoadRewardVideo()
{
#ifdef TESSAR_HAS_SDK_MANAGER
    LoadRewardVideoOn(Existing<SDKManagerV2>());
#endif
}

} // namespace ScreenLinks
