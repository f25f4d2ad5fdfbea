/*
 * Runs timed animations on game objects. Each helper such as MoveTo builds a begin closure that
 * captures the start value and an apply closure that writes the blended value, and hands both to
 * Start. Update then advances each live tween through its delay, calls begin once, feeds apply
 * with eased progress from Evaluate, and passes the tween to Finish when its time is up. Tweens
 * that end or are killed are only marked dead while Update runs, and tweens started then wait in
 * m_added, so m_tweens keeps its layout during the loop.
 */
#include "engine/core/Tween.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine
{

float Evaluate(Ease ease, float t)
{
    // Clamping pins the ends: input below 0 gives the start and input above 1 the end, so a frame
    // that runs past the duration cannot push a curve beyond its range.
    t = std::clamp(t, 0.f, 1.f);
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1.f;
        return u * u * u + 1.f;
    }
    case Ease::InOutCubic:
        return t < 0.5f ? 4.f * t * t * t : (t - 1.f) * (2.f * t - 2.f) * (2.f * t - 2.f) + 1.f;
    case Ease::OutBack: {
        const float s = 1.70158f;
        float u = t - 1.f;
        // Overshoots before settling: at t = 0.5, u is -0.5 and the result is about 1.088, so the
        // value passes its end and comes back to exactly 1 at t = 1.
        return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InBack: {
        const float s = 1.70158f;
        return t * t * ((s + 1.f) * t - s);
    }
    case Ease::InOutSine:
        return -(std::cos(Mathf::PI * t) - 1.f) / 2.f;
    case Ease::OutBounce: {
        const float n = 7.5625f, d = 2.75f;
        // Four parabolas joined where each reaches 1. In the last one t = 1 becomes 1 - 2.625 /
        // 2.75, about 0.0455, and 7.5625 * 0.0455² + 0.984375 comes to 1.
        if (t < 1.f / d)
            return n * t * t;
        if (t < 2.f / d)
        {
            t -= 1.5f / d;
            return n * t * t + 0.75f;
        }
        if (t < 2.5f / d)
        {
            t -= 2.25f / d;
            return n * t * t + 0.9375f;
        }
        t -= 2.625f / d;
        return n * t * t + 0.984375f;
    }
    }
    return t;
}

TweenManager::TweenId TweenManager::Start(GameObject* target, TweenDef def, std::function<void()> begin,
                                          std::function<void(float)> apply)
{
    Tween t{m_nextId++, target, std::move(def), std::move(begin), std::move(apply)};
    // The id is read before t is moved away. During Update the tween goes to m_added, because
    // growing m_tweens could reallocate it under the reference Update holds.
    TweenId id = t.id;
    (m_updating ? m_added : m_tweens).push_back(std::move(t));
    return id;
}

TweenManager::TweenId TweenManager::MoveTo(GameObject* target, Vector3 to, TweenDef def)
{
    // Shared by both closures: begin fills it once the delay is over, so the move starts from
    // where the object is then, not where it was at this call. From 2 to 10 with e = 0.25 gives 4.
    auto from = std::make_shared<Vector3>();
    return Start(
        target, std::move(def), [target, from] { *from = target->transform().position(); },
        [target, from, to](float e) { target->transform().SetPosition(*from + (to - *from) * e); });
}

TweenManager::TweenId TweenManager::LocalMoveTo(GameObject* target, Vector3 to, TweenDef def)
{
    auto from = std::make_shared<Vector3>();
    return Start(
        target, std::move(def), [target, from] { *from = target->transform().localPosition(); },
        [target, from, to](float e) { target->transform().SetLocalPosition(*from + (to - *from) * e); });
}

TweenManager::TweenId TweenManager::MoveXTo(GameObject* target, float x, TweenDef def)
{
    auto from = std::make_shared<float>();
    return Start(
        target, std::move(def), [target, from] { *from = target->transform().position().x; },
        [target, from, x](float e) {
            // The position is read again on each step and only x replaced, so a tween or script
            // moving y or z at the same time keeps its effect.
            Vector3 p = target->transform().position();
            p.x = *from + (x - *from) * e;
            target->transform().SetPosition(p);
        });
}

TweenManager::TweenId TweenManager::MoveYTo(GameObject* target, float y, TweenDef def)
{
    auto from = std::make_shared<float>();
    return Start(
        target, std::move(def), [target, from] { *from = target->transform().position().y; },
        [target, from, y](float e) {
            Vector3 p = target->transform().position();
            p.y = *from + (y - *from) * e;
            target->transform().SetPosition(p);
        });
}

