/*
 * Flattens the object tree of each root canvas into a list of drawable items and finds the item
 * under a screen point. Collect lays a canvas out, then Walk goes down it depth first, giving each
 * child its own copy of the group and clip state, so siblings do not affect one another. An
 * object's items are pushed before its children are visited, and HitTest relies on that order when
 * it reads the list from the back. Items hold raw pointers, so a list must not outlive the
 * graphics and canvases it names.
 */
#include "engine/ui/UIGraphicList.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty), carried down the tree so each node costs O(1).
struct Affine
{
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The local transform acts first and this map after it. With this map a plain scale of 2, a
    // child at (10, 0) with scale 3 gets tx = 2 * 10 = 20 and a = 2 * 3 = 6.
    Affine Then(const Transform& t) const
    {
        // this × Translate(local) × Rotate(rot) × Scale(scale)
        float r = t.localRotation() * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        Vector3 s = t.localScale();
        Vector3 p = t.localPosition();
        float la = cs * s.x, lb = sn * s.x, lc = -sn * s.y, ld = cs * s.y;
        Affine o;
        o.a = a * la + c * lb;
        o.b = b * la + d * lb;
        o.c = a * lc + c * ld;
        o.d = b * lc + d * ld;
        o.tx = a * p.x + c * p.y + tx;
        o.ty = b * p.x + d * p.y + ty;
        return o;
    }
};

// Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 give x0
// = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& p, const Rect& q)
{
    float x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
    float x1 = std::min(p.xMax(), q.xMax()), y1 = std::min(p.yMax(), q.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// An object carries one graphic as a rule; a few more are drawn, beyond that they are ignored.
constexpr int kMaxGraphicsPerObject = 4;

struct WalkState
{
    Affine m;
    float alpha = 1.f;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

// parentRect: the parent's own-space rectangle (ignored for the canvas root).
void Walk(GameObject* o, Canvas* canvas, const Affine& parent, const Rect& parentRect, WalkState st,
          std::vector<UIGraphicItem>& out)
{
    if (o->destroyed() || !o->activeInHierarchy())
        return;
    // One pass over the components: casting is the expensive part of this walk.
    RectTransform* rt = nullptr;
    const CanvasGroup* group = nullptr;
    const RectMask2D* mask = nullptr;
    const Button* button = nullptr;
    Graphic* graphics[kMaxGraphicsPerObject];
    int graphicCount = 0;
    for (const auto& c : o->components())
    {
        Component* p = c.get();
        if (p->destroyed())
            continue;
        // Each component fills one role at most, and the first of its kind wins. Once rt is set
        // its cast is skipped and the chain goes on to the later tests.
        if (auto* g = dynamic_cast<Graphic*>(p))
        {
            if (graphicCount < kMaxGraphicsPerObject)
                graphics[graphicCount++] = g;
        }
        else if (auto* r = rt ? nullptr : dynamic_cast<RectTransform*>(p))
            rt = r;
        else if (auto* b = dynamic_cast<Button*>(p))
            button = button ? button : b;
        else if (auto* cg = dynamic_cast<CanvasGroup*>(p))
            group = group ? group : cg;
        else if (auto* m = dynamic_cast<RectMask2D*>(p))
            mask = mask ? mask : m;
    }
    if (rt == nullptr)
        return; // a plain object cuts the UI tree: nothing below it has a rectangle to live in
    const Transform& t = o->transform();
    st.m = parent.Then(t);
    Rect local = o == canvas->gameObject() ? rt->rect() : rt->RectInParent(parentRect);
    // The corner order matters: corner 0 to corner 3 is the bottom edge and corner 0 to corner 1
    // the left edge, from which item.size is measured below.
    Vector2 corners[4] = {st.m.Apply({local.x, local.y}), st.m.Apply({local.x, local.yMax()}),
                          st.m.Apply({local.xMax(), local.yMax()}), st.m.Apply({local.xMax(), local.y})};
    // The bounds are the upright box around the turned corners: a 100 by 100 square at 45 degrees
    // gets a box about 141 wide.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& p : corners)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    Rect bounds{x0, y0, x1 - x0, y1 - y0};

    if (group && group->isActiveAndEnabled())
    {
        // A group that ignores its parents replaces the inherited state instead of combining with
        // it: alpha 0.5 under a parent's 0.5 stays 0.5, where it would otherwise become 0.25.
        if (group->ignoreParentGroups)
        {
            st.alpha = Mathf::Clamp01(group->alpha);
            st.blocks = group->blocksRaycasts;
            st.interactable = group->interactable;
        }
        else
        {
            st.alpha *= Mathf::Clamp01(group->alpha);
            st.blocks = st.blocks && group->blocksRaycasts;
            st.interactable = st.interactable && group->interactable;
        }
    }
    if (mask && mask->isActiveAndEnabled())
    {
        // The clip is narrowed before this object's graphics are added, so a mask cuts its own
        // object as well as its children. Nested masks can only shrink it.
        st.clip = st.clipped ? Intersect(st.clip, bounds) : bounds;
        st.clipped = true;
    }

    // The tint is taken after the object's own group has been applied. It is not part of the walk
    // state, so it colours this object's graphics but not those of its children.
    Color tint = (button && button->enabled()) ? button->TintWhen(st.interactable) : Color::white();
    for (int gi = 0; gi < graphicCount; ++gi)
    {
        Graphic* gr = graphics[gi];
        if (!gr->isActiveAndEnabled())
            continue;
        UIGraphicItem item;
        item.graphic = gr;
        item.canvas = canvas;
        item.screenRect = bounds;
        item.center = bounds.center();
        item.size = {Vector2::Distance(corners[0], corners[3]), Vector2::Distance(corners[0], corners[1])};
        item.rotation = t.rotation();
        // This is the length of the mapped y axis, so turning the object does not change it: scale
        // 2 gives c = 0, d = 2, and after a quarter turn |c| = 2, d = 0, both 2.
        item.pixelsPerUnit = std::sqrt(st.m.c * st.m.c + st.m.d * st.m.d);
        item.clip = st.clip;
        item.clipped = st.clipped;
        item.groupAlpha = st.alpha;
        item.tint = {tint.r, tint.g, tint.b, tint.a * st.alpha};
        item.color = {gr->color.r * item.tint.r, gr->color.g * item.tint.g, gr->color.b * item.tint.b,
                      gr->color.a * item.tint.a};
        item.blocksRaycasts = st.blocks;
        out.push_back(item);
    }
    const auto& kids = o->children();
    for (size_t i = 0; i < kids.size(); ++i)
        Walk(kids[i], canvas, st.m, local, st, out);
}

} // namespace

void UIGraphicList::Collect(World& world, std::vector<UIGraphicItem>& out)
{
    out.clear();
    for (Canvas* canvas : Canvas::SortedRootCanvases(world))
    {
        canvas->UpdateLayout();
        GameObject* root = canvas->gameObject();
        // The canvas may sit under plain objects: start from their combined placement.
        Affine base;
        std::vector<const Transform*> chain;
        for (GameObject* p = root->parent(); p; p = p->parent())
            chain.push_back(&p->transform());
        // The chain was gathered from the nearest parent outwards, so it is applied in reverse,
        // outermost first. The root itself is left out because Walk applies its transform.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            base = base.Then(**it);
        Walk(root, canvas, base, Rect{}, WalkState{}, out);
    }
}

const UIGraphicItem* UIGraphicList::HitTest(const std::vector<UIGraphicItem>& list, Vector2 screen)
{
    // An item that fails a test lets the ones beneath it be tried. The graphic's own Raycast comes
    // last, after the bounds have ruled out most points cheaply. The result points into list and
    // is lost when list changes.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
    {
        const UIGraphicItem& item = *it;
        if (!item.blocksRaycasts || !item.graphic->raycastTarget)
            continue;
        if (item.clipped && !item.clip.Contains(screen))
            continue;
        if (!item.screenRect.Contains(screen))
            continue;
        if (item.graphic->Raycast(screen))
            return &item;
    }
    return nullptr;
}

} // namespace engine
