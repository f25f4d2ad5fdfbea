/*
 * Runs one timed video at a time: Play stores the state and an end time in world time, Update
 * redraws until that time comes, and FinishNow or CloseNow ends it through Stop. Only FinishNow
 * runs the stored reward. Both return false unless m_showing is set, so a video ends once. The
 * timing does not depend on the screen, which is looked up again through VideoUI before each use.
 */
#include "toolkit/SDK/SimulatedAdService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "toolkit/SDK/SimulatedVideoUI.h"
#include "toolkit/Util/Localization.h"

#include <algorithm>
#include <utility>

void SimulatedAdService::Awake()
{
    gameObject()->dontDestroyOnLoad = true;
}

void SimulatedAdService::SetVideoUI(SimulatedVideoUI* ui)
{
    m_videoUI = ui;
    m_videoObjectId = ui ? ui->gameObject()->id() : 0;
    if (ui && ui->closeVideoBtn)
        ui->closeVideoBtn->onClick.AddListener([this] { CloseNow(); });
}

SimulatedVideoUI* SimulatedAdService::VideoUI() const
{
    // Object ids are never handed out twice: a gone screen is never touched.
    if (m_videoUI == nullptr || !world().IsAlive(m_videoObjectId) || m_videoUI->destroyed())
        return nullptr;
    return m_videoUI;
}

void SimulatedAdService::ShowRewardVideo(Action onReward, bool, const std::string& sceneKey)
{
    if (m_showing)
    {
        engine::Log::Debug("ads: \"{}\" asked while \"{}\" plays; dropped", sceneKey, m_sceneKey);
        return;
    }
    if (!videoReady)
    {
        engine::Log::Debug("ads: no video ready for \"{}\"", sceneKey);
        return;
    }
    Play(sceneKey, std::move(onReward), true);
}

void SimulatedAdService::FetchInterstitial(const std::string&) {}

void SimulatedAdService::ShowInterstitial(const std::string& sceneKey, Action, bool)
{
    // The done action is ignored, so a caller can't wait on it.
    if (m_showing || !videoReady)
        return;
    Play(sceneKey, {}, false);
}

void SimulatedAdService::Play(const std::string& sceneKey, Action onReward, bool rewarded)
{
    m_showing = true;
    m_rewarded = rewarded;
    m_sceneKey = sceneKey;
    m_onReward = std::move(onReward);
    m_endTime = world().time() + static_cast<double>(videoSeconds);
    if (SimulatedVideoUI* ui = VideoUI())
    {
        ui->Show();
        ui->SetAsLast(); // over every screen
    }
    Refresh();
}

float SimulatedAdService::SecondsLeft() const
{
    return m_showing ? static_cast<float>(std::max(0.0, m_endTime - world().time())) : 0.f;
}

void SimulatedAdService::Refresh()
{
    SimulatedVideoUI* ui = VideoUI();
    if (!ui || !m_showing)
        return;
    Localization* loc = Localization::Instance();
    const std::string title = loc->GetString(m_rewarded ? "adVideoTitle" : "adVideoInterTitle");
    // With 2 of 5 seconds left, played is 1 - 2/5 = 0.6. A zero length counts as fully played,
    // which avoids dividing by zero.
    const float played = videoSeconds > 0.f ? 1.f - SecondsLeft() / videoSeconds : 1.f;
    ui->ShowProgress(title, SecondsLeft(), played, m_rewarded);
}

void SimulatedAdService::Update()
{
    if (!m_showing)
        return;
    // A set pointer with no live screen means the screen was lost, while a null one means none was
    // set and the video plays on unseen. Clearing the pointer keeps the next video from being
    // closed here too.
    if (m_videoUI && !VideoUI())
    {
        // The screen went with its scene: the video is gone too, and rewards nothing.
        m_videoUI = nullptr;
        CloseNow();
        return;
    }
    if (world().time() >= m_endTime)
        FinishNow();
    else
        Refresh();
}

void SimulatedAdService::Stop()
{
    m_showing = false;
    m_sceneKey.clear();
    if (SimulatedVideoUI* ui = VideoUI())
        ui->Hide();
}

bool SimulatedAdService::FinishNow()
{
    if (!m_showing)
        return false;
    // Taken before the call: the reward runs once, and may itself ask for the next video.
    Action reward = m_rewarded ? std::move(m_onReward) : Action();
    m_onReward = nullptr;
    // Must come before the reward: while m_showing is true a request made inside it would be
    // dropped, and stopping afterwards would end the new video.
    Stop();
    if (reward)
        reward();
    return true;
}

bool SimulatedAdService::CloseNow()
{
    if (!m_showing)
        return false;
    m_onReward = nullptr;
    Stop();
    return true;
}
