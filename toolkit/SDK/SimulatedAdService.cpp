#include "toolkit/SDK/SimulatedAdService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "toolkit/SDK/SimulatedVideoUI.h"
#include "toolkit/Util/Localization.h"

#include <algorithm>
#include <utility>

void SimulatedAdService::Start()
{
    if (videoUI && videoUI->closeVideoBtn)
        videoUI->closeVideoBtn->onClick.AddListener([this] { CloseNow(); });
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
    if (videoUI)
    {
        videoUI->Show();
        videoUI->SetAsLast(); // over every screen
    }
    Refresh();
}

float SimulatedAdService::SecondsLeft() const
{
    return m_showing ? static_cast<float>(std::max(0.0, m_endTime - world().time())) : 0.f;
}

void SimulatedAdService::Refresh()
{
    if (!videoUI || !m_showing)
        return;
    Localization* loc = Localization::Instance();
    const std::string title = loc->GetString(m_rewarded ? "adVideoTitle" : "adVideoInterTitle");
    const float played = videoSeconds > 0.f ? 1.f - SecondsLeft() / videoSeconds : 1.f;
    videoUI->ShowProgress(title, SecondsLeft(), played);
}

void SimulatedAdService::Update()
{
    if (!m_showing)
        return;
    if (world().time() >= m_endTime)
        FinishNow();
    else
        Refresh();
}

void SimulatedAdService::Stop()
{
    m_showing = false;
    m_sceneKey.clear();
    if (videoUI)
        videoUI->Hide();
}

bool SimulatedAdService::FinishNow()
{
    if (!m_showing)
        return false;
    // Taken before the call: the reward runs once, and may itself ask for the next video.
    Action reward = m_rewarded ? std::move(m_onReward) : Action();
    m_onReward = nullptr;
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

void SimulatedAdService::RemapReferences(const engine::CloneMap& map)
{
    videoUI = map.Remap(videoUI);
}
