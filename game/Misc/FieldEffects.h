#pragma once
// What a player sees of the field's hits: a brick that takes damage flashes for a moment, and a brick that breaks
// bursts into a few pieces in its colour that fly apart, spin and fade. Visual only: nothing here touches damage,
// money or the physics, and it draws from a random sequence of its own, so a seeded run plays exactly as without
// it.
//
// Everything is pooled: flashPoolSize flash tiles and piecePoolSize pieces are made once (Build) and reused, the
// oldest giving way when all are busy, so a hit or a break creates nothing. A brick hit again while it flashes
// restarts its own flash. With reduceEffects set (the settings' switch, saved under "reduceEffects") neither
// shows; the trails, the outlined tips and the brick labels are not effects and stay.
//
// The tiles and pieces draw at sortingOrder (above the bricks' labels, under the trails and balls) and are never
// kept in the renderer's picture of the still field: they change on every frame.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "toolkit/Util/Singleton.h"

#include <cstdint>
#include <vector>

namespace engine
{
class SpriteRenderer;
}

class Brick;

class FieldEffects : public Singleton<FieldEffects>
{
public:
    TESSAR_CLONEABLE(FieldEffects)
    FieldEffects() = default;
    FieldEffects(const FieldEffects& o) = default;

    engine::Sprite flashSprite; // drawn white over a hit brick, at the brick's size
    engine::Sprite pieceSprite; // one piece of a burst, white: tinted with the brick's colour
    int sortingOrder = 0;
    int flashPoolSize = 48;
    int piecePoolSize = 144;
    int piecesPerBurst = 6;
    float flashTime = 0.12f; // seconds from full to gone
    float flashAlpha = 0.55f;
    float pieceTime = 0.45f; // longest life of a piece, seconds
    // Burst colours of the bricks whose face is not tinted (a normal brick's pieces take its tint).
    engine::Color blackPieceColor = engine::Color(0.36f, 0.30f, 0.52f);
    engine::Color goldPieceColor = engine::Color(1.f, 0.81f, 0.28f);
    engine::Color bossPieceColor = engine::Color(0.94f, 0.33f, 0.33f);
    bool reduceEffects = false; // read from the save when the component wakes

    // Makes the pools under this object; the scene calls it once, after setting the fields above.
    void Build();
    // The settings' switch: kept at once, and what is showing goes when effects are turned down.
    void SetReduceEffects(bool reduce);
    void Flash(const Brick& brick);
    void Burst(const Brick& brick);
    // The bricks' hooks: nothing happens without a FieldEffects in the scene.
    static void OnBrickHit(const Brick& brick);
    static void OnBrickBroken(const Brick& brick);

    // What shows now and what the pools hold (tests, the render benchmark).
    int ShowingFlashes() const;
    int ShowingPieces() const;
    size_t FlashPoolSize() const { return m_flashes.size(); }
    size_t PiecePoolSize() const { return m_pieces.size(); }
    // The flash tile over brick, or nullptr when it does not flash.
    const engine::SpriteRenderer* FlashOf(const Brick& brick) const;
    // Every pooled renderer, flashes first (tests).
    std::vector<const engine::SpriteRenderer*> Renderers() const;

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    struct FlashSlot
    {
        engine::SpriteRenderer* sr = nullptr;
        const Brick* brick = nullptr;
        float age = 0.f;
        bool live = false;
    };
    struct Piece
    {
        engine::SpriteRenderer* sr = nullptr;
        engine::Vector2 position;
        engine::Vector2 velocity;
        float spin = 0.f;    // degrees a second
        float gravity = 0.f; // world units a second, each second
        float size = 0.f;    // world units at the start
        float age = 0.f;
        float life = 0.f;
        engine::Color color;
        bool live = false;
    };
    // A uniform number in [lo, hi) from the effects' own sequence.
    float Random(float lo, float hi);
    void HideAll();

    std::vector<FlashSlot> m_flashes; // sized once, in Build
    std::vector<Piece> m_pieces;
    size_t m_nextFlash = 0; // the slot to take when all are busy: the oldest
    size_t m_nextPiece = 0;
    uint32_t m_random = 0x9E3779B9u;
};
