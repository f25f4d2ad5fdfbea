#pragma once
// The running scene and its engine services: objects and components, engine time, delayed calls, tweens,
// random numbers, input, the camera and the systems that join the frame.
//
// One frame: input events → fixed steps (0.02 s each: physics, then its contact callbacks) → Start of new
// components → Update → due delayed calls → tweens → LateUpdate → render → destruction of destroyed objects →
// end of frame (preferences commit).
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

class Camera;

class World
{
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The latest world made and not yet destroyed.
    static World* Current();

    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template object (its components and children) under parent, local values kept.
    // The copy is active when the template is active-self.
    GameObject* Instantiate(const GameObject* original, GameObject* parent);
    // Deactivates the object at once; OnDestroy and freeing come at the end of the frame.
    void Destroy(GameObject* o);
    // Destroys every object not marked dontDestroyOnLoad (a scene change).
    void UnloadScene();
    bool IsAlive(uint64_t objectId) const { return m_byId.count(objectId) != 0; }
    GameObject* FindById(uint64_t objectId) const;

    // While a load runs, Awake and OnEnable wait until EndLoad, so every object of the scene exists first.
    void BeginLoad();
    void EndLoad();

    template <typename T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (Component* c : m_components)
            if (c && !c->destroyed() && (includeInactive || c->gameObject()->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c))
                    return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (Component* c : m_components)
            if (c && !c->destroyed() && (includeInactive || c->gameObject()->activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c))
                    out.push_back(t);
        return out;
    }
    // An active object by name, or by path ("MainPanel/upgradesBtn"). The first segment names an object anywhere;
    // each next one the nearest object of that name below the one before (a direct child first, then deeper, level
    // by level), so a path need not spell out the containers a screen lays its parts in
    // ("PrestigePanel/okBtn" finds PrestigePanel/root/box/okBtn).
    GameObject* Find(std::string_view nameOrPath) const;
    // Same, inactive objects included.
    GameObject* FindAny(std::string_view nameOrPath) const;
    const std::vector<GameObject*>& roots() const { return m_roots; }

    // Frame driving.
    void Frame(double dt);
    // Frames of 1/fps seconds until `seconds` have passed (the script driver and the simulation).
    void Advance(double seconds, float fps);

    double time() const { return m_time; }
    float deltaTime() const { return m_deltaTime; }
    uint64_t frameCount() const { return m_frameCount; }
    // Moves up whenever an object changes parent (what the UI layout depends on besides the rectangles' own setters).
    uint64_t hierarchyVersion() const { return m_hierarchyVersion; }
    float fixedDeltaTime = 0.02f;
    // Upper bound on fixed steps in one frame, so a long stall does not snowball.
    int maxFixedStepsPerFrame = 20;
    int targetFrameRate = 60;
    float timeScale = 1.f;

    Scheduler& scheduler() { return m_scheduler; }
    TweenManager& tweens() { return m_tweens; }
    Random& random() { return m_random; }
    Input& input() { return m_input; }

    void AddSystem(System* s);
    void RemoveSystem(System* s);

    // Screen in pixels (the window's drawable size; 1080 × 1920 headless).
    int screenWidth = 1080;
    int screenHeight = 1920;
    Camera* mainCamera = nullptr;

    bool quitRequested = false;
    // Application events from the platform (window focus, minimise, quit), delivered at once.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Internal: components register here so the frame can reach them.
    void RegisterComponent(Component* c);
    void DeliverAwakeEnable(Component* c);
    bool loading() const { return m_loadDepth > 0; }
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);
    void NoteHierarchyChange() { ++m_hierarchyVersion; }
    void MarkComponentDestroyed(Component* c);

private:
    void DestroyNow(GameObject* o);
    // Drops a component from every list of the frame (it is being freed).
    void ForgetComponent(const Component* c);
    void CollectGarbage();
    GameObject* FindBelow(GameObject* from, std::string_view path, bool activeOnly) const;
    GameObject* FindIn(const std::vector<GameObject*>& list, std::string_view path, bool activeOnly) const;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::unordered_map<uint64_t, GameObject*> m_byId;
    std::vector<GameObject*> m_roots;
    std::vector<Component*> m_components;   // in order of adding; destroyed ones become nullptr until collected
    std::vector<Component*> m_pendingAwake; // Awake/OnEnable held back by a load
    std::vector<GameObject*> m_pendingDestroy;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    std::vector<Component*> m_updaters;     // may override Update; nullptr once freed or shown not to
    std::vector<Component*> m_lateUpdaters; // the same for LateUpdate
    std::vector<Component*> m_startQueue;   // enabled and not started yet
    std::vector<Component*> m_starting;
    bool m_componentsDirty = false;
    std::vector<System*> m_systems;
    Scheduler m_scheduler;
    TweenManager m_tweens;
    Random m_random;
    Input m_input;
    double m_time = 0.0;
    double m_fixedAccumulator = 0.0;
    float m_deltaTime = 0.f;
    uint64_t m_frameCount = 0;
    uint64_t m_hierarchyVersion = 0;
    uint64_t m_nextId = 1;
    int m_loadDepth = 0;
    World* m_previous = nullptr;
};

// Engine time of the current world, as the game reads it.
namespace Time
{
float time();
double timeAsDouble();
float deltaTime();
uint64_t frameCount();
} // namespace Time

} // namespace engine