TweenManager::TweenId TweenManager::LocalMoveYTo(GameObject* target, float y, TweenDef def)
{
    auto from = std::make_shared<float>();
    return Start(
        target, std::move(def), [target, from] { *from = target->transform().localPosition().y; },
        [target, from, y](float e) {
            Vector3 p = target->transform().localPosition();
            p.y = *from + (y - *from) * e;
            target->transform().SetLocalPosition(p);
        });
}

TweenManager::TweenId TweenManager::ScaleTo(GameObject* target, Vector3 to, TweenDef def)
{
    auto from = std::make_shared<Vector3>();
    return Start(
        target, std::move(def), [target, from] { *from = target->transform().localScale(); },
        [target, from, to](float e) { target->transform().SetLocalScale(*from + (to - *from) * e); });
}

void TweenManager::Finish(Tween& t)
{
    // A tween completed during its delay has not run begin yet, and apply may depend on what begin
    // captures.
    if (!t.begun && t.begin)
        t.begin();
    t.begun = true;
    if (t.apply)
        t.apply(Evaluate(t.def.ease, 1.f));
    // Marked dead before the callback, so IsRunning already reports false inside it and a nested
    // Kill passes over this tween.
    t.dead = true;
    if (t.def.onComplete)
    {
        // Moved into a local so it can run only once and does not live inside the tween while it
        // runs.
        auto cb = std::move(t.def.onComplete);
        t.def.onComplete = nullptr;
        cb();
    }
}

void TweenManager::Kill(TweenId id, bool complete)
{
    for (auto* list : {&m_tweens, &m_added})
        for (Tween& t : *list)
            if (t.id == id && !t.dead)
            {
                if (complete)
                    Finish(t);
                t.dead = true;
            }
    // While Update is looping, erasing would shift the elements under its index, so dead tweens
    // stay until Update removes them itself.
    if (!m_updating)
        std::erase_if(m_tweens, [](const Tween& t) { return t.dead; });
}

void TweenManager::KillAll(const GameObject* target, bool complete)
{
    for (auto* list : {&m_tweens, &m_added})
        for (size_t i = 0; i < list->size(); ++i)
        {
            Tween& t = (*list)[i];
            if (t.target == target && !t.dead)
            {
                if (complete)
                    Finish(t);
                t.dead = true;
            }
        }
    if (!m_updating)
        std::erase_if(m_tweens, [](const Tween& t) { return t.dead; });
}

bool TweenManager::IsRunning(TweenId id) const
{
    for (auto* list : {&m_tweens, &m_added})
        for (const Tween& t : *list)
            if (t.id == id && !t.dead)
                return true;
    return false;
}

void TweenManager::Update(float dt)
{
    m_updating = true;
    // Index loop: completion callbacks may start new tweens (they go to m_added) or kill others.
    for (size_t i = 0; i < m_tweens.size(); ++i)
    {
        Tween& t = m_tweens[i];
        if (t.dead)
            continue;
        // The target is gone, so the tween ends without apply or onComplete.
        if (t.target && t.target->destroyed())
        {
            t.dead = true;
            continue;
        }
        t.elapsed += dt;
        if (t.elapsed < t.def.delay)
            continue;
        if (!t.begun)
        {
            // Set before the call so begin runs once, on the first update that reaches the end of
            // the delay.
            t.begun = true;
            if (t.begin)
                t.begin();
        }
        // Time left over from the delay counts: with delay 0.5, duration 1 and elapsed 0.75,
        // active is 0.25, which OutQuad turns into 0.4375.
        float active = t.elapsed - t.def.delay;
        // A duration of zero or less finishes on the first update past the delay, which also keeps
        // the division below away from zero.
        if (t.def.duration <= 0.f || active >= t.def.duration)
        {
            // Finish may grow m_added, never m_tweens, so t stays valid.
            Finish(t);
            continue;
        }
        if (t.apply)
            t.apply(Evaluate(t.def.ease, active / t.def.duration));
    }
    // Merging comes after the loop, so a tween started during this update gets its first time step
    // in the next one. Those killed while waiting are dropped.
    m_updating = false;
    std::erase_if(m_tweens, [](const Tween& t) { return t.dead; });
    for (Tween& t : m_added)
        if (!t.dead)
            m_tweens.push_back(std::move(t));
    m_added.clear();
}

} // namespace engine
