#pragma once
// Behaviour attached to a scene object, driven by engine callbacks.
//
// Lifecycle: Awake when the component first exists in an active hierarchy (at once, or when its object is first
// activated; deferred to the end of a scene load while one runs); OnEnable each time it becomes active and enabled;
// Start once, before its first Update; OnDisable when it stops being active and enabled; OnDestroy at the end of the
// frame in which it was destroyed. Collision and trigger callbacks arrive after the physics step, never inside it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine
{

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

// Original → copy, filled while a template is instantiated, so copied components can point into the copy.
class CloneMap
{
public:
    void Add(const void* original, void* copy) { m_map[original] = copy; }
    // The copy of p when p was part of the copied hierarchy; p itself otherwise (references outside stay).
    template <typename T> T* Remap(T* p) const
    {
        auto it = m_map.find(p);
        return it == m_map.end() ? p : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> m_map;
};

class Component
{
public:
    Component() = default;
    // Copies make fresh, unattached components: only the settings of the derived class are carried over.
    Component(const Component& other) : m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return m_gameObject; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return m_destroyed; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame calls Update and LateUpdate only on components that override them: the base versions note that
    // they ran and the component leaves the list (so an override must not call the base).
    virtual void Update() { m_baseUpdate = true; }
    virtual void LateUpdate() { m_baseLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    // Application events, sent to every active and enabled component.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // A copy of this component for template instantiation; nullptr for a component that cannot be copied.
    // Use TESSAR_CLONEABLE(Class) in the class body.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a whole hierarchy was copied: point fields at the copies of objects inside that hierarchy.
    virtual void RemapReferences(const CloneMap&) {}
    // True for a component that places its object within its parent's rectangle (a UI layout): the layout is
    // walked again when such an object moves to another parent.
    virtual bool PlacedByParent() const { return false; }

    // Delayed calls on this component: fn runs in the first frame whose engine time reaches now + seconds,
    // unless cancelled, or dropped because this component is destroyed or inactive by then.
    uint64_t Invoke(float seconds, std::function<void()> fn);
    uint64_t Invoke(std::string_view name, float seconds, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableDelivered = false; // OnEnable was called and OnDisable is owed
    bool m_destroyed = false;
    bool m_baseUpdate = false;
    bool m_baseLateUpdate = false;
    bool m_startQueued = false;
};

} // namespace engine

#define TESSAR_CLONEABLE(Class)                                                                                        \
    std::unique_ptr<engine::Component> Clone() const override                                                          \
    {                                                                                                                  \
        return std::make_unique<Class>(*this);                                                                         \
    }
