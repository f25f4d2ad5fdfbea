/*
 * Each message takes a hidden text or a new copy of the template, grows from nothing, then rises,
 * and returns to the idle list when the second tween completes.
 */
#include "game/Misc/FlyTextPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

void FlyTextPanel::ShowText(const std::string& content)
{
    if (!flyText)
        return;
    engine::GameObject* parent = parentTsf ? parentTsf : gameObject();
    engine::World& w = world();

    engine::GameObject* o = nullptr;
    while (!o && !m_idle.empty())
    {
        // The entry leaves the list whether or not it passes the test below, so stale texts are
        // dropped along the way.
        auto [idle, id] = m_idle.back();
        m_idle.pop_back();
        // A text may have gone with its container; only living ones under the current container are reused.
        if (w.IsAlive(id) && !idle->destroyed() && idle->parent() == parent)
            o = idle;
    }
    if (!o)
        o = w.Instantiate(flyText->gameObject(), parent);
    o->SetActive(true);
    o->SetAsLastSibling();
    // A reused text still has the raised position and full scale of its last flight, so both are
    // reset.
    o->transform().SetLocalPosition(engine::Vector3::zero());
    o->transform().SetLocalScale(engine::Vector3::zero());
    if (auto* text = o->GetComponent<engine::Text>())
        text->SetText(content);

    ++m_flying;
    const float topY = transform().localPosition().y + riseHeight;
    // The tweens may outlive this panel, so their callbacks check its id in the world before
    // touching any member.
    const uint64_t selfId = gameObject()->id();
    engine::TweenDef pop;
    pop.duration = popTime;
    pop.ease = engine::Ease::OutBack;
    pop.onComplete = [this, o, topY, selfId, &w] {
        if (!w.IsAlive(selfId))
            return;
        engine::TweenDef rise;
        rise.duration = riseTime;
        rise.ease = engine::Ease::OutQuad;
        rise.onComplete = [this, o, selfId, &w] {
            if (w.IsAlive(selfId))
                Finish(o);
        };
        // Started only once the pop is complete: with the default times a text flies for 0.3 + 1 =
        // 1.3 seconds.
        w.tweens().LocalMoveYTo(o, topY, rise);
    };
    w.tweens().ScaleTo(o, engine::Vector3::one(), pop);
}

int FlyTextPanel::FlyingCount() const
{
    return m_flying;
}

void FlyTextPanel::Finish(engine::GameObject* o)
{
    // Kept for the next text instead of destroyed: taps on bricks raise many of these.
    o->SetActive(false);
    // The id is stored beside the pointer so that ShowText can ask whether the object still lives
    // before dereferencing it.
    m_idle.emplace_back(o, o->id());
    --m_flying;
}
