/*
 * Follows the field's two corner points: when the rectangle they span changes, the floor picture
 * and the four wall faces are resized to it, and in other frames nothing is written.
 */
#include "game/Scene/PlayfieldDecor.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/GamePlayManager.h"

void PlayfieldDecor::Fit()
{
    if (!GamePlayManager::HasInstance())
        return;
    GamePlayManager* gpm = Find<GamePlayManager>();
    if (gpm->topLeft == nullptr || gpm->bottomRight == nullptr)
        return;
    const engine::Vector3 tl = gpm->topLeft->position();
    const engine::Vector3 br = gpm->bottomRight->position();
    // The y axis points up, so the lower edge comes from the bottom-right corner: corners (-5, 8)
    // and (5, -6) give x -5, y -6, width 10, height 14.
    const engine::Rect field{tl.x, br.y, br.x - tl.x, tl.y - br.y};
    // The wall faces wait on this test too, so they are refitted only when a corner has moved.
    if (field == m_fitted)
        return;
    m_fitted = field;
    if (floor != nullptr)
    {
        // Hidden until the field has a size: the first frames come before the panel measured it.
        floor->color.a = field.width > 0.f && field.height > 0.f ? 1.f : 0.f;
        floor->transform().SetPosition({field.x + field.width / 2.f, field.y + field.height / 2.f, 0.f});
        floor->size = {field.width, field.height};
    }
    for (engine::GameObject* wall : {gpm->wallTop, gpm->wallBottom, gpm->wallLeft, gpm->wallRight})
    {
        if (wall == nullptr)
            continue;
        auto* face = wall->GetComponent<engine::SpriteRenderer>();
        auto* box = wall->GetComponent<engine::BoxCollider2D>();
        if (face != nullptr && box != nullptr)
            face->size = box->size();
    }
}
