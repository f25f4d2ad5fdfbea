#pragma once
// The system toast bridge. A phone shows its own toast on its UI thread; the desktop's "UI thread" is the
// frame loop: the work is queued and runs at the next frame, and the toast shows on the scene's ToastUI.
// Every toast is short (kShortSeconds), whatever isLong says.
#include <functional>
#include <string>

namespace engine
{
class World;
} // namespace engine

namespace ZoToast
{

class Toast
{
public:
    // The platform's short toast duration, seconds.
    static constexpr float kShortSeconds = 2.f;

    static void ShowToast(const std::string& toastMsg, bool isLong = false);
    // Runs runnable on the UI thread: here, in the next frame of the running world. Returns at once.
    static void RunOnUIThread(std::function<void()> runnable);
    // The running "activity": the current world. Not cached: a world ends with its session, the process goes on.
    static engine::World* getActivity();
};

} // namespace ZoToast
