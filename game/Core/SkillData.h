#pragma once
// One node of the skill tree. Owned nodes are saved as "isGetSkill{id}{treeId}" (node id first); the node's
// effect is a flag or a per-kind map entry in DataManager that the playfield reads.
#include "game/Core/GameEnums.h"

#include <string>

class SkillData
{
public:
    // Loads whether the node is owned and applies that to its effect (false for a node not owned).
    SkillData(int _id, int _treeId, SkillType st, BallType bt, int _cost, int uid);

    // The purchase: the screen has checked the predecessor and taken the points.
    void GetSkill();

    int id = 0;     // position in its tree, 1 to 4
    int treeId = 0; // 1 to 6
    SkillType skillType = SkillType::None;
    BallType ballType = BallType::None; // the kind the effect applies to, None for no kind
    int cost = 0;                       // skill points
    std::string descKey;                // "skill{treeId}-{id}"
    bool isGet = false;
    int uniqueId = 0; // running number 0 to 23

private:
    void ApplyEffect(bool value) const;
};
