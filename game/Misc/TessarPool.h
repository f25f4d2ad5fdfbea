#pragma once
// Recycles ball and splash objects, so spawning, splitting and splashing reuse idle objects; the pools grow to the
// peak number in play and never shrink.
#include "toolkit/Util/Singleton.h"

#include <vector>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class BaseBall;
class PlasmaBall;

class TessarPool : public Singleton<TessarPool>
{
public:
    engine::GameObject* baseBallTemplate = nullptr;
    engine::GameObject* plasmaBallTemplate = nullptr;
    engine::Transform* baseBallRoot = nullptr;   // idle balls
    engine::Transform* plasmaBallRoot = nullptr; // idle splashes
    std::vector<BaseBall*> ballPool;             // idle, oldest first
    std::vector<PlasmaBall*> plasmaBallPool;

    // Active, under newParent.
    BaseBall* GetBaseBall(engine::Transform* newParent);
    void RecycleBaseBall(BaseBall* bb);
    PlasmaBall* GetPlasmaBall(engine::Transform* newParent);
    void RecyclePlasmaBall(PlasmaBall* pb);
};
