#pragma once
// A UI picture: a sprite (or, without one, a plain rectangle) tinted by its colour. Filled images show only a
// part of the rectangle (progress bars); sliced images keep the sprite's border unstretched (rounded panels).
// The drawing back end asks DrawQuads where to put which part of the sprite, so that geometry is the same
// with and without a display.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine
{

enum class ImageType
{
    Simple,
    Sliced,
    Filled
};

enum class FillMethod
{
    Horizontal,
    Vertical
};

// One piece to draw: dest in the same space as the rectangle given, uv as fractions of the sprite (lower-left 0, 0).
struct ImageQuad
{
    Rect dest;
    Rect uv;
};

class Image : public Graphic
{
public:
    TESSAR_CLONEABLE(Image)

    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0: fills from the left (bottom for vertical); 1: from the right (top).
    int fillOrigin = 0;
    // Draws the sprite as large as fits with its own aspect ratio, placed by the pivot (Simple and Filled).
    bool preserveAspect = false;
    // Sliced only: false leaves out the middle piece (frames whose middle is see-through cost nothing to fill).
    bool fillCenter = true;

    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; only Filled images use it.
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixel size (one canvas unit per pixel at 100 pixels per unit).
    void SetNativeSize();

    // Pieces to draw for the image occupying `rect` (normally its screen rectangle): one for Simple and Filled
    // (none when the fill is empty), up to nine for Sliced. Returns the count written to out.
    int DrawQuads(const Rect& rect, ImageQuad out[9]) const;

private:
    float m_fillAmount = 1.f;
};

} // namespace engine
