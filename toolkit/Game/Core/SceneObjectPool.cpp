/*
 * Keeps deactivated scene objects for reuse, as a queue of pointer and id pairs. The world can
 * destroy an object behind the pool's back, so a stored pointer is followed only after Alive has
 * looked up its id. Recycle adds at the back and Get takes from the front, while the container is
 * made when the first object is kept or Root is called.
 */
#include "toolkit/Game/Core/SceneObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

SceneObjectPool::SceneObjectPool(const std::string& name, SceneObjectPoolCtrl* ctrl, engine::GameObject* parent)
{
    if (name.empty())
        return;
    m_name = name;
    m_poolCtrl = ctrl;
    m_rootParent = parent;
    if (parent != nullptr)
    {
        // World and id are read now, while the parent exists: Root may need them long after the
        // parent is gone.
        m_world = &parent->world();
        m_rootParentId = parent->id();
    }
}

// The pointer is compared, not followed, until the world has confirmed the id, so a freed object
// is never read.
engine::GameObject* SceneObjectPool::Alive(engine::World* world, engine::GameObject* object, uint64_t id)
{
    if (world == nullptr || object == nullptr)
        return nullptr;
    engine::GameObject* o = world->FindById(id);
    return o == object && !o->destroyed() ? o : nullptr;
}

// A world already bound wins over the hint, which keeps the held objects and the container in the
// same lookup.
engine::World* SceneObjectPool::WorldOf(engine::GameObject* hint) const
{
    if (m_world != nullptr)
        return m_world;
    return hint != nullptr ? &hint->world() : engine::World::Current();
}

engine::GameObject* SceneObjectPool::Root()
{
    if (Alive(m_world, m_root, m_rootId))
        return m_root;
    engine::World* world = WorldOf(nullptr);
    if (world == nullptr)
        return nullptr;
    m_world = world;
    // A parent destroyed since (its whole controller, a scene change) leaves the container at the top level.
    engine::GameObject* parent = Alive(world, m_rootParent, m_rootParentId);
    m_root = world->CreateGameObject(m_name, parent);
    m_rootId = m_root->id();
    return m_root;
}

void SceneObjectPool::SetRoot(engine::GameObject* root)
{
    m_root = root;
    m_rootId = root != nullptr ? root->id() : 0;
    if (root != nullptr)
        m_world = &root->world();
}

void SceneObjectPool::DropDestroyed()
{
    std::erase_if(m_list, [this](const Held& h) { return !Alive(m_world, h.object, h.id); });
}

int SceneObjectPool::HeldCount()
{
    DropDestroyed();
    return static_cast<int>(m_list.size());
}

void SceneObjectPool::Recycle(engine::GameObject* obj)
{
    if (obj == nullptr || obj->destroyed())
        return;
    if (m_world == nullptr)
        m_world = &obj->world();
    // Dead entries go first, so that they neither count against the limit nor match a new object
    // that reuses a freed address.
    DropDestroyed();
    // Held twice, it would be handed out twice.
    if (std::any_of(m_list.begin(), m_list.end(), [obj](const Held& h) { return h.object == obj; }))
        return;
    // More than the limit, not as many: Size + 1 objects stay.
    if (static_cast<int>(m_list.size()) > m_size)
    {
        // With m_size 10, an object arriving at 10 held is kept as the eleventh; one arriving at
        // 11 held ends here.
        obj->world().Destroy(obj);
        return;
    }
    obj->SetActive(false);
    obj->SetParent(Root(), false);
    m_list.push_back(Held{obj, obj->id()});
}

engine::GameObject* SceneObjectPool::Get()
{
    while (!m_list.empty())
    {
        const Held h = m_list.front();
        m_list.pop_front();
        if (engine::GameObject* o = Alive(m_world, h.object, h.id))
        {
            o->SetActive(true);
            return o;
        }
    }
    return nullptr;
}

// Name, limit and world stay set, so the pool can be used again: the next object kept gets a new
// container.
void SceneObjectPool::Release()
{
    for (const Held& h : m_list)
        if (engine::GameObject* o = Alive(m_world, h.object, h.id))
            o->world().Destroy(o);
    m_list.clear();
    if (engine::GameObject* root = Alive(m_world, m_root, m_rootId))
        root->world().Destroy(root);
    m_root = nullptr;
    m_rootId = 0;
}
