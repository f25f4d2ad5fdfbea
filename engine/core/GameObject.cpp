/*
 * Keeps the object tree and its component lists consistent and turns changes of active state into
 * component callbacks. SetActive and SetParent both end in RefreshActive, which recomputes the
 * cached m_activeInHierarchy flag and descends into the children. Callbacks run in the middle of
 * these operations and may change the same object, so state is updated before they are called and
 * checked again afterwards.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine
{

GameObject::GameObject(World& world, std::string name_, uint64_t id)
    : name(std::move(name_)), m_world(world), m_id(id), m_transform(this)
{}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c)
{
    Component* raw = c.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    // The component is owned and registered before its callbacks run, so Awake can already reach
    // its object and world.
    m_world.RegisterComponent(raw);
    if (activeInHierarchy())
        m_world.DeliverAwakeEnable(raw);
}

void GameObject::DestroyComponent(Component* c)
{
    if (c == nullptr || c->m_gameObject != this || c->m_destroyed)
        return;
    // OnDisable is delivered while the component is not yet marked destroyed, so lookups such as
    // GetComponent still find it during the callback.
    if (c->m_enableDelivered)
    {
        c->m_enableDelivered = false;
        c->OnDisable();
    }
    c->m_destroyed = true;
    m_world.MarkComponentDestroyed(c);
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active || m_destroyed)
        return;
    m_activeSelf = active;
    RefreshActive();
}

void GameObject::DeliverActivation(Component* c)
{
    m_world.DeliverAwakeEnable(c);
}

void GameObject::RefreshActive()
{
    // Reads the parent's cached flag, so a parent must be refreshed before its children.
    bool now = m_activeSelf && !m_destroyed && (m_parent == nullptr || m_parent->m_activeInHierarchy);
    // Children depend on this object only through this flag; if it is unchanged, the subtree needs
    // no visit.
    if (now == m_activeInHierarchy)
        return;
    m_activeInHierarchy = now;
    // Index loops and a copy of the children: callbacks may add components or objects.
    for (size_t i = 0; i < m_components.size(); ++i)
    {
        Component* c = m_components[i].get();
        if (c->m_destroyed)
            continue;
        if (now)
        {
            // An earlier callback in this loop may have deactivated the object again; the
            // remaining components must then not be woken.
            if (m_activeInHierarchy)
                DeliverActivation(c);
        }
        else if (c->m_enableDelivered)
        {
            c->m_enableDelivered = false;
            c->OnDisable();
        }
    }
    // A callback may also have moved a child elsewhere; the parent test below skips it, as
    // SetParent has already refreshed it.
    std::vector<GameObject*> kids = m_children;
    for (GameObject* child : kids)
        if (child->m_parent == this)
            child->RefreshActive();
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays)
{
    if (p == m_parent || p == this)
        return;
    // Walks up from the new parent: meeting this object there means p is one of its descendants.
    for (GameObject* a = p; a; a = a->m_parent)
        if (a == this)
            return; // would make a cycle
    // Read while the old parent is still in place, as it is the position to restore after the
    // move.
    Vector3 worldPos = m_transform.position();
    if (m_parent)
        std::erase(m_parent->m_children, this);
    else
        m_world.RemoveRoot(this);
    m_parent = p;
    // Only the layout of UI rectangles depends on who the parent is (pooled world objects move every frame).
    if (std::any_of(m_components.begin(), m_components.end(), [](const auto& c) { return c->PlacedByParent(); }))
        m_world.NoteHierarchyChange();
    if (p)
        p->m_children.push_back(this);
    else
        m_world.AddRoot(this);
    if (worldPositionStays)
        m_transform.SetPosition(worldPos);
    else
        m_transform.SetLocalPosition(m_transform.localPosition());
    RefreshActive();
}

int GameObject::GetSiblingIndex() const
{
    const auto& list = m_parent ? m_parent->m_children : m_world.roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index)
{
    if (!m_parent)
        return;
    auto& list = m_parent->m_children;
    std::erase(list, this);
    // The size is taken after removal, so the end is a valid slot: with three siblings,
    // SetAsLastSibling's huge index clamps to 2, behind the two that remain.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void GameObject::SetAsLastSibling()
{
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* cur = this;
    while (!path.empty() && cur)
    {
        // One name is consumed per pass: "a/b" looks for child a, then for b below it. A missing
        // name makes cur null and ends the loop; an empty path returns this object.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->m_children)
            if (!c->m_destroyed && c->name == part)
            {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const
{
    return m_parent ? m_parent->Path() + "/" + name : name;
}

} // namespace engine
