#pragma once
// One brick of the field. The same class serves the 100 pooled Normal/Black bricks and the single Gold and Boss
// bricks. Every damage source (ball and area contacts, taps, holds, lasers, the demon core) ends in RecivceDamage,
// which applies the black-brick protection and the boss rules, caps the damage at the hit points left and pays it
// as money.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/Core/BigNumber.h"
#include "game/Core/GameEnums.h"

#include <cstdint>

namespace engine
{
class BoxCollider2D;
class SpriteRenderer;
class WorldText;
} // namespace engine

class TempBallData;

class Brick : public engine::Component
{
public:
    TESSAR_CLONEABLE(Brick)

    int32_t hp = 0; // Normal, Black and Gold
    BigNumber bossHp;
    BrickType brickType = BrickType::Normal;
    engine::WorldText* textMesh = nullptr; // hit-point label
    engine::WorldText* textGold = nullptr; // gold label of the gold brick
    engine::BoxCollider2D* boxCollider = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SpriteRenderer* portrait = nullptr; // the boss brick's picture of the boss fought
    bool isHide = false;
    bool isExtraBallDamage = false; // the contact being handled comes from a scatter extra ball
    int goldCount = 0;              // gold paid when the gold brick breaks
    float pressDamageCd = 0.f;      // seconds until the next hold-to-damage hit
    bool onSelect = false;          // level editor
    int index = 0;                  // level editor

    bool IsHide() const { return isHide; }
    void SetIsHide(bool hide) { isHide = hide; }

    // Hit points of a fresh brick of that type at that level (Normal, Black, Gold); 32-bit arithmetic.
    static int32_t HpFor(BrickType bt, int level);

    void SetSize(engine::Vector2 size);
    void UpdateBrick(int level, BrickType bt);
    // Returns the damage actually dealt. tbd: the ball kind that dealt it (nullptr for taps, lasers, the demon
    // core). getMoneyNow: the caller collects the returned damage as money itself.
    int RecivceDamage(int damage, bool getMoneyNow, TempBallData* tbd);
    void UpdateHpText();
    void HideBrick();
    void OnTap();
    // Once per frame while the player holds the brick.
    void OnPress();
    void RestoresHp(float resRate);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void RemapReferences(const engine::CloneMap& map) override;
};
