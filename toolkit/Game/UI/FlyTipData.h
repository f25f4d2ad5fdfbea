#pragma once
// One queued fly tip: its text and how long it stays on screen.
#include <string>

class FlyTipData
{
public:
    FlyTipData(std::string tip_, float dur) : tip(std::move(tip_)), duration(dur) {}

    std::string tip;
    float duration = 0.f; // seconds visible
};
