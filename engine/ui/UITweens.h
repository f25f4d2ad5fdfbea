#pragma once
// Tweens of UI pieces on the world's TweenManager: colour and alpha of a graphic, anchored position, size and
// scale of a rectangle, fill of an image. Each belongs to the component's object (destroying the object kills
// it); a tween whose component was removed stops touching it. The start value is read when the tween begins
// (after its delay), so chained tweens start from wherever the previous one left off.
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace engine
{

class Graphic;
class Image;
class RectTransform;

TweenManager::TweenId ColorTo(Graphic* g, Color to, TweenDef def);
TweenManager::TweenId FadeTo(Graphic* g, float alpha, TweenDef def);
TweenManager::TweenId AnchoredMoveTo(RectTransform* rt, Vector2 to, TweenDef def);
TweenManager::TweenId SizeDeltaTo(RectTransform* rt, Vector2 to, TweenDef def);
TweenManager::TweenId ScaleTo(RectTransform* rt, Vector3 to, TweenDef def);
TweenManager::TweenId FillTo(Image* image, float amount, TweenDef def);

} // namespace engine
