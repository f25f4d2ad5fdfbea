#pragma once
// One node of the skill tree: its "tree-node" label on a tile coloured by state (selected, owned, not owned);
// a tap selects it on the boss panel.
#include "engine/core/Component.h"

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

class SkillData;

class SkillTreeItem : public engine::Component
{
public:
    TESSAR_CLONEABLE(SkillTreeItem)

    engine::Text* skillText = nullptr;
    engine::Button* btn = nullptr;
    engine::Image* bgImage = nullptr;
    SkillData* skillData = nullptr; // the node's record, owned by DataManager

    // Points the node at sd, writes its label and colour, and makes a tap select it.
    void Init(SkillData* sd);
    // skillSelect when the panel has this node selected, else skillGet when owned, else skillNormal.
    void UpdateImage();
};
