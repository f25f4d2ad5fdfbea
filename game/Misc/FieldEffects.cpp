/*
 * Shows brick hits as fading flashes and breaks as flying pieces, drawn from two pools of
 * renderers that are filled once and then only switched on and off. The static hooks find the
 * component and pass the brick on; a hit claims a flash slot and a break claims pieces, and the
 * per-frame update ages, moves and retires them. A slot's live flag and its renderer's enabled
 * state change together, so an idle slot costs no drawing. Build has to run before anything can
 * show, since empty pools make both effects return early.
 */
#include "game/Misc/FieldEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/SavedValueRules.h"
#include "game/Misc/UConstGame.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// Multiplied by the brick's smaller side: with a side of 2 units a piece gains 28 units a second
// of downward speed each second.
constexpr float kGravityPerSize = 14.f;    // pieces fall this many brick sizes a second, each second
constexpr float kPieceShrink = 0.6f;       // a piece ends at 40 % of its size
constexpr float kShortestPieceLife = 0.6f; // of pieceTime

// The renderer starts disabled, so a new pool is invisible until a slot is taken.
engine::SpriteRenderer* MakeRenderer(engine::World& world, engine::GameObject* parent, const std::string& name,
                                     const engine::Sprite& sprite, int order)
{
    engine::GameObject* go = world.CreateGameObject(name, parent);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    sr->changesEveryFrame = true;
    sr->SetEnabled(false);
    return sr;
}
} // namespace

void FieldEffects::Awake()
{
    SetInstance(this);
    reduceEffects = SavedValueRules::LoadFlag(UConst::Key_ReduceEffects, -1);
}

// The sprites and the sorting order are copied into each renderer here, so changing those fields
// afterwards does not reach the pools.
void FieldEffects::Build()
{
    engine::World& w = world();
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned count.
    m_flashes.assign(static_cast<size_t>(std::max(0, flashPoolSize)), FlashSlot{});
    for (size_t i = 0; i < m_flashes.size(); ++i)
        m_flashes[i].sr = MakeRenderer(w, gameObject(), "flash[" + std::to_string(i) + "]", flashSprite, sortingOrder);
    m_pieces.assign(static_cast<size_t>(std::max(0, piecePoolSize)), Piece{});
    for (size_t i = 0; i < m_pieces.size(); ++i)
        m_pieces[i].sr = MakeRenderer(w, gameObject(), "piece[" + std::to_string(i) + "]", pieceSprite, sortingOrder);
}

float FieldEffects::Random(float lo, float hi)
{
    // xorshift32: the effects never draw from the game's generator.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The top 24 bits, which a float holds exactly, are scaled by 1/2^24 to a fraction from 0 up
    // to just under 1.
    return lo + (hi - lo) * static_cast<float>(m_random >> 8) * (1.f / 16777216.f);
}

void FieldEffects::OnBrickHit(const Brick& brick)
{
    if (FieldEffects* fx = Find<FieldEffects>())
        fx->Flash(brick);
}

void FieldEffects::OnBrickBroken(const Brick& brick)
{
    if (FieldEffects* fx = Find<FieldEffects>())
        fx->Burst(brick);
}

// Prefers the slot already flashing for this brick, then an idle one, then a busy one, so a brick
// never holds two live flashes.
void FieldEffects::Flash(const Brick& brick)
{
    if (reduceEffects || m_flashes.empty() || brick.spriteRenderer == nullptr)
        return;
    FlashSlot* slot = nullptr;
    FlashSlot* idle = nullptr;
    for (FlashSlot& s : m_flashes)
    {
        if (s.live && s.brick == &brick)
        {
            slot = &s;
            break;
        }
        // The first idle slot is only remembered; the search goes on because a later slot may
        // already belong to this brick.
        if (!s.live && idle == nullptr)
            idle = &s;
    }
    if (slot == nullptr)
        slot = idle;
    if (slot == nullptr)
    {
        // All busy: the one taken longest ago gives way.
        slot = &m_flashes[m_nextFlash];
        m_nextFlash = (m_nextFlash + 1) % m_flashes.size();
    }
    // The bounds are read once, at the hit: the tile takes the brick's size and centre as they are
    // now.
    const engine::Rect b = brick.spriteRenderer->WorldBounds();
    slot->brick = &brick;
    slot->age = 0.f;
    slot->live = true;
    slot->sr->size = {b.width, b.height};
    slot->sr->transform().SetPosition({b.x + b.width * 0.5f, b.y + b.height * 0.5f, 0.f});
    slot->sr->color = engine::Color::white().WithAlpha(flashAlpha);
    slot->sr->SetEnabled(true);
}

