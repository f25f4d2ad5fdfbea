/*
 * Defers toasts through the current world's scheduler, and falls back to the log when no ToastUI
 * is found.
 */
#include "toolkit/SDK/ZoToast.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "toolkit/SDK/ToastUI.h"
#include "toolkit/Util/Singleton.h"

namespace ZoToast
{

void Toast::ShowToast(const std::string& toastMsg, bool /*isLong*/)
{
    // The text is captured by copy because the caller's string may be gone when this runs.
    RunOnUIThread([toastMsg] {
        if (ToastUI* view = Find<ToastUI>())
            view->ShowToast(toastMsg, kShortSeconds);
        else
            engine::Log::Info("toast: {}", toastMsg);
    });
}

void Toast::RunOnUIThread(std::function<void()> runnable)
{
    engine::World* w = getActivity();
    // With no world, the work is dropped.
    if (w == nullptr)
        return;
    w->scheduler().Add(nullptr, "RunOnUIThread", w->time(), std::move(runnable));
}

engine::World* Toast::getActivity()
{
    return engine::World::Current();
}

} // namespace ZoToast
