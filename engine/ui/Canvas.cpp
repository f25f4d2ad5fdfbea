/*
 * Fits a root canvas to the screen and decides when its tree is laid out again. Enabling lays out
 * unconditionally, while LateUpdate goes through UpdateLayout, which compares the hierarchy
 * version, screen size and scale stored by the last ForceLayout. Awake lists the canvas in the
 * ComponentRegistry, from which SortedRootCanvases picks the active roots in draw order. A nested
 * canvas returns early from placing and layout.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine
{

Vector2 Canvas::screenSize() const
{
    const World& w = world();
    return {static_cast<float>(w.screenWidth), static_cast<float>(w.screenHeight)};
}

float Canvas::scaleFactor() const
{
    const CanvasScaler* s = gameObject()->GetComponent<CanvasScaler>();
    float f = (s && s->enabled()) ? s->ComputeScaleFactor(screenSize()) : 1.f;
    // Zero, negative and NaN all fail this test and become 1, so size() can divide by the result.
    return f > 0.f ? f : 1.f;
}

Vector2 Canvas::size() const
{
    float f = scaleFactor();
    Vector2 s = screenSize();
    return {s.x / f, s.y / f};
}

RectTransform* Canvas::rectTransform() const
{
    return gameObject()->GetComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const
{
    GameObject* p = gameObject()->parent();
    // Only the direct parent is tested: a canvas under a plain object counts as a root even if a
    // RectTransform sits higher up.
    return p == nullptr || p->GetComponent<RectTransform>() == nullptr;
}

void Canvas::PlaceOnScreen()
{
    if (!isRootCanvas())
        return;
    Transform& t = gameObject()->transform();
    RectTransform* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    Vector2 screen = screenSize();
    float f = scaleFactor();
    // The position is the pivot's place in pixels: pivot (0.5, 0.5) on a 1080 x 1920 screen gives
    // (540, 960). The z already set is kept.
    Vector3 pos{screen.x * pivot.x, screen.y * pivot.y, t.localPosition().z};
    Vector3 scale{f, f, 1.f};
    if (!(t.localPosition() == pos))
        t.SetLocalPosition(pos);
    if (!(t.localScale() == scale))
        t.SetLocalScale(scale);
    if (t.localRotation() != 0.f)
        t.SetLocalRotation(0.f);
}

void Canvas::UpdateLayout()
{
    if (!isRootCanvas())
        return;
    // Checked every frame and before every draw: no walk of the tree unless something it depends on moved.
    if (m_laidOut && m_laidOutHierarchy == world().hierarchyVersion() && m_laidOutScreen == screenSize() &&
        m_laidOutScale == scaleFactor())
        return;
    ForceLayout();
}

void Canvas::ForceLayout()
{
    if (!isRootCanvas())
        return;
    // The state is recorded before the tree is walked, so a parent changed during the walk leaves
    // the stored version behind and the next UpdateLayout lays out again.
    m_laidOut = true;
    m_laidOutHierarchy = world().hierarchyVersion();
    m_laidOutScreen = screenSize();
    m_laidOutScale = scaleFactor();
    if (RectTransform* rt = rectTransform())
        rt->LayoutTree(Rect{});
    else
        PlaceOnScreen();
}

void Canvas::Awake()
{
    ComponentRegistry<Canvas>::Add(this);
    // Children lay out against the canvas rectangle, so the canvas always has one.
    if (rectTransform() == nullptr)
        gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnDestroy()
{
    ComponentRegistry<Canvas>::Remove(this);
}

void Canvas::OnEnable()
{
    ForceLayout();
}
void Canvas::LateUpdate()
{
    UpdateLayout();
}

std::vector<Canvas*> Canvas::SortedRootCanvases(World& world)
{
    std::vector<Canvas*> all;
    ComponentRegistry<Canvas>::ForEachIn(world, [&all](Canvas* c) {
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            all.push_back(c);
    });
    // Equal orders: scene order of the canvases' top objects.
    auto rootIndex = [&world](const Canvas* c) {
        const GameObject* o = c->gameObject();
        while (o->parent())
            o = o->parent();
        const auto& roots = world.roots();
        return std::find(roots.begin(), roots.end(), o) - roots.begin();
    };
    // Canvases under the same top object compare equal here, and the stable sort then keeps them
    // in the order they woke up.
    std::stable_sort(all.begin(), all.end(), [&](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        return rootIndex(a) < rootIndex(b);
    });
    return all;
}

void Canvas::ForceUpdateCanvases(World& world)
{
    for (Canvas* c : SortedRootCanvases(world))
        c->ForceLayout();
}

} // namespace engine
