/*
 * Fills a details pop-up from a ball kind's live record, places it at a given world position and
 * slides it back inside the canvas. The figures are read at the moment of the call and are not
 * refreshed while the pop-up stays open, so a later change shows at the next ShowBallInfo. A label
 * or root that is not set is skipped.
 */
#include "game/UI/MainPanelBallInfo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/BaseBallData.h"
#include "game/Core/DataManager.h"
#include "game/Core/TempBallData.h"
#include "toolkit/Util/Localization.h"

#include <fmt/format.h>

namespace
{
void SetText(engine::Text* t, const std::string& s)
{
    if (t)
        t->SetText(s);
}
} // namespace

void MainPanelBallInfo::ShowBallInfo(TempBallData* tbd, engine::Vector3 pos)
{
    if (!tbd)
        return;
    tempBallData = tbd;
    const DataManager* dm = DataManager::Instance();
    const Localization* loc = Localization::Instance();
    int count = 0;
    dm->GetBallCount(tbd->ballType, count);
    ballCount = count;

    const BaseBallData* row = tbd->baseBallData;
    SetText(ballName, fmt::format("{0}({1})", row ? row->ballName : std::string(), ballCount));
    SetText(ballDesc, row ? row->ballDesc : std::string());
    if (infoRoot)
    {
        infoRoot->transform().SetPosition(pos);
        infoRoot->SetActive(true);
        KeepOnScreen();
    }

    const std::string speed = loc->GetString("speed");
    if (dm->prestigeBallSpeedIncrease > 1)
        SetText(att1,
                fmt::format("{0}:{1}({2}x{3})", speed, tbd->uiShowSpeed, tbd->speed, dm->prestigeBallSpeedIncrease));
    else
        SetText(att1, fmt::format("{0}:{1}", speed, tbd->uiShowSpeed));

    // finalPower is printed as stored; this product only feeds the bracket that explains it. A
    // prestige multiplier of 3 with the BASIC doubling gives 6, so a power of 5 reads "(5x6)". At
    // 1 the bracket is left out.
    int multiplier = dm->prestigeBallPowerMultiplier;
    if (tbd->ballType == BallType::BASIC && dm->basicBallPowerx2)
        multiplier *= 2;
    const std::string power = loc->GetString("power");
    if (multiplier > 1)
        SetText(att2, fmt::format("{0}:{1}({2}x{3})", power, tbd->finalPower, tbd->power, multiplier));
    else
        SetText(att2, fmt::format("{0}:{1}", power, tbd->finalPower));

    // Cleared first because the pop-up is reused: a PLASMA range would otherwise stay under the
    // next kind.
    SetText(att3, "");
    if (tbd->ballType == BallType::SCATTER)
        SetText(att3, fmt::format("{0}:{1}", loc->GetString("extraBallCount"), tbd->extraBall));
    else if (tbd->ballType == BallType::PLASMA)
        SetText(att3, fmt::format("{0}:{1}", loc->GetString("range"), tbd->range));
}

// Needs infoRoot to be set, which ShowBallInfo checks. On a screen from 0 to 1000, a box starting
// at -40 moves by 40 and one ending at 1030 moves by -30. A box as wide as the screen or wider is
// centred, since no shift could fit both edges.
void MainPanelBallInfo::KeepOnScreen()
{
    auto* rt = infoRoot->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    if (!canvas || !canvas->rectTransform())
        return;
    rt->ForceUpdate();
    const engine::Rect box = rt->GetWorldRect();
    const engine::Rect screen = canvas->rectTransform()->GetWorldRect();
    float dx = 0.f;
    if (box.width >= screen.width)
        dx = screen.center().x - box.center().x;
    else if (box.x < screen.x)
        dx = screen.x - box.x;
    else if (box.xMax() > screen.xMax())
        dx = screen.xMax() - box.xMax();
    if (dx != 0.f)
        infoRoot->transform().SetPosition(infoRoot->transform().position() + engine::Vector3{dx, 0.f, 0.f});
}

void MainPanelBallInfo::Hide()
{
    if (infoRoot)
        infoRoot->SetActive(false);
}
