#pragma once
// A group of named SceneObjectPools under one container object (PoolManager keeps three: "Model", "Effect",
// "UI"). Each pool's own container is made inside this one.
#include "toolkit/Game/Core/SceneObjectPool.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
class World;
} // namespace engine

class SceneObjectPoolCtrl
{
public:
    // Makes the container, named name, under parent (nullptr: at the top level) at local position zero.
    SceneObjectPoolCtrl(const std::string& name, engine::GameObject* parent);
    SceneObjectPoolCtrl(const SceneObjectPoolCtrl&) = delete;
    SceneObjectPoolCtrl& operator=(const SceneObjectPoolCtrl&) = delete;

    std::string m_name;
    engine::GameObject* m_root = nullptr;
    std::map<std::string, std::unique_ptr<SceneObjectPool>> m_poolDic;

    // The pool of that name, made on first use; nullptr for an empty name.
    SceneObjectPool* GetPool(const std::string& name);
    // Empties the pool; it stays in the map.
    void ReleasePool(SceneObjectPool* pool);
    // Empties the pool of that name and forgets it.
    void ReleasePool(const std::string& name);
    void ReleaseAll();
    // ReleaseAll, then destroys the container.
    void Destroy();

private:
    engine::World* m_world = nullptr;
    uint64_t m_rootId = 0;
};
