/*
 * Checks the world rectangle a sprite renderer reports. An explicit size wins, then the sprite's
 * pixels over its pixels per unit, then a 1 × 1 square; the object's scale multiplies the result,
 * which is centred on its position.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(SpriteRenderer, DrawSizeComesFromTheSizeTheSpriteOrAUnitSquare)
{
    struct Case
    {
        const char* what;
        Vector2 size;
        int spriteW, spriteH;
        float ppu;
        Vector3 scale;
        Rect bounds; // the object sits at (10, 20)
    };
    // At 50 pixels per unit, 200 × 100 becomes 4 × 2, so the corner is (10 - 2, 20 - 1) = (8, 19).
    // A scale of -2 still gives a positive width of 2.
    const Case cases[] = {
        {"no sprite, no size", {}, 0, 0, 100.f, {1, 1, 1}, {9.5f, 19.5f, 1.f, 1.f}},
        {"sprite at 100 ppu", {}, 200, 100, 100.f, {1, 1, 1}, {9.f, 19.5f, 2.f, 1.f}},
        {"sprite at 50 ppu", {}, 200, 100, 50.f, {1, 1, 1}, {8.f, 19.f, 4.f, 2.f}},
        {"size wins over the sprite", {0.5f, 0.25f}, 200, 100, 100.f, {1, 1, 1}, {9.75f, 19.875f, 0.5f, 0.25f}},
        {"scaled and mirrored", {1.f, 1.f}, 0, 0, 100.f, {-2, 3, 1}, {9.f, 18.5f, 2.f, 3.f}},
    };
    for (const Case& c : cases)
    {
        World w;
        GameObject* o = w.CreateGameObject("o");
        o->transform().SetPosition({10.f, 20.f, 0.f});
        o->transform().SetLocalScale(c.scale);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->size = c.size;
        if (c.spriteW > 0)
        {
            r->sprite.textureId = 3;
            r->sprite.width = c.spriteW;
            r->sprite.height = c.spriteH;
            r->sprite.pixelsPerUnit = c.ppu;
        }
        EXPECT_EQ(r->WorldBounds(), c.bounds) << c.what;
    }
}
