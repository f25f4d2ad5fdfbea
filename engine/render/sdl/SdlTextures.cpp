/*
 * Makes textures on one SDL renderer and keeps them until they are released or the object goes.
 * Create and CreateTarget enter a new texture in m_owned, Destroy takes it out, and the destructor
 * frees what remains, so the renderer must still exist then. ForSprite and ShrunkForSprite are
 * caches on top: they compare a stored revision with SpriteFactory's current one and repaint
 * through a PixelCanvas when it differs. A repaint, ForgetShrunk or Release makes pointers handed
 * out earlier stale.
 */
#include "engine/render/sdl/SdlTextures.h"

#include "engine/core/Log.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteFactory.h"

#include <SDL.h>

#include <algorithm>

namespace engine
{

SdlTextures::SdlTextures(SDL_Renderer* renderer) : m_renderer(renderer) {}

SdlTextures::~SdlTextures()
{
    for (SDL_Texture* t : m_owned)
        SDL_DestroyTexture(t);
}

void SdlTextures::Destroy(SDL_Texture* t)
{
    // Both records go with the texture: a leftover in m_owned would be freed twice, and one in
    // m_opaque would mark a later texture at the same address as opaque.
    std::erase(m_owned, t);
    m_opaque.erase(t);
    SDL_DestroyTexture(t);
}

SDL_Texture* SdlTextures::Create(int width, int height, const uint32_t* argbPixels, bool smooth)
{
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       std::max(1, width), std::max(1, height));
    if (!t)
    {
        Log::Error("texture {}x{} could not be made: {}", width, height, SDL_GetError());
        return nullptr;
    }
    ++m_created;
    if (onCreate)
        onCreate();
    m_owned.push_back(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Right after SDL_CreateTexture, which forgets SDL's record of the bound texture: changing the scale mode
    // later, in the middle of a frame, would leave that record wrong (see CreateTarget).
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (argbPixels)
    {
        SDL_UpdateTexture(t, nullptr, argbPixels, width * 4);
        const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
        // Alpha is the top byte: 0xFF102030 passes, while a single 0x80102030 keeps the texture
        // out of m_opaque.
        if (std::all_of(argbPixels, argbPixels + n, [](uint32_t p) { return (p >> 24) == 0xFF; }))
            m_opaque.insert(t);
    }
    else
    {
        // SDL leaves a new texture's contents undefined, so zeros are uploaded to make it
        // transparent.
        std::vector<uint32_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
        SDL_UpdateTexture(t, nullptr, clear.data(), width * 4);
    }
    return t;
}

SDL_Texture* SdlTextures::CreateTarget(int width, int height, bool smooth)
{
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       std::max(1, width), std::max(1, height));
    if (!t)
        return nullptr;
    ++m_created;
    if (onCreate)
        onCreate();
    m_owned.push_back(t);
    // Without blending, copying the target replaces what lies beneath, alpha included.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

// Not for textures from ForSprite or ShrunkForSprite: their cache entries would keep the freed
// pointer.
void SdlTextures::Release(SDL_Texture* texture)
{
    if (texture)
        Destroy(texture);
}

SDL_Texture* SdlTextures::ForSprite(const Sprite& sprite)
{
    if (sprite.textureId <= 0)
        return nullptr;
    uint32_t revision = SpriteFactory::Revision(sprite.textureId);
    if (revision == 0)
        return nullptr;
    const size_t index = static_cast<size_t>(sprite.textureId);
    if (index >= m_sprites.size())
        m_sprites.resize(index + 1);
    Uploaded& u = m_sprites[index];
    if (u.texture && u.revision == revision)
        return u.texture;
    if (u.texture)
        Destroy(u.texture);
    // Cleared before painting, so a failed Paint leaves no freed pointer behind and the next call
    // tries again.
    u.texture = nullptr;
    PixelCanvas canvas(1, 1);
    if (!SpriteFactory::Paint(sprite.textureId, canvas))
        return nullptr;
    std::vector<uint32_t> pixels = canvas.ToArgb8888();
    u.texture = Create(canvas.width(), canvas.height(), pixels.data());
    u.revision = revision;
    return u.texture;
}

SDL_Texture* SdlTextures::ShrunkForSprite(const Sprite& sprite, int width, int height)
{
    if (sprite.textureId <= 0 || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return nullptr;
    const uint32_t revision = SpriteFactory::Revision(sprite.textureId);
    if (revision == 0)
        return nullptr;
    // Sizes up to 0xFFFF fit 16 bits each, so the fields cannot overlap: a 40 × 30 copy has 40 <<
    // 16 | 30 = 2621470 in the low half and the id above it.
    const uint64_t key = (static_cast<uint64_t>(sprite.textureId) << 32) | (static_cast<uint64_t>(width) << 16) |
                         static_cast<uint64_t>(height);
    auto it = m_shrunk.find(key);
    if (it != m_shrunk.end() && it->second.revision == revision)
        return it->second.texture;
    // The limits hold for new sizes; a size already in the map is replaced in place after a
    // redefinition and takes no further slot.
    if (it == m_shrunk.end() && (m_shrunk.size() >= kMaxShrunk || m_shrunkSizes[sprite.textureId] >= kSizesPerPicture))
        return nullptr;
    PixelCanvas canvas(1, 1);
    if (!SpriteFactory::Paint(sprite.textureId, canvas) || width > canvas.width() || height > canvas.height())
        return nullptr;
    const std::vector<uint32_t> pixels = canvas.Shrunk(width, height).ToArgb8888();
    SDL_Texture* t = Create(width, height, pixels.data(), false);
    if (it == m_shrunk.end())
    {
        it = m_shrunk.emplace(key, Shrunk{}).first;
        ++m_shrunkSizes[sprite.textureId];
    }
    else if (it->second.texture)
        Destroy(it->second.texture); // the picture was redefined
    // A null from Create is stored as well, so this size is not attempted again until the revision
    // changes or ForgetShrunk runs.
    it->second = Shrunk{t, revision};
    return t;
}

void SdlTextures::ForgetShrunk()
{
    for (auto& kv : m_shrunk)
        if (kv.second.texture)
            Destroy(kv.second.texture);
    m_shrunk.clear();
    // With the counts gone too, each picture may again have its full number of sizes.
    m_shrunkSizes.clear();
}

} // namespace engine
