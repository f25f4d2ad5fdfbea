#pragma once
// The SDL textures of one renderer: glyph atlas pages and the pictures of SpriteFactory sprites, the latter
// uploaded the first time a sprite is drawn (and again when its picture was redefined). Every texture made goes
// through Create, so texturesCreated() is the whole count: with a warm cache a frame must add none.
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{

class SdlTextures
{
public:
    explicit SdlTextures(SDL_Renderer* renderer);
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }

    // A static ARGB8888 texture with alpha blending and linear filtering (nearest when not smooth); pixels may be
    // null (transparent). Owned here; nullptr when SDL cannot make it.
    SDL_Texture* Create(int width, int height, const uint32_t* argbPixels, bool smooth = true);
    // The texture for a SpriteFactory sprite, painted and uploaded on first use; nullptr for none.
    SDL_Texture* ForSprite(const Sprite& sprite);
    // The sprite's picture shrunk to width × height pixels and sampled nearest, for a sprite drawn upright at
    // that size on whole pixels: far smaller than its picture (a ball), it then copies pixel for pixel, smoother
    // than sampling the large picture and for less work. At most kSizesPerPicture sizes of one picture (a sprite
    // whose size is animated gets no more, and is drawn from its full picture) and kMaxShrunk in all; nullptr
    // past those.
    SDL_Texture* ShrunkForSprite(const Sprite& sprite, int width, int height);
    static constexpr int kSizesPerPicture = 3;
    static constexpr size_t kMaxShrunk = 256;
    // Drops every shrunk copy (the screen's size changed, so every sprite's size did).
    void ForgetShrunk();

    // A texture the renderer can draw into, width × height pixels, counted like the others; smooth: sampled
    // with linear filtering (else nearest, for pictures copied pixel for pixel).
    //
    // The filtering is set here, while the texture is new, and never later: SDL 2.26's GL renderer binds the
    // texture when its scale mode changes without telling its own state cache, so a change in the middle of a
    // frame can make the next drawing of the last-used texture sample this one instead.
    SDL_Texture* CreateTarget(int width, int height, bool smooth = false);
    // Frees a texture made here (a target replaced after a resize).
    void Release(SDL_Texture* texture);

    uint64_t texturesCreated() const { return m_created; }
    // Whether every pixel of a texture made from pixels here is fully opaque (such pictures are drawn without
    // blending when their tint is opaque too: the same result for less work).
    bool IsOpaque(SDL_Texture* texture) const { return m_opaque.count(texture) != 0; }
    // Called for every texture made (the renderer's own count).
    std::function<void()> onCreate;

private:
    struct Uploaded
    {
        SDL_Texture* texture = nullptr;
        uint32_t revision = 0;
    };
    void Destroy(SDL_Texture* t);

    SDL_Renderer* m_renderer;
    std::vector<SDL_Texture*> m_owned;
    std::vector<Uploaded> m_sprites; // by texture id (SpriteFactory's ids count up from 1)
    struct Shrunk
    {
        SDL_Texture* texture = nullptr;
        uint32_t revision = 0;
    };
    std::unordered_map<uint64_t, Shrunk> m_shrunk; // by texture id and size
    std::unordered_map<int, int> m_shrunkSizes;    // sizes made, by texture id
    std::unordered_set<SDL_Texture*> m_opaque;
    uint64_t m_created = 0;
};

} // namespace engine
