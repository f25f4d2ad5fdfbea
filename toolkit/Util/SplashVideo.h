#pragma once
// The intro before the game: the movie named videoUrl played full screen on a white background, scaled to fill
// the screen with its aspect kept (the overflow cropped); a tap skips it. When it ends or is skipped the scene
// mainScene is loaded. With no movie configured (an empty videoUrl, or a name no movie answers to) the scene is
// loaded at once.
//
// Movies are drawn frames, not files: movieLoader (set by the art layer) turns a name into its frames.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/IPointerClickHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Image;
} // namespace engine

// The frames of a movie and how long each shows.
struct SplashMovie
{
    std::vector<engine::Sprite> frames;
    float frameSeconds = 1.f / 30.f;
};

class SplashVideo : public engine::Component, public engine::IPointerClickHandler
{
public:
    TESSAR_CLONEABLE(SplashVideo)
    SplashVideo() = default;
    SplashVideo(const SplashVideo& o)
        : engine::Component(o), videoUrl(o.videoUrl), mainScene(o.mainScene), screen(o.screen)
    {}

    std::string videoUrl;
    std::string mainScene = "GameScene";
    // The picture the frames show on; sized to cover its parent. Put this component on the white full-screen
    // backdrop, which takes the taps.
    engine::Image* screen = nullptr;
    // The movie of a name; unset or empty: no such movie.
    static inline std::function<SplashMovie(const std::string& url)> movieLoader;

    void Start() override;
    void Update() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Ends the movie now (a tap does this) and loads mainScene; once only.
    void Finish();
    bool playing() const { return m_playing; }
    int frameIndex() const { return m_frame; }
    const SplashMovie& movie() const { return m_movie; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowFrame(int index);

    SplashMovie m_movie;
    bool m_playing = false;
    bool m_finished = false;
    double m_startTime = 0.0;
    int m_frame = -1;
};
