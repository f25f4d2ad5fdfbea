/*
 * Sets up the three pool groups under one scene object and tears them down again, and both steps
 * may be repeated.
 */
#include "toolkit/Game/Core/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

void PoolManager::Init()
{
    // A manager not attached to an object has no world of its own, so the current one is searched.
    engine::World* world = gameObject() != nullptr ? &this->world() : engine::World::Current();
    engine::GameObject* root = world != nullptr ? world->Find("PoolManager") : nullptr;
    if (root == nullptr)
    {
        engine::Log::Error("PoolManager.Init: no scene object named PoolManager");
        return;
    }
    m_root = root;
    // A group already made is kept with its pools, still under the root it was built with.
    if (!ModelControler)
        ModelControler = std::make_unique<SceneObjectPoolCtrl>("Model", m_root);
    if (!EffectControler)
        EffectControler = std::make_unique<SceneObjectPoolCtrl>("Effect", m_root);
    if (!UIControler)
        UIControler = std::make_unique<SceneObjectPoolCtrl>("UI", m_root);
}

void PoolManager::Release()
{
    for (std::unique_ptr<SceneObjectPoolCtrl>* ctrl : {&ModelControler, &EffectControler, &UIControler})
        if (*ctrl)
        {
            (*ctrl)->Destroy();
            // The empty slot is what tells a later Init to build the group anew.
            ctrl->reset();
        }
}
