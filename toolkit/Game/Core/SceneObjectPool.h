#pragma once
// A named pool of idle scene objects: Recycle deactivates an object and keeps it under the pool's container
// (up to Size + 1 of them; beyond that a recycled object is destroyed), Get hands them out again oldest first.
// The pool never makes objects: when it is empty the caller makes one.
//
// Objects held here may still be destroyed by others (a scene change): Get skips those, so what it returns
// always exists. The container is made on first need and is made again if something destroyed it.
#include <cstdint>
#include <deque>
#include <string>

namespace engine
{
class GameObject;
class World;
} // namespace engine

class SceneObjectPoolCtrl;

class SceneObjectPool
{
public:
    // An empty name makes a pool with nothing set but its limit.
    SceneObjectPool(const std::string& name, SceneObjectPoolCtrl* ctrl, engine::GameObject* parent);

    std::string m_name;
    int m_size = 10; // the keep limit
    SceneObjectPoolCtrl* m_poolCtrl = nullptr;
    engine::GameObject* m_root = nullptr;       // the container, made on first need
    engine::GameObject* m_rootParent = nullptr; // where the container is made

    const std::string& Name() const { return m_name; }
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    // The container, made (under m_rootParent, named after the pool) when there is none.
    engine::GameObject* Root();
    void SetRoot(engine::GameObject* root);

    void Recycle(engine::GameObject* obj);
    // The oldest idle object, activated, or nullptr when none is left.
    engine::GameObject* Get();
    // Destroys every held object and the container.
    void Release();

    // Idle objects held, destroyed ones left out.
    int HeldCount();

private:
    struct Held
    {
        engine::GameObject* object;
        uint64_t id;
    };
    // The object still exists (not destroyed, not freed).
    static engine::GameObject* Alive(engine::World* world, engine::GameObject* object, uint64_t id);
    void DropDestroyed();
    engine::World* WorldOf(engine::GameObject* hint) const;

    engine::World* m_world = nullptr; // of the held objects and the container
    uint64_t m_rootId = 0;
    uint64_t m_rootParentId = 0;
    std::deque<Held> m_list;
};
