/*
 * Shows a hint by moving one shared root object to the anchor of the requested type, setting its
 * localized text and activating it. Requests arrive from the guideDue signal, the test keys or
 * direct calls, and they all pass through ShowGuide. curShowGuide remembers the latest request,
 * which HideGuide checks before it hides anything.
 */
#include "game/Misc/GuideManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/GameSignals.h"
#include "toolkit/Util/Localization.h"

#include <string>

void GuideManager::Awake()
{
    SetInstance(this);
    // Without a GameSignals object nothing is connected, and hints then come only from the keys
    // and direct calls.
    if (GameSignals* signals = Find<GameSignals>())
        m_links += signals->guideDue.Connect([this](GuideType gt) { ShowGuide(gt); });
}

void GuideManager::Update()
{
    const engine::Input& in = world().input();
    if (in.GetKeyDown(engine::KeyCode::U))
        ShowGuide(GuideType::PowerUp);
    if (in.GetKeyDown(engine::KeyCode::I))
        ShowGuide(GuideType::Achievement);
    if (in.GetKeyDown(engine::KeyCode::O))
        ShowGuide(GuideType::Prestige);
    if (in.GetKeyDown(engine::KeyCode::P))
        ShowGuide(GuideType::Boss);
}

void GuideManager::ShowGuide(GuideType gt)
{
    // Recorded before the anchor lookup, so HideGuide recognises this type even when its anchor is
    // unset.
    curShowGuide = gt;
    if (engine::RectTransform* anchor = GetGuidePosTsf(gt))
    {
        if (guideRoot)
            guideRoot->transform().SetPosition(anchor->transform().position());
        // The text key is "guide_" followed by the type's name from ToString, so renaming a type
        // there also changes the key looked up.
        if (guideText)
            guideText->SetText(Localization::Instance()->GetString("guide_" + std::string(ToString(gt))));
    }
    if (guideRoot)
        guideRoot->SetActive(true);
}

void GuideManager::HideGuide(GuideType hideType)
{
    // With the Boss hint showing, HideGuide(PowerUp) returns here and the Boss hint stays.
    if (hideType != curShowGuide)
        return;
    if (guideRoot)
        guideRoot->SetActive(false);
    curShowGuide = GuideType::None;
}

engine::RectTransform* GuideManager::GetGuidePosTsf(GuideType gt) const
{
    switch (gt)
    {
    case GuideType::ClickBrick:
        return clickPos;
    case GuideType::PowerUp:
        return powerUpPos;
    case GuideType::Achievement:
        return achPos;
    case GuideType::Prestige:
        return prestigePos;
    case GuideType::Boss:
        return bossPos;
    case GuideType::None:
        break;
    }
    return nullptr;
}
