#pragma once
// A scene object: name, tag, layer, active flag, parent and children, a transform and components.
// Objects are owned by their World; pointers to them stay valid until the end of the frame they are destroyed in.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine
{

class World;

class GameObject
{
public:
    GameObject(World& world, std::string name, uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    uint64_t id() const { return m_id; }
    World& world() const { return m_world; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy && !m_destroyed; }
    void SetActive(bool active);
    bool destroyed() const { return m_destroyed; }
    // Survives scene changes (only meaningful on a root object).
    bool dontDestroyOnLoad = false;

    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }
    // Re-parents under p (nullptr: a root). With worldPositionStays the world position is kept,
    // otherwise the local values are.
    void SetParent(GameObject* p, bool worldPositionStays = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by path of names ("a/b/c"), inactive children included.
    GameObject* Find(std::string_view path) const;
    // "Root/child/grandchild".
    std::string Path() const;

    template <typename T, typename... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T> T* GetComponent() const
    {
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (GameObject* child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <typename T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        for (GameObject* child : m_children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    void DestroyComponent(Component* c);

private:
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    // Recomputes active-in-hierarchy below this object and delivers Awake/OnEnable/OnDisable.
    void RefreshActive();
    void DeliverActivation(Component* c);

    World& m_world;
    uint64_t m_id;
    Transform m_transform;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace engine
