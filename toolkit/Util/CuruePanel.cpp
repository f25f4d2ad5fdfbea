/*
 * Start fills the values, hides the template and makes one bar per value under the grid. The bars
 * are made once; the U key only rewrites valueList and passes the new heights to the same bars.
 */
#include "toolkit/Util/CuruePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "toolkit/Util/CurueItem.h"
#include "toolkit/Util/Util.h"

void CuruePanel::FillValues(int minAdd, int maxAdd)
{
    valueList.clear();
    // The + 1 makes maxAdd itself reachable: FillValues(0, 1) adds 0 or 1, so value 5 becomes 5 or
    // 6.
    for (int i = 0; i < kValueCount; ++i)
        valueList.push_back(static_cast<float>(i + world().random().Range(minAdd, maxAdd + 1)));
}

void CuruePanel::ShowValues()
{
    for (size_t i = 0; i < itemList.size(); ++i)
        itemList[i]->Init(static_cast<int>(i) + 1, valueList[i] * times, barColor);
}

void CuruePanel::Start()
{
    FillValues(1, 9);
    if (itemObj == nullptr || grid == nullptr)
        return;
    // The template stays in the scene, hidden, so it is neither drawn nor laid out as a bar.
    itemObj->SetActive(false);
    itemList.clear();
    for (size_t i = 0; i < valueList.size(); ++i)
        if (CurueItem* item = Util::CreateItem<CurueItem>(itemObj, grid->gameObject()))
            itemList.push_back(item);
    ShowValues();
    grid->SetLayout();
}

void CuruePanel::Update()
{
    if (!world().input().GetKeyDown(engine::KeyCode::U))
        return;
    FillValues(0, 1);
    // Start makes no bars when the template or the grid is unset; U then refills the values and
    // draws nothing.
    if (itemList.size() == valueList.size())
        ShowValues();
}

void CuruePanel::RemapReferences(const engine::CloneMap& map)
{
    grid = map.Remap(grid);
    itemObj = map.Remap(itemObj);
    for (CurueItem*& item : itemList)
        item = map.Remap(item);
}
