#pragma once
// One branch of the skill tree on the boss panel: its nodes in order, node i at index i - 1.
#include "engine/core/Component.h"

#include <vector>

class SkillTreeItem;

class SkillTree : public engine::Component
{
public:
    TESSAR_CLONEABLE(SkillTree)

    int treeId = 0;                           // 1 to 6
    std::vector<SkillTreeItem*> treeItemList; // filled by the scene builder

    // Recolours every node for the panel's selection and what is owned.
    void UpdateImage();
};
