#pragma once
// Colour and alpha tweens of world renderables on the world's TweenManager (see UITweens for the UI ones, same
// rules: owned by the component's object, start value read when the tween begins, values kept within 0..1).
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace engine
{

class SpriteRenderer;
class WorldText;

TweenManager::TweenId ColorTo(SpriteRenderer* r, Color to, TweenDef def);
TweenManager::TweenId FadeTo(SpriteRenderer* r, float alpha, TweenDef def);
TweenManager::TweenId ColorTo(WorldText* t, Color to, TweenDef def);
TweenManager::TweenId FadeTo(WorldText* t, float alpha, TweenDef def);

} // namespace engine
