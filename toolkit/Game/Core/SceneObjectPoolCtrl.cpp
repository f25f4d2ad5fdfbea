/*
 * Makes pools by name under one container and empties them singly or all together. GetPool hands
 * out plain pointers while the map keeps ownership, so a pointer holds until its pool is released
 * by name, ReleaseAll or Destroy runs, or the controller itself goes. The container's id is kept
 * beside its pointer, which lets Destroy ask the world whether it still exists.
 */
#include "toolkit/Game/Core/SceneObjectPoolCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

SceneObjectPoolCtrl::SceneObjectPoolCtrl(const std::string& name, engine::GameObject* parent) : m_name(name)
{
    engine::World* world = parent != nullptr ? &parent->world() : engine::World::Current();
    // Without a world the controller still hands out pools; they get no parent and look for a
    // world themselves when they need one.
    if (world == nullptr)
    {
        engine::Log::Error("SceneObjectPoolCtrl {}: no scene to make its container in", name);
        return;
    }
    m_world = world;
    m_root = world->CreateGameObject(name, parent);
    m_root->transform().SetLocalPosition(engine::Vector3::zero());
    m_rootId = m_root->id();
}

SceneObjectPool* SceneObjectPoolCtrl::GetPool(const std::string& name)
{
    if (name.empty())
        return nullptr;
    // An unknown name gets an empty slot here, filled just below.
    std::unique_ptr<SceneObjectPool>& pool = m_poolDic[name];
    if (!pool)
        pool = std::make_unique<SceneObjectPool>(name, this, m_root);
    return pool.get();
}

void SceneObjectPoolCtrl::ReleasePool(SceneObjectPool* pool)
{
    if (pool != nullptr)
        pool->Release();
}

void SceneObjectPoolCtrl::ReleasePool(const std::string& name)
{
    if (name.empty())
        return;
    auto it = m_poolDic.find(name);
    if (it == m_poolDic.end() || !it->second)
        return;
    // Release comes before the erase because deleting the pool alone would leave its scene objects
    // in the world.
    it->second->Release();
    m_poolDic.erase(it);
}

void SceneObjectPoolCtrl::ReleaseAll()
{
    for (auto& [name, pool] : m_poolDic)
        if (pool)
            pool->Release();
    m_poolDic.clear();
}

void SceneObjectPoolCtrl::Destroy()
{
    ReleaseAll();
    // The container may be gone already (a scene change): only a live one is destroyed.
    if (m_world != nullptr)
        if (engine::GameObject* root = m_world->FindById(m_rootId); root != nullptr && !root->destroyed())
            m_world->Destroy(root);
    m_root = nullptr;
    m_rootId = 0;
}
