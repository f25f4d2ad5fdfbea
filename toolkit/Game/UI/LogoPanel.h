#pragma once
// The logo scene's timer: logoDurTime seconds after its start it loads the scene NextScene. A gate set by the
// scene (the privacy consent of a first start) may hold the load until the player has answered; a start-up that
// stopped on an error (no network: Main's box, whose button quits) holds it for good.
#include "engine/core/Component.h"

#include <functional>
#include <string>

class LogoPanel : public engine::Component
{
public:
    TESSAR_CLONEABLE(LogoPanel)
    LogoPanel() = default;
    LogoPanel(const LogoPanel&) = default;

    float logoDurTime = 2.f; // seconds
    std::string NextScene = "GameScene";
    // When set, called at the end of the logo time with the load to run once the gate opens.
    std::function<void(std::function<void()> load)> beforeNextScene;

    void Start() override;
    // The gate, then the load (what the timer runs).
    void OnLogoTimeOver();
    void LoadNextScene();
};
