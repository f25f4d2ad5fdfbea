#include "engine/render/sdl/SdlTextures.h"

#include "engine/core/Log.h"
#include "engine/render/sdl/SpriteFactory.h"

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
    std::erase(m_owned, t);
    m_opaque.erase(t);
    SDL_DestroyTexture(t);
}

SDL_Texture* SdlTextures::Create(int width, int height, const uint32_t* argbPixels)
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
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (argbPixels)
    {
        SDL_UpdateTexture(t, nullptr, argbPixels, width * 4);
        const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
        if (std::all_of(argbPixels, argbPixels + n, [](uint32_t p) { return (p >> 24) == 0xFF; }))
            m_opaque.insert(t);
    }
    else
    {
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
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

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
    Uploaded& u = m_sprites[sprite.textureId];
    if (u.texture && u.revision == revision)
        return u.texture;
    if (u.texture)
        Destroy(u.texture);
    u.texture = nullptr;
    PixelCanvas canvas(1, 1);
    if (!SpriteFactory::Paint(sprite.textureId, canvas))
        return nullptr;
    std::vector<uint32_t> pixels = canvas.ToArgb8888();
    u.texture = Create(canvas.width(), canvas.height(), pixels.data());
    u.revision = revision;
    return u.texture;
}

} // namespace engine
