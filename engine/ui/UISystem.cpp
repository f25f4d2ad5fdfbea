/*
 * Turns pointer events into calls on the handler components of UI objects, with one PointerState
 * per pointer id. A down on UI goes through Press, which records the ids of the objects that will
 * receive the rest of the gesture; moves then go through MovePressed and the up through Release.
 * Resolve looks the ids up again when they are needed, so an object destroyed in between is
 * skipped. A gesture that starts off the UI is marked toWorld and bypasses all of this until it
 * ends. The script calls join the same path at Press and Release, with a given object in place of
 * a raycast.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine
{

namespace
{

template <typename H> bool HasHandler(const GameObject* o)
{
    for (const auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            return true;
    return false;
}

// Nearest object from o upwards with an active handler of kind H.
template <typename H> GameObject* FindHandler(GameObject* o)
{
    for (; o; o = o->parent())
        if (!o->destroyed() && HasHandler<H>(o))
            return o;
    return nullptr;
}

// Calls every active handler of kind H on o. The list is taken first: a handler may add components.
template <typename H, typename F> void Execute(GameObject* o, F call)
{
    if (o == nullptr || o->destroyed())
        return;
    std::vector<Component*> targets;
    for (const auto& c : o->components())
        if (dynamic_cast<H*>(c.get()))
            targets.push_back(c.get());
    // The state is checked here and not while collecting, because an earlier handler can disable
    // or destroy a later target.
    for (Component* c : targets)
        if (!c->destroyed() && c->isActiveAndEnabled())
            call(*dynamic_cast<H*>(c));
}

// Id 0 stands for no object, and Resolve turns it back into nullptr.
uint64_t IdOf(const GameObject* o)
{
    return o ? o->id() : 0;
}

} // namespace

UISystem::UISystem(World& world) : m_world(world) {}

// Finds the pointer's state or adds one on first use. States are not removed, and adding to the
// end of a deque leaves references to its elements valid, so callers may hold the result while
// handlers run.
UISystem::PointerState& UISystem::StateOf(int pointerId)
{
    for (PointerState& s : m_pointers)
        if (s.pointerId == pointerId)
            return s;
    m_pointers.push_back(PointerState{});
    m_pointers.back().pointerId = pointerId;
    return m_pointers.back();
}

GameObject* UISystem::Resolve(uint64_t id) const
{
    if (id == 0)
        return nullptr;
    GameObject* o = m_world.FindById(id);
    return (o && !o->destroyed()) ? o : nullptr;
}

Graphic* UISystem::Raycast(Vector2 screen)
{
    // The list is rebuilt for each raycast, so a hit test sees what handlers of earlier events in
    // the same frame have changed.
    UIGraphicList::Collect(m_world, m_graphics);
    const UIGraphicItem* hit = UIGraphicList::HitTest(m_graphics, screen);
    return hit ? hit->graphic : nullptr;
}

GameObject* UISystem::HitObject(Vector2 screen)
{
    Graphic* g = Raycast(screen);
    return g ? g->gameObject() : nullptr;
}

bool UISystem::IsPointerOverUI(int pointerId) const
{
    for (const PointerState& s : m_pointers)
        if (s.pointerId == pointerId)
            return s.overUI;
    return false;
}

PointerEventData UISystem::MakeData(const PointerState& s, GameObject* hit) const
{
    PointerEventData d;
    d.pointerId = s.pointerId;
    d.position = s.position;
    d.pressPosition = s.pressPosition;
    d.delta = s.delta;
    d.pointerCurrentRaycast = hit;
    d.pointerEnter = s.hovered.empty() ? nullptr : Resolve(s.hovered.front());
    d.pointerPress = Resolve(s.pressId);
    d.rawPointerPress = Resolve(s.rawPressId);
    d.pointerDrag = Resolve(s.dragId);
    d.dragging = s.dragging;
    d.eligibleForClick = s.pressed && s.clickId != 0;
    return d;
}

void UISystem::UpdateHover(PointerState& s, GameObject* hit)
{
    std::vector<uint64_t> chain;
    for (GameObject* o = hit; o; o = o->parent())
        chain.push_back(o->id());
    if (chain == s.hovered)
        return;
    std::vector<uint64_t> old;
    old.swap(s.hovered);
    // The new chain is stored before any handler runs, so even exit handlers see the new
    // pointerEnter. Moving from button A to its sibling B in panel P turns {A, P} into {B, P}: A
    // gets an exit, B an enter and P nothing.
    s.hovered = chain;
    PointerEventData d = MakeData(s, hit);
    // Leave what is no longer under the pointer (deepest first), then enter what is new (deepest first).
    for (uint64_t id : old)
        if (std::find(chain.begin(), chain.end(), id) == chain.end())
            Execute<IPointerExitHandler>(Resolve(id), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    for (uint64_t id : chain)
        if (std::find(old.begin(), old.end(), id) == old.end())
            Execute<IPointerEnterHandler>(Resolve(id), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void UISystem::Press(PointerState& s, GameObject* hit)
{
    s.pressed = true;
    s.overUI = true;
    s.pressPosition = s.position;
    // Enter handlers run before the press targets are looked up, so the lookup sees any change
    // they make to the components.
    UpdateHover(s, hit);
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // With no down handler the click handler counts as the pressed object, so pointerPress is
    // still filled in and an up handler on that object is still called.
    s.pressId = IdOf(down ? down : click);
    s.rawPressId = IdOf(hit);
    s.clickId = IdOf(click);
    s.dragId = IdOf(FindHandler<IDragHandler>(hit));
    s.dragging = false;
    PointerEventData d = MakeData(s, hit);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void UISystem::Release(PointerState& s, GameObject* hit)
{
    // The data is built while the press is still recorded, so the up, click and end-drag handlers
    // all see the full gesture.
    PointerEventData d = MakeData(s, hit);
    Execute<IPointerUpHandler>(Resolve(s.pressId), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The up handler may have changed the UI: the click handler under the pointer is looked up afterwards.
    GameObject* clickUp =
        hit && !hit->destroyed() && hit->activeInHierarchy() ? FindHandler<IPointerClickHandler>(hit) : nullptr;
    GameObject* click = Resolve(s.clickId);
    // The objects compared are the handlers, not the graphics hit: going down on a button's label
    // and up on its background still clicks, if both lead up to the same button.
    if (click && clickUp == click)
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (s.dragging)
        Execute<IEndDragHandler>(Resolve(s.dragId), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // The gesture is cleared before the hover update, so exit and enter handlers called from there
    // see no press and no drag.
    s.pressed = false;
    s.dragging = false;
    s.pressId = s.rawPressId = s.clickId = s.dragId = 0;
    if (releaseEndsHover)
    {
        UpdateHover(s, nullptr);
        s.overUI = false;
    }
    else
    {
        UpdateHover(s, hit);
        s.overUI = hit != nullptr;
    }
}

void UISystem::MovePressed(PointerState& s, GameObject* hit)
{
    UpdateHover(s, hit);
    GameObject* drag = Resolve(s.dragId);
    if (drag == nullptr)
        return;
    if (!s.dragging)
    {
        // With a threshold of 10, a pointer moved by (3, 4) has gone 5 pixels and waits; at (6, 8)
        // it has gone exactly 10 and the drag begins.
        if (Vector2::Distance(s.position, s.pressPosition) < dragThreshold)
            return;
        s.dragging = true;
        // When the drag handler is also the pressed object the ids are kept, so its up comes at
        // release, with a click if the release is over the remembered click handler.
        if (s.pressId != s.dragId)
        {
            // The drag takes the gesture over: the pressed button lets go and will not click.
            PointerEventData up = MakeData(s, hit);
            Execute<IPointerUpHandler>(Resolve(s.pressId), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            s.pressId = s.rawPressId = s.clickId = 0;
        }
        PointerEventData d = MakeData(s, hit);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    PointerEventData d = MakeData(s, hit);
    // The move that begins a drag also sends the first OnDrag. The id is resolved again because
    // the begin-drag handler may have destroyed the object.
    Execute<IDragHandler>(Resolve(s.dragId), [&](IDragHandler& h) { h.OnDrag(d); });
}

void UISystem::SendToWorld(const PointerEvent& e)
{
    if (!worldPointerHandler)
        return;
    Camera* cam = m_world.mainCamera;
    Vector2 wp = cam ? cam->ScreenToWorldPoint({e.screen.x, e.screen.y, 0.f}).xy() : e.screen;
    worldPointerHandler(e, wp);
}

void UISystem::HandlePointer(const PointerEvent& e)
{
    PointerState& s = StateOf(e.pointerId);
    // The delta must be taken before position is overwritten: from (100, 50) to (110, 50) it is
    // (10, 0).
    s.delta = e.screen - s.position;
    s.position = e.screen;
    switch (e.phase)
    {
    case PointerPhase::Down: {
        // A second down without an up (a lost release): the first gesture ends where it is.
        if (s.pressed)
            Release(s, nullptr);
        // A world gesture whose up was lost would leave this set and send a new press on UI to the
        // world.
        s.toWorld = false;
        GameObject* hit = HitObject(e.screen);
        if (hit == nullptr)
        {
            UpdateHover(s, nullptr);
            s.overUI = false;
            s.toWorld = true;
            SendToWorld(e);
            return;
        }
        Press(s, hit);
        return;
    }
    case PointerPhase::Move: {
        if (s.toWorld)
        {
            SendToWorld(e);
            return;
        }
        // Without hover there is nothing to update for an unpressed pointer, so the raycast and
        // its layout pass are skipped.
        if (!s.pressed && releaseEndsHover)
            return;
        GameObject* hit = HitObject(e.screen);
        if (s.pressed)
            MovePressed(s, hit);
        else
        {
            s.overUI = hit != nullptr;
            UpdateHover(s, hit);
        }
        return;
    }
    case PointerPhase::Up: {
        if (s.toWorld)
        {
            // Cleared before the call, so a handler that feeds in more events for this pointer
            // finds the gesture already over.
            s.toWorld = false;
            SendToWorld(e);
            return;
        }
        if (!s.pressed)
            return;
        Release(s, HitObject(e.screen));
        return;
    }
    }
}

void UISystem::ProcessInput()
{
    // A handler may queue further input; the frame's list itself stays put while we walk it.
    const std::vector<PointerEvent>& events = m_world.input().pointerEvents();
    for (size_t i = 0; i < events.size(); ++i)
        HandlePointer(events[i]);
}

Vector2 UISystem::ScreenCenterOf(GameObject* o)
{
    if (o == nullptr)
        return {};
    if (RectTransform* rt = o->GetComponent<RectTransform>())
        return rt->GetWorldRect().center();
    return o->transform().position().xy();
}

void UISystem::PointerDownOn(GameObject* target, int pointerId)
{
    if (target == nullptr || target->destroyed())
        return;
    PointerState& s = StateOf(pointerId);
    // An unfinished gesture is ended before the position changes, so its handlers still get the
    // old position.
    if (s.pressed)
        Release(s, nullptr);
    s.toWorld = false;
    Vector2 p = ScreenCenterOf(target);
    s.delta = p - s.position;
    s.position = p;
    Press(s, target);
}

void UISystem::PointerUpOn(GameObject* target, int pointerId)
{
    PointerState& s = StateOf(pointerId);
    if (!s.pressed)
        return;
    if (target && !target->destroyed())
    {
        Vector2 p = ScreenCenterOf(target);
        s.delta = p - s.position;
        s.position = p;
    }
    // A destroyed or inactive target counts as a release over nothing: the pressed object still
    // gets its up, but there is no click.
    Release(s, target && !target->destroyed() && target->activeInHierarchy() ? target : nullptr);
}

void UISystem::ClickOn(GameObject* target, int pointerId)
{
    // The up is judged separately, so a target that its down handler deactivates is not clicked.
    PointerDownOn(target, pointerId);
    PointerUpOn(target, pointerId);
}

} // namespace engine
