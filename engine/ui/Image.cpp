/*
 * Computes the pieces of a sprite to draw inside a rectangle, without drawing them. DrawQuads
 * returns early for a bordered Sliced image with up to nine pieces. Other images give one piece,
 * first fitted to the sprite's aspect if asked, then cut down by the fill amount. A Sliced image
 * whose sprite has no border therefore draws as one whole piece.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine
{

namespace
{
// Sprite pixels per canvas unit at which a sprite shows at its native size.
constexpr float kReferencePixelsPerUnit = 100.f;
} // namespace

void Image::SetFillAmount(float amount)
{
    m_fillAmount = Mathf::Clamp01(amount);
}

void Image::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !sprite.valid() || sprite.pixelsPerUnit <= 0.f)
        return;
    // A sprite 200 pixels wide at 50 pixels per unit gets k = 2 and becomes 400 canvas units wide.
    float k = kReferencePixelsPerUnit / sprite.pixelsPerUnit;
    // Stretched anchors collapse onto anchorMin, so the size really is the sprite's.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta({sprite.width * k, sprite.height * k});
}

int Image::DrawQuads(const Rect& rectIn, ImageQuad out[9]) const
{
    Rect r = rectIn;
    Rect uv{0.f, 0.f, 1.f, 1.f};
    if (type == ImageType::Sliced && sprite.valid() && sprite.hasBorder() && sprite.width > 0 && sprite.height > 0)
    {
        // Border size on screen: sprite pixels at the reference density, times the canvas scale.
        const Canvas* c = canvas();
        float k = (c ? c->scaleFactor() : 1.f) * kReferencePixelsPerUnit /
                  (sprite.pixelsPerUnit > 0.f ? sprite.pixelsPerUnit : kReferencePixelsPerUnit);
        float l = sprite.borderLeft * k, rt = sprite.borderRight * k;
        float b = sprite.borderBottom * k, t = sprite.borderTop * k;
        // A rectangle narrower than its borders shrinks them in proportion rather than turning inside out.
        if (l + rt > r.width && l + rt > 0.f)
        {
            // Borders of 30 and 10 in a width of 20 get f = 0.5 and become 15 and 5, leaving no
            // middle.
            float f = r.width / (l + rt);
            l *= f;
            rt *= f;
        }
        if (b + t > r.height && b + t > 0.f)
        {
            float f = r.height / (b + t);
            b *= f;
            t *= f;
        }
        float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
        float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
        // The cuts in the sprite use the full border even when the drawn border was shrunk, so a
        // corner is squeezed, not cropped.
        float us[4] = {0.f, sprite.borderLeft / sprite.width, 1.f - sprite.borderRight / sprite.width, 1.f};
        float vs[4] = {0.f, sprite.borderBottom / sprite.height, 1.f - sprite.borderTop / sprite.height, 1.f};
        int n = 0;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
            {
                float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
                // Pieces without area are dropped, such as those of a side with no border, so n
                // can end below nine and out is filled without gaps.
                if (w <= 0.f || h <= 0.f || (i == 1 && j == 1 && !fillCenter))
                    continue;
                out[n++] = {{xs[i], ys[j], w, h}, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}};
            }
        return n;
    }
    if (preserveAspect && sprite.valid() && sprite.width > 0 && sprite.height > 0 && r.width > 0.f && r.height > 0.f)
    {
        float spriteAspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
        float rectAspect = r.width / r.height;
        const RectTransform* rtf = rectTransform();
        Vector2 pivot = rtf ? rtf->pivot() : Vector2{0.5f, 0.5f};
        // A sprite wider in shape than the rectangle keeps the full width. At 2:1 in 100 x 100 the
        // height becomes 50, and a pivot y of 0.5 moves it up by 25.
        if (spriteAspect > rectAspect)
        {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
        else
        {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    // The fill works on the rectangle left by the aspect fit, so an amount of 0.5 shows half of
    // the fitted picture.
    if (type == ImageType::Filled)
    {
        float f = m_fillAmount;
        if (f <= 0.f)
            return 0;
        if (fillMethod == FillMethod::Horizontal)
        {
            float w = r.width * f;
            if (fillOrigin == 1)
            {
                // Rectangle and uv are cut by the same share, so the picture is cropped, not
                // squeezed. With width 200 and f = 0.25 from the right, x moves by 150, the width
                // is 50 and uv starts at 0.75.
                r.x += r.width - w;
                uv.x = 1.f - f;
            }
            r.width = w;
            uv.width = f;
        }
        else
        {
            float h = r.height * f;
            if (fillOrigin == 1)
            {
                r.y += r.height - h;
                uv.y = 1.f - f;
            }
            r.height = h;
            uv.height = f;
        }
    }
    out[0] = {r, uv};
    return 1;
}

} // namespace engine
