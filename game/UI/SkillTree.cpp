/*
 * Hands a recolour on to the branch's nodes; null entries are skipped.
 */
#include "game/UI/SkillTree.h"

#include "game/UI/SkillTreeItem.h"

void SkillTree::UpdateImage()
{
    for (SkillTreeItem* item : treeItemList)
        if (item)
            item->UpdateImage();
}
