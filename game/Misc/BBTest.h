#pragma once
// The balance tool's scene component: prints the figures the ball catalogue was balanced by (powers of two, the
// highest power level each kind can reach before its damage overflows an int) and gives the developer shortcuts:
// key D feeds the basic-ball damage achievement, GMTool() buys a late-game set of balls and upgrades. Only the
// editor's and the balance tool's scenes hold one; the player's game never does.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/Misc/BallPowerTest.h"

#include <iosfwd>
#include <string>
#include <vector>

class BBTest : public engine::Component
{
public:
    TESSAR_CLONEABLE(BBTest)

    engine::Vector2 v2{9.f, 10.f};
    int maxInt = 2000000000;
    int powerMulti = 1000;
    std::vector<BallPowerTest> powerList;

    std::ostream* out = nullptr; // where the figures go; standard output when unset

    // "Level: p  Value : 2^p" for every 2^p below 1000.
    void PrintPowersOfTwo();
    // Fills powerList and prints each kind's highest power level at powerMulti.
    void InitBallPower();
    // The highest power level of a row at powerMulti (basic balls count double).
    int MaxLevel(const BallPowerTest& row) const;
    // One prestige MaxNumberOfBalls level, six power upgrades and one range/extra/speed upgrade per kind, then five
    // balls of each kind. Nothing without a game scene.
    void GMTool();
    void TestCost();
    void SQRTest();
    void BBCount() {}

    void Start() override;
    void Update() override;

private:
    std::ostream& Out() const;
    void FeedDamage();
    bool m_feeding = false;
};
