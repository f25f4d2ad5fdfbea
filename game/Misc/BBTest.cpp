/*
 * Prints power and level figures when the component starts and reacts to two developer keys while
 * the scene runs. D starts a repeating feed of basic-ball damage that re-arms itself through
 * Invoke; G runs GMTool, which changes the live game through the same upgrade and ball calls as
 * play does. The printed text goes through Out, so setting the stream before Start redirects it.
 */
#include "game/Misc/BBTest.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "game/Core/AchievementManager.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/PrestigeData.h"
#include "game/Core/Shop.h"
#include "game/Core/TempBallData.h"

#include <fmt/format.h>

#include <cmath>
#include <iostream>

std::ostream& BBTest::Out() const
{
    return out ? *out : std::cout;
}

void BBTest::Start()
{
    PrintPowersOfTwo();
    InitBallPower();
}

void BBTest::PrintPowersOfTwo()
{
    // Prints ten lines, from 1 at level 0 to 512 at level 9; 1024 ends the loop.
    for (int p = 0; p < 100 && std::pow(2.0, p) < 1000.0; ++p)
        Out() << fmt::format("Level: {0}  Value : {1}\n", p, static_cast<long long>(std::pow(2.0, p)));
}

int BBTest::MaxLevel(const BallPowerTest& row) const
{
    // With the default fields a cannon row (base 50, add 25) has a cap of 2000000000 / 1000 =
    // 2000000, and (2000000 - 50) / 25 + 1 gives level 79999. Basic balls divide by 2000 instead.
    // A divisor or step of 0 or less gives 0 and avoids a division by zero.
    const int divisor = row.ballType == BallType::BASIC ? powerMulti * 2 : powerMulti;
    if (divisor <= 0 || row.addPower <= 0)
        return 0;
    const int cap = maxInt / divisor;
    // Tenths on both sides, as the catalogue's designer worked it out: (cap - base) / add, rounded down, plus the
    // first level. Integer arithmetic gives that quotient exactly (the tenths cancel).
    return (cap - row.basePower) / row.addPower + 1;
}

void BBTest::InitBallPower()
{
    powerList = {{BallType::BASIC, 1, 1},     {BallType::PLASMA, 3, 3},   {BallType::SNIPER, 5, 5},
                 {BallType::SCATTER, 10, 10}, {BallType::CANNON, 50, 25}, {BallType::POISON, 5, 5}};
    for (const BallPowerTest& row : powerList)
    {
        const int level = MaxLevel(row);
        Out() << fmt::format(
            "{0}_maxLevel:{1}   maxSpeed : {2}  addPower:{3}----------\n", ToString(row.ballType), level,
            static_cast<long long>(row.basePower) + static_cast<long long>(level) * row.addPower, row.addPower);
    }
}

void BBTest::TestCost()
{
    for (int cost = 5; cost <= 250; cost += 5)
        Out() << cost << "\n";
}

void BBTest::SQRTest()
{
    Out() << std::sqrt(v2.x * v2.x + v2.y * v2.y) << "\n" << (v2.x * v2.x + v2.y * v2.y) << "\n";
}

void BBTest::GMTool()
{
    auto* dm = Find<DataManager>();
    if (dm == nullptr || Find<GamePlayManager>() == nullptr)
    {
        Out() << "GMTool: no game scene\n";
        return;
    }
    for (auto& p : dm->prestigeDataList)
        if (p && p->pType == PrestigeType::MaxNumberOfBalls && !p->IsMaxLevel())
            p->LevelUp();
    // Walks the enum by number, so the kinds from BASIC to POISON must stay in one unbroken run; a
    // number without a record is skipped.
    for (int k = static_cast<int>(BallType::BASIC); k <= static_cast<int>(BallType::POISON); ++k)
    {
        TempBallData* tbd = dm->GetTempBallData(static_cast<BallType>(k));
        if (tbd == nullptr)
            continue;
        // PowerUp takes no money itself, so these levels are free, and each one is saved at once.
        for (int i = 0; i < 6; ++i)
            tbd->PowerUp();
        if (tbd->ballType == BallType::PLASMA)
            tbd->RangeUp();
        else if (tbd->ballType == BallType::SCATTER)
            tbd->ExtraCountUp();
        else
            tbd->SpeedUp();
    }
    for (int k = static_cast<int>(BallType::BASIC); k <= static_cast<int>(BallType::POISON); ++k)
        if (TempBallData* tbd = dm->GetTempBallData(static_cast<BallType>(k)))
            Shop::GiveBalls(*tbd, 5);
}

void BBTest::FeedDamage()
{
    if (auto* am = Find<AchievementManager>())
        am->AddBallDamage(BallType::BASIC, 1999999999);
    // Queues the next feed 0.1 seconds on, whether or not a manager was found this time, so the
    // feed goes on until the component's calls stop.
    Invoke(0.1f, [this] { FeedDamage(); });
}

void BBTest::Update()
{
    const engine::Input& in = world().input();
    // m_feeding is never cleared, so a second press of D cannot start a second chain beside the
    // first.
    if (!m_feeding && in.GetKeyDown(static_cast<engine::KeyCode>('d')))
    {
        m_feeding = true;
        FeedDamage();
    }
    if (in.GetKeyDown(static_cast<engine::KeyCode>('g')))
        GMTool();
}
