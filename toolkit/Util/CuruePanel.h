#pragma once
// A debugging bar chart: 100 bars in a grid, one per value, each value × times canvas units tall. At start the
// values are i + a random 1..9; the U key refills them with i + a random 0..1 and redraws the bars.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine
{
class GameObject;
class GridLayoutGroup;
} // namespace engine

class CurueItem;

class CuruePanel : public engine::Component
{
public:
    TESSAR_CLONEABLE(CuruePanel)

    static constexpr int kValueCount = 100;

    float times = 1.f; // bar height per unit of value, canvas units
    engine::Color barColor = engine::Color::white();
    engine::GridLayoutGroup* grid = nullptr; // holds the bars
    engine::GameObject* itemObj = nullptr;   // bar template (a CurueItem), hidden at start
    std::vector<float> valueList;
    std::vector<CurueItem*> itemList;

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // kValueCount values, value i being i + a random integer in [minAdd, maxAdd].
    void FillValues(int minAdd, int maxAdd);
    void ShowValues();
};