// Ending the flash comes before the early return, so it happens even when no pieces will be
// thrown.
void FieldEffects::Burst(const Brick& brick)
{
    // The flash of a brick that breaks goes with it.
    for (FlashSlot& s : m_flashes)
        if (s.live && s.brick == &brick)
        {
            s.live = false;
            s.sr->SetEnabled(false);
        }
    if (reduceEffects || m_pieces.empty() || brick.spriteRenderer == nullptr)
        return;
    engine::Color color = brick.spriteRenderer->color;
    switch (brick.brickType)
    {
    case BrickType::Black:
        color = blackPieceColor;
        break;
    case BrickType::Gold:
        color = goldPieceColor;
        break;
    case BrickType::Boss:
        color = bossPieceColor;
        break;
    default:
        break;
    }
    // Pieces start opaque whatever the brick's own alpha, because the fade multiplies this value.
    color.a = 1.f;
    const engine::Rect b = brick.spriteRenderer->WorldBounds();
    const engine::Vector2 centre{b.x + b.width * 0.5f, b.y + b.height * 0.5f};
    // Pieces are sized by the smaller side of the brick: a tall boss brick bursts into pieces a cell could hold.
    const float unit = std::min(b.width, b.height);
    // The ring index carries over between bursts: with 144 pieces and 6 a burst, the 25th burst
    // reuses the pieces of the first. A burst larger than the pool would wrap onto its own pieces.
    for (int i = 0; i < piecesPerBurst; ++i)
    {
        // The ring takes its oldest piece next.
        Piece& p = m_pieces[m_nextPiece];
        m_nextPiece = (m_nextPiece + 1) % m_pieces.size();
        p.position = {centre.x + Random(-0.4f, 0.4f) * b.width, centre.y + Random(-0.35f, 0.35f) * b.height};
        engine::Vector2 out = p.position - centre;
        const float len = out.magnitude();
        // A piece that starts almost exactly at the centre has no direction to normalise, so it
        // goes straight up.
        out = len > 1e-5f ? out * (1.f / len) : engine::Vector2{0.f, 1.f};
        const float speed = unit * Random(2.f, 4.5f);
        // Outward speed plus an upward kick, both in brick sizes, so large and small bricks burst
        // in the same proportions.
        p.velocity = {out.x * speed, out.y * speed + unit * Random(1.5f, 3.f)};
        p.spin = Random(-540.f, 540.f);
        p.gravity = kGravityPerSize * unit;
        p.size = unit * Random(0.22f, 0.34f);
        p.age = 0.f;
        // With pieceTime at 0.45 a piece lives between 0.27 and 0.45 seconds, so a burst thins out
        // instead of vanishing at once.
        p.life = pieceTime * Random(kShortestPieceLife, 1.f);
        p.color = color;
        p.live = true;
        p.sr->size = {p.size, p.size};
        p.sr->color = color;
        p.sr->transform().SetPosition({p.position.x, p.position.y, 0.f});
        p.sr->transform().SetRotation(Random(0.f, 90.f));
        p.sr->SetEnabled(true);
    }
}

void FieldEffects::Update()
{
    const float dt = world().deltaTime();
    for (FlashSlot& s : m_flashes)
    {
        if (!s.live)
            continue;
        s.age += dt;
        // Checked before the division below, so a flashTime of 0 ends the flash here. Halfway
        // through, the alpha is 0.55 x 0.5 = 0.275.
        if (s.age >= flashTime)
        {
            s.live = false;
            s.sr->SetEnabled(false);
            continue;
        }
        s.sr->color.a = flashAlpha * (1.f - s.age / flashTime);
    }
    for (Piece& p : m_pieces)
    {
        if (!p.live)
            continue;
        p.age += dt;
        if (p.age >= p.life)
        {
            p.live = false;
            p.sr->SetEnabled(false);
            continue;
        }
        const float t = p.age / p.life;
        // The velocity is updated first and the move uses the new value.
        p.velocity.y -= p.gravity * dt;
        p.position = p.position + p.velocity * dt;
        engine::Transform& tr = p.sr->transform();
        tr.SetPosition({p.position.x, p.position.y, 0.f});
        tr.SetRotation(tr.rotation() + p.spin * dt);
        // Size falls linearly and alpha with the square of the age: at half its life a piece has
        // 70 % of its size and 75 % of its alpha.
        const float s = p.size * (1.f - kPieceShrink * t);
        p.sr->size = {s, s};
        p.sr->color.a = p.color.a * (1.f - t * t);
    }
}

void FieldEffects::HideAll()
{
    for (FlashSlot& s : m_flashes)
        if (s.live)
        {
            s.live = false;
            s.sr->SetEnabled(false);
        }
    for (Piece& p : m_pieces)
        if (p.live)
        {
            p.live = false;
            p.sr->SetEnabled(false);
        }
}

void FieldEffects::SetReduceEffects(bool reduce)
{
    reduceEffects = reduce;
    // Off is stored as -1, the same value Awake passes as the default.
    engine::PlayerPrefs::SetInt(UConst::Key_ReduceEffects, reduce ? 1 : -1);
    if (reduce)
        HideAll();
}

int FieldEffects::ShowingFlashes() const
{
    return static_cast<int>(
        std::count_if(m_flashes.begin(), m_flashes.end(), [](const FlashSlot& s) { return s.live; }));
}

int FieldEffects::ShowingPieces() const
{
    return static_cast<int>(std::count_if(m_pieces.begin(), m_pieces.end(), [](const Piece& p) { return p.live; }));
}

const engine::SpriteRenderer* FieldEffects::FlashOf(const Brick& brick) const
{
    // The live test matters: an expired slot keeps its old brick pointer until it is taken again.
    for (const FlashSlot& s : m_flashes)
        if (s.live && s.brick == &brick)
            return s.sr;
    return nullptr;
}

std::vector<const engine::SpriteRenderer*> FieldEffects::Renderers() const
{
    std::vector<const engine::SpriteRenderer*> out;
    for (const FlashSlot& s : m_flashes)
        out.push_back(s.sr);
    for (const Piece& p : m_pieces)
        out.push_back(p.sr);
    return out;
}

void FieldEffects::RemapReferences(const engine::CloneMap& map)
{
    for (FlashSlot& s : m_flashes)
    {
        s.sr = map.Remap(s.sr);
        // The brick is only a key for matching a repeated hit, so it is cleared rather than
        // remapped.
        s.brick = nullptr;
        s.live = false;
    }
    for (Piece& p : m_pieces)
    {
        p.sr = map.Remap(p.sr);
        p.live = false;
    }
}
