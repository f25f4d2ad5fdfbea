#pragma once
// One tutorial hint at a time: a pointer with a short text placed next to the control the player should try.
// Hints appear at fixed moments of the first run and go away when the player uses that control; a new hint
// replaces the one showing, and only the current one is hidden by its control.
#include "engine/core/Signal.h"
#include "game/Core/GameEnums.h"
#include "toolkit/Util/Singleton.h"

namespace engine
{
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

class GuideManager : public Singleton<GuideManager>
{
public:
    TESSAR_CLONEABLE(GuideManager)
    GuideManager() = default;
    GuideManager(const GuideManager& o) : Singleton<GuideManager>(o) {}

    engine::GameObject* guideRoot = nullptr; // pointer and text
    engine::Text* guideText = nullptr;
    engine::Image* guideArrow = nullptr;
    // Anchors in the layout the hint is moved to.
    engine::RectTransform* clickPos = nullptr;
    engine::RectTransform* powerUpPos = nullptr;
    engine::RectTransform* prestigePos = nullptr;
    engine::RectTransform* achPos = nullptr;
    engine::RectTransform* bossPos = nullptr;
    GuideType curShowGuide = GuideType::None;

    // Routes the data layer's hint calls here.
    void Awake() override;
    // Keys U, I, O, P show the power-up, achievement, prestige and boss hints (testing the hints on a desktop).
    void Update() override;

    void ShowGuide(GuideType gt);
    // Hides the hint only when hideType is the one showing.
    void HideGuide(GuideType hideType);
    // The anchor of a hint; nullptr for None.
    engine::RectTransform* GetGuidePosTsf(GuideType gt) const;

private:
    engine::Connections m_links;
};
