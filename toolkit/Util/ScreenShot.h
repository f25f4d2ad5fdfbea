#pragma once
// Screenshots on a key (S unless set otherwise) or on request, saved as PNG files in the data directory and named
// after the channel, the screen size and the local time: "<prefix><channel>_<W>X<H>_<h>_<m>_<s>.png", e.g.
// "TessarTapTap_1080X1920_9_5_7.png". Survives scene changes (put it on a root object).
//
// The toolkit draws nothing itself: the program that owns the renderer hands over how to write the last frame,
//
//     ScreenShot::capture = [&renderer](const std::string& path) { return renderer.SavePng(path); };
//
// and without that (headless) a shot is refused with a log line.
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "toolkit/Util/UConstEnums.h"

#include <functional>
#include <string>

class ScreenShot : public engine::Component
{
public:
    TESSAR_CLONEABLE(ScreenShot)

    std::string prefix;
    EChannelType channelType = EChannelType::None;
    engine::KeyCode kc = engine::KeyCode::S;
    int i = 0; // shots saved

    // Writes the last frame drawn as a PNG to the path given; false when it could not.
    static inline std::function<bool(const std::string& path)> capture;
    // Folder of the shots; empty: the game's data directory (engine::DefaultDataDir()).
    static inline std::string directory;

    // The automatic name for the current screen size and local time, with ".png".
    std::string ScreenShotFileName() const;
    // Saves a shot under the automatic name and counts it; false when nothing was saved.
    bool ScreenShotEvent();
    // Saves a shot to fileName + ".png" (a relative name inside the shots' folder).
    bool ScreenShotEvent(const std::string& fileName);

    void Awake() override;
    void Update() override;

private:
    bool Save(const std::string& fileName);
};
