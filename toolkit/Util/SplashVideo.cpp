/*
 * Plays a movie as a timed run of sprites, then hands over to mainScene. Start fetches the frames
 * and Update picks one from the world clock. A missing movie, the end of the last frame and a tap
 * all meet in Finish, which loads the scene.
 */
#include "toolkit/Util/SplashVideo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void SplashVideo::Start()
{
    if (!videoUrl.empty() && movieLoader)
        m_movie = movieLoader(videoUrl);
    // A positive frameSeconds is also what lets Update divide by it.
    if (m_movie.frames.empty() || m_movie.frameSeconds <= 0.f)
    {
        engine::Log::Debug("SplashVideo: no movie \"{}\"; straight to {}", videoUrl, mainScene);
        Finish();
        return;
    }
    m_playing = true;
    m_startTime = world().time();
    ShowFrame(0);
}

void SplashVideo::Update()
{
    if (!m_playing)
        return;
    const double elapsed = world().time() - m_startTime;
    // Taken from elapsed time, so slow updates skip frames rather than lengthen the movie: 0.11 s
    // at 1/30 s per frame gives 3.
    const int index = static_cast<int>(elapsed / m_movie.frameSeconds);
    if (index >= static_cast<int>(m_movie.frames.size()))
    {
        Finish();
        return;
    }
    ShowFrame(index);
}

void SplashVideo::OnPointerClick(engine::PointerEventData&)
{
    if (m_playing)
        Finish();
}

void SplashVideo::Finish()
{
    if (m_finished)
        return;
    // Set before LoadScene, so a call made during loading stops at the check above.
    m_finished = true;
    m_playing = false;
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
        scenes->LoadScene(mainScene);
    else
        engine::Log::Error("SplashVideo: no scene manager to load {}", mainScene);
}

void SplashVideo::ShowFrame(int index)
{
    // m_frame starts at -1, so frame 0 passes.
    if (index == m_frame || screen == nullptr)
        return;
    m_frame = index;
    const engine::Sprite& frame = m_movie.frames[static_cast<size_t>(index)];
    screen->sprite = frame;
    engine::RectTransform* rect = screen->rectTransform();
    const engine::RectTransform* parent = screen->gameObject()->parent()
                                              ? screen->gameObject()->parent()->GetComponent<engine::RectTransform>()
                                              : nullptr;
    if (rect == nullptr || parent == nullptr || frame.width <= 0 || frame.height <= 0)
        return;
    // Cover the screen: the larger of the two scales, so one side fits and the other overflows (cropped).
    const engine::Vector2 area = parent->size();
    // A 1920x1080 frame in a 1080x1920 area has scales 0.5625 and 1.78; the larger gives about
    // 3413x1920.
    const float scale = std::max(area.x / static_cast<float>(frame.width), area.y / static_cast<float>(frame.height));
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.f, 0.f});
    rect->SetSizeDelta({static_cast<float>(frame.width) * scale, static_cast<float>(frame.height) * scale});
}

void SplashVideo::RemapReferences(const engine::CloneMap& map)
{
    // The copy constructor took over the original's pointer.
    screen = map.Remap(screen);
}
