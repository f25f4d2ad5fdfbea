#pragma once
// Scenes by name: each scene is a builder that creates its objects in the world. Loading a scene destroys every
// object not kept across scene changes (dontDestroyOnLoad) and runs the builder of the next one.
//
// A load asked for during a frame (a logo's delayed call, a button) happens at the end of that frame, after the
// frame's destroyed objects are gone: the component asking is itself destroyed by the load, so nothing may run
// on it after the call returns.
#include "engine/core/System.h"

#include <functional>
#include <map>
#include <string>

namespace engine
{

class World;

class SceneManager : public System
{
public:
    using Builder = std::function<void(World&)>;

    // Joins the world's frame; the latest one made is Current() until it goes.
    explicit SceneManager(World& world);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager* Current();

    // A second builder under one name replaces the first.
    void Register(const std::string& name, Builder build);
    bool Has(const std::string& name) const;
    // Loads the scene at the end of the current frame; false (logged) when no scene has that name.
    bool LoadScene(const std::string& name);
    // Loads it now, outside a frame. The first scene of a run keeps what was made before it (unload false).
    bool LoadSceneNow(const std::string& name, bool unload = true);
    // The scene loaded last ("" before the first).
    const std::string& activeScene() const { return m_active; }
    // The scene waiting for the end of the frame ("" when none).
    const std::string& pendingScene() const { return m_pending; }

    int Order() const override { return -100; } // before the preferences commit, which then saves the new scene
    void EndFrame() override;

private:
    World& m_world;
    std::map<std::string, Builder> m_builders;
    std::string m_active;
    std::string m_pending;
    SceneManager* m_previous = nullptr;
};

} // namespace engine
