/*
 * Keeps builders by name and runs one to switch scenes. LoadScene only records the name, and
 * EndFrame later hands it to LoadSceneNow, which unloads the old scene and builds the new one. The
 * newest manager is current and hands that role back to the previous one when destroyed.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine
{

namespace
{
SceneManager* g_current = nullptr;
} // namespace

SceneManager::SceneManager(World& world) : m_world(world), m_previous(g_current)
{
    g_current = this;
    m_world.AddSystem(this);
}

SceneManager::~SceneManager()
{
    m_world.RemoveSystem(this);
    if (g_current == this)
        g_current = m_previous;
}

SceneManager* SceneManager::Current()
{
    return g_current;
}

void SceneManager::Register(const std::string& name, Builder build)
{
    m_builders[name] = std::move(build);
}

bool SceneManager::Has(const std::string& name) const
{
    return m_builders.count(name) != 0;
}

bool SceneManager::LoadScene(const std::string& name)
{
    if (!Has(name))
    {
        Log::Error("SceneManager: no scene named \"{}\"", name);
        return false;
    }
    // A later request in the same frame replaces this one.
    m_pending = name;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name, bool unload)
{
    auto it = m_builders.find(name);
    if (it == m_builders.end())
    {
        Log::Error("SceneManager: no scene named \"{}\"", name);
        return false;
    }
    // Cleared before building, so a LoadScene made by the builder stays pending for the next
    // EndFrame.
    m_pending.clear();
    if (unload)
        m_world.UnloadScene();
    m_active = name;
    Log::Debug("scene {}", name);
    // A copy: a builder may register scenes itself.
    Builder build = it->second;
    build(m_world);
    return true;
}

void SceneManager::EndFrame()
{
    if (m_pending.empty())
        return;
    // A copy, because LoadSceneNow clears m_pending while still using its name argument.
    const std::string next = m_pending;
    LoadSceneNow(next);
}

} // namespace engine
