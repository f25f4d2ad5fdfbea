/*
 * Polls a key each update and turns the press, or a direct call, into a path that Save hands to
 * the capture callback, logging the outcome and returning success to the caller.
 */
#include "toolkit/Util/ScreenShot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

#include <filesystem>

std::string ScreenShot::ScreenShotFileName() const
{
    const engine::LocalDateTime now = engine::Platform::Get().LocalNow();
    const engine::World& w = world();
    return prefix + std::string(ToString(channelType)) + "_" + std::to_string(w.screenWidth) + "X" +
           std::to_string(w.screenHeight) + "_" + std::to_string(now.hour) + "_" + std::to_string(now.minute) + "_" +
           std::to_string(now.second) + ".png";
}

bool ScreenShot::ScreenShotEvent()
{
    if (!Save(ScreenShotFileName()))
        return false;
    // Counted only after Save succeeds; shots under a caller's own name do not reach this count.
    ++i;
    return true;
}

bool ScreenShot::ScreenShotEvent(const std::string& fileName)
{
    return Save(fileName + ".png");
}

bool ScreenShot::Save(const std::string& fileName)
{
    // An unset std::function throws when called, so a run without a renderer has to leave here.
    if (!capture)
    {
        engine::Log::Warning("screenshot {}: nothing is drawn in this run", fileName);
        return false;
    }
    const std::filesystem::path dir =
        directory.empty() ? std::filesystem::path(engine::DefaultDataDir()) : std::filesystem::path(directory);
    // An absolute fileName replaces the folder, as path joining does.
    const std::string path = (dir / fileName).string();
    // capture gets the joined path; its false return becomes the result here, which keeps i
    // unchanged.
    if (!capture(path))
    {
        engine::Log::Warning("screenshot {} could not be written", path);
        return false;
    }
    engine::Log::Info("screenshot saved to {}", path);
    return true;
}

void ScreenShot::Awake()
{
    gameObject()->dontDestroyOnLoad = true;
}

void ScreenShot::Update()
{
    if (world().input().GetKeyDown(kc))
        ScreenShotEvent();
}
