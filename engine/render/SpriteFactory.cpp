/*
 * Keeps one process-wide table of named pictures, each a Sprite record stored with the function
 * that paints it. Make fills the table and hands back a copy of the record; pixels appear only
 * when Paint runs the stored function on a new canvas. Disc, RoundedTile and Glyph wrap Make with
 * ready-made painters. Entries are appended or replaced but never removed, so an id keeps its
 * meaning.
 */
#include "engine/render/SpriteFactory.h"

#include <unordered_map>
#include <vector>

namespace engine
{

namespace
{
struct Entry
{
    Sprite sprite;
    SpritePainter paint;
    uint32_t revision = 1;
};

struct Registry
{
    // Keep this append-only: erasing or reordering entries would make ids already handed out point
    // at other pictures.
    std::vector<Entry> entries; // texture id = index + 1
    std::unordered_map<std::string, size_t> byName;
    SpriteFactory::GlyphPainter glyphs;
};

Registry& Reg()
{
    static Registry r;
    return r;
}

const Entry* EntryOf(int textureId)
{
    Registry& r = Reg();
    // Valid ids run from 1 to the entry count, so 0, the id of an invalid Sprite, is refused here
    // as well.
    if (textureId <= 0 || static_cast<size_t>(textureId) > r.entries.size())
        return nullptr;
    return &r.entries[static_cast<size_t>(textureId) - 1];
}
} // namespace

Sprite SpriteFactory::Make(const SpriteDef& def, SpritePainter paint)
{
    Registry& r = Reg();
    Sprite s;
    s.name = def.name;
    // At least one pixel each way: a definition of 0 × 20 is stored as 1 × 20.
    s.width = std::max(1, def.width);
    s.height = std::max(1, def.height);
    s.pixelsPerUnit = def.pixelsPerUnit;
    s.borderLeft = def.borderLeft;
    s.borderBottom = def.borderBottom;
    s.borderRight = def.borderRight;
    s.borderTop = def.borderTop;
    if (auto it = r.byName.find(def.name); it != r.byName.end())
    {
        Entry& e = r.entries[it->second];
        s.textureId = e.sprite.textureId;
        // The stored record takes the new size and border under the old id. Sprites handed out
        // earlier are copies and keep the old values until they are fetched again.
        e.sprite = s;
        e.paint = std::move(paint);
        ++e.revision;
        return s;
    }
    // The id and the index are both taken before the push: with two entries present, the new one
    // gets id 3 and index 2.
    s.textureId = static_cast<int>(r.entries.size()) + 1;
    r.byName[def.name] = r.entries.size();
    r.entries.push_back({s, std::move(paint), 1});
    return s;
}

Sprite SpriteFactory::Find(std::string_view name)
{
    Registry& r = Reg();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? Sprite{} : r.entries[it->second].sprite;
}

bool SpriteFactory::Paint(int textureId, PixelCanvas& out)
{
    const Entry* e = EntryOf(textureId);
    if (!e)
        return false;
    out = PixelCanvas(e->sprite.width, e->sprite.height);
    if (e->paint)
        e->paint(out);
    return true;
}

uint32_t SpriteFactory::Revision(int textureId)
{
    const Entry* e = EntryOf(textureId);
    return e ? e->revision : 0;
}

size_t SpriteFactory::Count()
{
    return Reg().entries.size();
}

Sprite SpriteFactory::Glyph(const std::string& name, char32_t cp, int size, float padding, SpritePainter under)
{
    return Make({name, size, size, 100.f}, [cp, padding, under = std::move(under)](PixelCanvas& c) {
        if (under)
            under(c);
        // Looked up when the picture is painted, not when it is defined, so glyph sprites may be
        // made before a painter is installed.
        if (Reg().glyphs)
            Reg().glyphs(cp, c, padding);
    });
}

void SpriteFactory::SetGlyphPainter(GlyphPainter painter)
{
    Reg().glyphs = std::move(painter);
}

Sprite SpriteFactory::Disc(const std::string& name, int diameter, Color color, bool shaded, float pixelsPerUnit)
{
    return Make({name, diameter, diameter, pixelsPerUnit}, [diameter, color, shaded](PixelCanvas& c) {
        // Half a pixel stays free around the rim: a diameter of 64 gives centre 32 and radius
        // 31.5.
        float r = diameter * 0.5f;
        if (shaded)
            c.FillShadedDisc(r, r, r - 0.5f, color);
        else
            c.FillDisc(r, r, r - 0.5f, color);
    });
}

Sprite SpriteFactory::RoundedTile(const std::string& name, int width, int height, float radius, Color color,
                                  float pixelsPerUnit)
{
    // Two pixels beyond the radius, but at most half the shorter side so opposite borders cannot
    // overlap: radius 12 on 64 × 64 gives 14, on 64 × 20 it gives 10.
    float border = std::min(radius + 2.f, std::min(width, height) * 0.5f);
    SpriteDef def{name, width, height, pixelsPerUnit, border, border, border, border};
    return Make(def, [width, height, radius, color](PixelCanvas& c) {
        auto scaled = [](Color k, float f) { return Color{k.r * f, k.g * f, k.b * f, k.a}; };
        Color top{std::min(1.f, color.r * 1.15f + 0.06f), std::min(1.f, color.g * 1.15f + 0.06f),
                  std::min(1.f, color.b * 1.15f + 0.06f), color.a};
        c.FillRoundedRectGradient(0.5f, 0.5f, width - 1.f, height - 1.f, radius, top, scaled(color, 0.86f));
        // The rim grows with the radius but is at least 1.5 pixels: radius 12 gives 2.16, radius 4
        // would give 0.72 and gets 1.5.
        c.StrokeRoundedRect(0.5f, 0.5f, width - 1.f, height - 1.f, radius, std::max(1.5f, radius * 0.18f),
                            scaled(color, 0.62f).WithAlpha(color.a));
    });
}

} // namespace engine
