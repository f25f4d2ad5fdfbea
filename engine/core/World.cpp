/*
 * Owns the objects of a scene and drives them frame by frame. m_objects holds the ownership, while
 * the root, id and component lists are raw pointers that must be updated before an object is
 * freed. A component passes through DeliverAwakeEnable into m_startQueue, and Frame starts it
 * before its first Update. Removal takes two steps: Destroy deactivates and marks a subtree, and
 * CollectGarbage later calls OnDestroy and frees it. Component lists get nullptr in place of
 * removed entries so that loops by index stay valid, and are compacted in CollectGarbage.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
World* g_current = nullptr;
}

World::World() : m_previous(g_current)
{
    // Worlds nest: the newest becomes current, and the one before it is kept in m_previous to be
    // restored by the destructor.
    g_current = this;
}

World::~World()
{
    // Everything goes: disable, then OnDestroy, then free, so no callback sees a half-freed scene.
    for (auto& o : m_objects)
        if (!o->m_destroyed)
        {
            for (auto& c : o->m_components)
                if (c->m_enableDelivered)
                {
                    // Cleared before the call so a component gets one OnDisable for each delivered
                    // OnEnable, even if the callback leads back here.
                    c->m_enableDelivered = false;
                    c->OnDisable();
                }
        }
    for (auto& o : m_objects)
        for (auto& c : o->m_components)
            if (c->m_awoken)
            {
                c->m_destroyed = true;
                c->OnDestroy();
            }
    // Delayed calls and tweens may hold pointers to objects, so they go first. The lists of raw
    // pointers follow, and m_objects, which owns the memory, is cleared last.
    m_scheduler.Clear();
    m_tweens.Clear();
    m_components.clear();
    m_updaters.clear();
    m_lateUpdaters.clear();
    m_startQueue.clear();
    m_roots.clear();
    m_objects.clear();
    if (g_current == this)
        g_current = m_previous;
}

World* World::Current()
{
    return g_current;
}

GameObject* World::CreateGameObject(std::string name, GameObject* parent)
{
    // Ids count up from 1 and are not reused within a world, so an id kept after its object is
    // freed finds nothing instead of a newer object.
    uint64_t id = m_nextId++;
    auto obj = std::make_unique<GameObject>(*this, std::move(name), id);
    GameObject* raw = obj.get();
    m_objects.push_back(std::move(obj));
    m_byId[id] = raw;
    m_roots.push_back(raw);
    if (parent)
        raw->SetParent(parent, false);
    return raw;
}

GameObject* World::FindById(uint64_t objectId) const
{
    auto it = m_byId.find(objectId);
    return it == m_byId.end() ? nullptr : it->second;
}

void World::AddRoot(GameObject* o)
{
    m_roots.push_back(o);
}
void World::RemoveRoot(GameObject* o)
{
    std::erase(m_roots, o);
}

void World::RegisterComponent(Component* c)
{
    // Each component joins both update lists at first. Frame takes it out of one after a call that
    // leaves m_baseUpdate or m_baseLateUpdate set, so components without an override cost one
    // call.
    m_components.push_back(c);
    m_updaters.push_back(c);
    m_lateUpdaters.push_back(c);
}

void World::ForgetComponent(const Component* c)
{
    // Entries are nulled, not erased, because this can run inside a callback while Frame walks one
    // of these lists by index. m_starting is included for a component destroyed by another one's
    // Start.
    for (auto* list : {&m_components, &m_updaters, &m_lateUpdaters, &m_startQueue, &m_starting})
        for (auto& p : *list)
            if (p == c)
                p = nullptr;
    m_componentsDirty = true;
}

void World::MarkComponentDestroyed(Component* c)
{
    // Delayed calls are cancelled before OnDestroy, so none can reach the component afterwards.
    m_scheduler.Cancel(c);
    // A lone component gets OnDestroy at once; its memory waits for the end of the frame.
    ForgetComponent(c);
    if (c->m_awoken)
        c->OnDestroy();
    // Freed at the end of the frame: the component may be the one whose callback is running.
    GameObject* o = c->gameObject();
    auto it = std::find_if(o->m_components.begin(), o->m_components.end(),
                           [c](const std::unique_ptr<Component>& u) { return u.get() == c; });
    if (it != o->m_components.end())
    {
        // Ownership moves to the graveyard before the emptied slot is erased, which keeps the
        // memory valid until CollectGarbage.
        m_componentGraveyard.push_back(std::move(*it));
        o->m_components.erase(it);
    }
}

void World::DeliverAwakeEnable(Component* c)
{
    // During a load the component is only noted, once, and EndLoad calls this method again for it.
    if (m_loadDepth > 0)
    {
        if (std::find(m_pendingAwake.begin(), m_pendingAwake.end(), c) == m_pendingAwake.end())
            m_pendingAwake.push_back(c);
        return;
    }
    GameObject* o = c->gameObject();
    if (c->m_destroyed || !o->activeInHierarchy())
        return;
    if (!c->m_awoken)
    {
        // Set before Awake, so a nested activation from inside the callback does not wake the
        // component twice.
        c->m_awoken = true;
        c->Awake();
    }
    // The state is tested again because Awake may have disabled or destroyed the component, or
    // deactivated its object.
    if (c->m_enabled && !c->m_enableDelivered && !c->m_destroyed && o->activeInHierarchy())
    {
        c->m_enableDelivered = true;
        // A component switched off and on again before its Start is still queued, and
        // m_startQueued stops a second entry.
        if (!c->m_started && !c->m_startQueued)
        {
            c->m_startQueued = true;
            m_startQueue.push_back(c);
        }
        c->OnEnable();
    }
}

void World::BeginLoad()
{
    ++m_loadDepth;
}

void World::EndLoad()
{
    // Only the end of the outermost load goes on. An EndLoad without a BeginLoad does nothing.
    if (m_loadDepth == 0 || --m_loadDepth > 0)
        return;
    // Awake for every component first, then OnEnable, as a scene load does.
    std::vector<Component*> pending;
    // The list is swapped out because callbacks may begin another load, which would fill
    // m_pendingAwake during the loops below.
    pending.swap(m_pendingAwake);
    for (Component* c : pending)
        if (!c->m_destroyed && !c->m_awoken && c->gameObject()->activeInHierarchy())
        {
            c->m_awoken = true;
            c->Awake();
        }
    // Components woken above skip Awake here and get OnEnable, so no OnEnable of this batch runs
    // before the Awake pass is over.
    for (Component* c : pending)
        DeliverAwakeEnable(c);
}

GameObject* World::Instantiate(const GameObject* original, GameObject* parent)
{
    if (original == nullptr)
        return nullptr;
    // Pairs each original object, transform and component with its copy. References are remapped
    // only after the whole tree is copied, since a component may point to one that is copied
    // later.
    CloneMap map;
    std::vector<Component*> copies;
    // Holds back Awake and OnEnable, so no callback sees a half-built copy or references that
    // still point into the template.
    BeginLoad();
    std::function<GameObject*(const GameObject*, GameObject*)> copy = [&](const GameObject* src, GameObject* dst) {
        GameObject* o = CreateGameObject(src->name, nullptr);
        o->tag = src->tag;
        o->layer = src->layer;
        o->m_activeSelf = src->m_activeSelf;
        // Kept inactive whatever the template says. RefreshActive works out the real state at the
        // end.
        o->m_activeInHierarchy = false;
        const Transform& st = src->transform();
        o->transform().SetLocalPosition(st.localPosition());
        o->transform().SetLocalRotation(st.localRotation());
        o->transform().SetLocalScale(st.localScale());
        map.Add(src, o);
        map.Add(&src->transform(), &o->transform());
        for (auto& c : src->m_components)
        {
            if (c->m_destroyed)
                continue;
            std::unique_ptr<Component> cc = c->Clone();
            if (!cc)
            {
                Log::Warning("component of '{}' cannot be copied; the copy goes without it", src->name);
                continue;
            }
            map.Add(c.get(), cc.get());
            copies.push_back(cc.get());
            o->Attach(std::move(cc));
        }
        // Children are copied before this object is attached to dst, so the tree is joined from
        // the leaves upwards.
        for (GameObject* child : src->m_children)
            if (!child->m_destroyed)
                copy(child, o);
        if (dst)
            o->SetParent(dst, false);
        return o;
    };
    GameObject* root = copy(original, nullptr);
    for (Component* c : copies)
        c->RemapReferences(map);
    // Attach the copy last so activation runs once, over the complete hierarchy.
    std::function<void(GameObject*)> settle = [&](GameObject* o) {
        // Attaching children above may have changed this flag, so the whole copy is reset before
        // the single activation.
        o->m_activeInHierarchy = false;
        for (GameObject* c : o->m_children)
            settle(c);
    };
    settle(root);
    if (parent)
    {
        RemoveRoot(root);
        root->m_parent = parent;
        parent->m_children.push_back(root);
    }
    // Activation comes while the load is still open, so the callbacks it causes are queued and run
    // in EndLoad with the hierarchy and references complete.
    root->RefreshActive();
    EndLoad();
    return root;
}

void World::Destroy(GameObject* o)
{
    if (o == nullptr || o->m_destroyed)
        return;
    // Disable first (OnDisable runs now, as it does when the object goes inactive), then mark the subtree.
    o->SetActive(false);
    // The subtree stays in memory until collection, but its delayed calls are cancelled and its
    // tweens killed without completing, so neither acts on it in the meantime.
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
        g->m_destroyed = true;
        for (auto& c : g->m_components)
            m_scheduler.Cancel(c.get());
        m_tweens.KillAll(g);
        for (GameObject* child : g->m_children)
            mark(child);
    };
    mark(o);
    // Only the top object is queued, as DestroyNow reaches the children itself. The m_destroyed
    // test above keeps an object from being queued twice.
    m_pendingDestroy.push_back(o);
}

void World::DestroyNow(GameObject* o)
{
    // A copy is needed because each child erases itself from o->m_children as it goes.
    std::vector<GameObject*> kids = o->m_children;
    for (GameObject* child : kids)
        DestroyNow(child);
    for (auto& c : o->m_components)
    {
        // OnDestroy is paired with Awake: a component that never woke, such as one on an object
        // that was never active, is freed without it.
        if (c->m_awoken && !c->m_destroyed)
        {
            c->m_destroyed = true;
            c->OnDestroy();
        }
        c->m_destroyed = true;
        m_scheduler.Cancel(c.get());
        ForgetComponent(c.get());
    }
    if (o->m_parent)
        std::erase(o->m_parent->m_children, o);
    else
        RemoveRoot(o);
    o->m_parent = nullptr;
    m_byId.erase(o->m_id);
    // Frees the object and the components it owns, so o must not be used after this. Its other
    // entries were removed above.
    std::erase_if(m_objects, [o](const std::unique_ptr<GameObject>& u) { return u.get() == o; });
}

void World::CollectGarbage()
{
    // Repeats because an OnDestroy callback may destroy further objects, which land in the fresh
    // m_pendingDestroy and go in the next round.
    while (!m_pendingDestroy.empty())
    {
        std::vector<GameObject*> batch;
        batch.swap(m_pendingDestroy);
        for (GameObject* o : batch)
            if (m_byId.count(o->m_id))
                DestroyNow(o);
    }
    m_componentGraveyard.clear();
    if (m_componentsDirty)
    {
        // m_starting is left out because Frame clears it after the Start pass.
        for (auto* list : {&m_components, &m_updaters, &m_lateUpdaters, &m_startQueue})
            std::erase(*list, nullptr);
        m_componentsDirty = false;
    }
}

void World::UnloadScene()
{
    // Copied because destroying changes m_roots and OnDisable callbacks may add to it. The flag is
    // read on roots only, so a marked child goes with its unmarked root.
    std::vector<GameObject*> roots = m_roots;
    for (GameObject* r : roots)
        if (!r->dontDestroyOnLoad)
            Destroy(r);
    CollectGarbage();
}

GameObject* World::FindIn(const std::vector<GameObject*>& list, std::string_view path, bool activeOnly) const
{
    // "A/B/C" splits into first "A" and rest "B/C". Without a slash, find returns npos, first is
    // the whole path and rest is empty.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Depth-first: the first segment may name an object anywhere; the rest are its children.
    for (GameObject* o : list)
    {
        // Skips the whole subtree: with activeOnly, nothing below an inactive object is searched.
        if (o->m_destroyed || (activeOnly && !o->activeInHierarchy()))
            continue;
        if (o->name == first)
        {
            GameObject* hit = rest.empty() ? o : FindBelow(o, rest, activeOnly);
            if (hit && (!activeOnly || hit->activeInHierarchy()))
                return hit;
        }
        // Reached also when the name matched but the rest was not found below it, so another
        // object of the same name further down or along can still supply the path.
        if (GameObject* deeper = FindIn(o->m_children, path, activeOnly))
            return deeper;
    }
    return nullptr;
}

GameObject* World::FindBelow(GameObject* from, std::string_view path, bool activeOnly) const
{
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Level by level, so the nearest match of a segment is tried first; a later segment that fails there lets a
    // deeper match of this one be tried.
    std::vector<GameObject*> level(from->m_children.begin(), from->m_children.end());
    while (!level.empty())
    {
        std::vector<GameObject*> next;
        for (GameObject* c : level)
        {
            if (c->m_destroyed || (activeOnly && !c->activeInHierarchy()))
                continue;
            if (c->name == part)
            {
                GameObject* hit = rest.empty() ? c : FindBelow(c, rest, activeOnly);
                if (hit)
                    return hit;
            }
            // Children of a matching object are added too, so a deeper object of the same name is
            // tried when the rest fails under this one.
            next.insert(next.end(), c->m_children.begin(), c->m_children.end());
        }
        level.swap(next);
    }
    return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const
{
    return FindIn(m_roots, nameOrPath, true);
}
GameObject* World::FindAny(std::string_view nameOrPath) const
{
    return FindIn(m_roots, nameOrPath, false);
}

void World::AddSystem(System* s)
{
    m_systems.push_back(s);
    // Lower Order runs first, and the stable sort keeps systems of equal order in the sequence
    // they were added.
    std::stable_sort(m_systems.begin(), m_systems.end(),
                     [](const System* a, const System* b) { return a->Order() < b->Order(); });
}

void World::RemoveSystem(System* s)
{
    std::erase(m_systems, s);
}

void World::Frame(double dt)
{
    // timeScale affects all engine time below. At 0 the frame still runs input, Update and Render,
    // but with a delta of 0 and no new fixed time.
    double scaled = dt * timeScale;
    m_deltaTime = static_cast<float>(scaled);
    m_time += scaled;
    ++m_frameCount;

    m_input.BeginFrame();
    for (size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->ProcessInput();

    // Time too short for a step carries over: a frame of 0.05 s with steps of 0.02 s runs two and
    // leaves 0.01 s for the next frame.
    m_fixedAccumulator += scaled;
    int steps = 0;
    // The small tolerance keeps 50 frames of 0.02 s from drifting into 49 steps.
    while (m_fixedAccumulator + 1e-7 >= fixedDeltaTime && steps < maxFixedStepsPerFrame)
    {
        m_fixedAccumulator -= fixedDeltaTime;
        ++steps;
        for (size_t i = 0; i < m_systems.size(); ++i)
            m_systems[i]->FixedStep(fixedDeltaTime);
    }
    // At the cap the backlog is dropped: a frame of 1 s runs 20 steps, which is 0.4 s, and the
    // other 0.6 s are never simulated.
    if (steps == maxFixedStepsPerFrame)
        m_fixedAccumulator = 0.0;

    // Start: components enabled since the last frame. What they enable now starts next frame.
    m_starting.swap(m_startQueue);
    for (size_t i = 0; i < m_starting.size(); ++i)
    {
        Component* c = m_starting[i];
        if (c == nullptr)
            continue;
        // Cleared even when Start is not called, so a component disabled in the meantime can be
        // queued again by its next OnEnable.
        c->m_startQueued = false;
        if (!c->m_started && c->m_awoken && c->isActiveAndEnabled())
        {
            c->m_started = true;
            c->Start();
        }
    }
    m_starting.clear();
    // The length is fixed here, so components registered during the pass wait for the next frame,
    // and access by index survives a reallocation of the list.
    size_t n = m_updaters.size();
    for (size_t i = 0; i < n; ++i)
    {
        Component* c = m_updaters[i];
        if (c && c->m_started && c->isActiveAndEnabled())
        {
            c->Update();
            if (c->m_baseUpdate)
            {
                m_updaters[i] = nullptr;
                m_componentsDirty = true;
            }
        }
    }
    // Delayed calls and tweens run between the two passes, so LateUpdate sees the positions they
    // set in this frame.
    m_scheduler.RunDue(m_time);
    m_tweens.Update(m_deltaTime);
    n = m_lateUpdaters.size();
    for (size_t i = 0; i < n; ++i)
    {
        Component* c = m_lateUpdaters[i];
        if (c && c->m_started && c->isActiveAndEnabled())
        {
            c->LateUpdate();
            if (c->m_baseLateUpdate)
            {
                m_lateUpdaters[i] = nullptr;
                m_componentsDirty = true;
            }
        }
    }
    for (size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->Render();
    // Collected after Render, so objects destroyed during the frame stay in memory until the
    // passes above are over.
    CollectGarbage();
    for (size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->EndFrame();
}

void World::Advance(double seconds, float fps)
{
    if (fps <= 0.f)
        fps = 60.f;
    // Whole frames of about 1/fps each, ending exactly `seconds` later, so scripted times stay round numbers.
    const double start = m_time;
    // At least one frame: 0.1 s at 60 fps gives 6, while 0.005 s rounds to 0 and is raised to 1.
    const int64_t frames = std::max<int64_t>(1, static_cast<int64_t>(std::llround(seconds * fps)));
    if (seconds <= 0.0)
        return;
    for (int64_t i = 1; i <= frames && !quitRequested; ++i)
    {
        double target = start + seconds * static_cast<double>(i) / static_cast<double>(frames);
        // The correction needs engine time to match the requested seconds. At other scales m_time
        // moves by scaled amounts, so equal unscaled steps are used instead.
        if (timeScale == 1.f)
        {
            Frame(target - m_time);
            m_time = target; // no drift from the sum of the steps
        }
        else
            Frame(seconds / static_cast<double>(frames));
    }
}

template <typename F> static void ForEachActive(const std::vector<Component*>& list, F f)
{
    // The length is taken first, so components registered by a callback do not get the event that
    // is being sent.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]; c && c->isActiveAndEnabled())
            f(c);
}

void World::SendApplicationFocus(bool hasFocus)
{
    ForEachActive(m_components, [&](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void World::SendApplicationPause(bool paused)
{
    ForEachActive(m_components, [&](Component* c) { c->OnApplicationPause(paused); });
}

void World::SendApplicationQuit()
{
    ForEachActive(m_components, [](Component* c) { c->OnApplicationQuit(); });
    // Set after the callbacks, so each active component hears of the quit before Advance stops its
    // loop.
    quitRequested = true;
}

namespace Time
{
float time()
{
    // With no world alive, the functions here return zero, so they can be called outside a scene.
    return g_current ? static_cast<float>(g_current->time()) : 0.f;
}
double timeAsDouble()
{
    return g_current ? g_current->time() : 0.0;
}
float deltaTime()
{
    return g_current ? g_current->deltaTime() : 0.f;
}
uint64_t frameCount()
{
    return g_current ? g_current->frameCount() : 0;
}
} // namespace Time

} // namespace engine
