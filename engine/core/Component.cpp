/*
 * Forwards a component's requests to its game object and world: enabling goes through the world's
 * callback delivery, delayed calls through its scheduler with the component as their owner. The
 * scheduling methods reach the world through m_gameObject, so they need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine
{

Transform& Component::transform() const
{
    return m_gameObject->transform();
}
World& Component::world() const
{
    return m_gameObject->world();
}

bool Component::isActiveAndEnabled() const
{
    return m_enabled && !m_destroyed && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled || m_destroyed)
        return;
    m_enabled = enabled;
    // Only the flag changes here; GameObject::RefreshActive hands the component to the world once
    // the hierarchy activates.
    if (!m_gameObject || !m_gameObject->activeInHierarchy())
        return;
    if (enabled)
        m_gameObject->world().DeliverAwakeEnable(this);
    else if (m_enableDelivered)
    {
        // Cleared before the callback, so disabling or destroying the component inside OnDisable
        // cannot deliver it twice.
        m_enableDelivered = false;
        OnDisable();
    }
}

uint64_t Component::Invoke(float seconds, std::function<void()> fn)
{
    return Invoke("", seconds, std::move(fn));
}

uint64_t Component::Invoke(std::string_view name, float seconds, std::function<void()> fn)
{
    World& w = world();
    return w.scheduler().Add(this, name, w.time() + seconds, std::move(fn));
}

void Component::CancelInvoke()
{
    world().scheduler().Cancel(this);
}
void Component::CancelInvoke(std::string_view name)
{
    world().scheduler().Cancel(this, name);
}
bool Component::IsInvoking(std::string_view name) const
{
    return world().scheduler().IsPending(this, name);
}
bool Component::IsInvoking() const
{
    return world().scheduler().IsPending(this);
}

} // namespace engine
