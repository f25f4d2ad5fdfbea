// Tessar in a browser page. The save lives in the browser's storage (IndexedDB through emscripten's IDBFS, mounted at
// /save): it is read once before the game starts, and written back after the game's commits, at most once a second,
// and whenever the page is hidden (a phone's browser may close a hidden tab without warning). Where the browser
// refuses storage the game says so on screen and plays on without saving.
#include "engine/audio/Audio.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/prefs/OpenSaveStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/BrowserMainLoop.h"
#include "engine/render/sdl/SdlRenderer2D.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/Scene/GameSession.h"
#include "game/Scene/SaveStatusLine.h"
#include "game/Scene/ScriptRunner.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// Everything the page's frames use, alive until the page closes.
struct Page
{
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::SdlAudioBackend> audio;
    std::unique_ptr<game::GameSession> session;
    std::unique_ptr<engine::SdlRenderer2D> renderer;
    std::unique_ptr<engine::RenderSystem> drawing;
    bool saving = false;
    double lastSyncMs = 0.0;
};
Page* g_page = nullptr;

// The storage's JavaScript side (clang-format would split its operators: it reads C++).
// clang-format off
// 0 while the first read of the storage runs, 1 when it worked, -1 when the browser refused it.
EM_JS(int, tessar_storage_state, (), { return Module.tessarStorage | 0; });

EM_JS(void, tessar_mount_storage, (), {
    Module.tessarStorage = 0;
    var idb = typeof indexedDB != 'undefined' ? indexedDB
            : (window.indexedDB || window.mozIndexedDB || window.webkitIndexedDB || window.msIndexedDB);
    try {
        if (!idb) throw new Error('no IndexedDB');
        FS.mkdir('/save');
        FS.mount(IDBFS, {}, '/save');
        FS.syncfs(true, function(err) { Module.tessarStorage = err ? -1 : 1; });
    } catch (e) {
        Module.tessarStorage = -1;
    }
    // A hidden page gets no more frames: the game is told at once, saves, and the files go to the storage.
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden' && Module._tessar_page_hidden)
            Module._tessar_page_hidden();
    });
});

EM_JS(void, tessar_sync_storage, (), {
    if (Module.tessarSyncing) { Module.tessarSyncAgain = true; return; }
    Module.tessarSyncing = true;
    FS.syncfs(false, function(err) {
        Module.tessarSyncing = false;
        if (err) console.warn('tessar: the save could not be written to the browser storage: ' + err);
        if (Module.tessarSyncAgain) { Module.tessarSyncAgain = false; _tessar_sync_storage_again(); }
    });
});
// clang-format on

void StartGame()
{
    Page& p = *g_page;
    game::SessionDef sd;
    sd.realClock = true;
    std::string problem;
    p.saving = tessar_storage_state() > 0;
    if (p.saving)
        sd.store = engine::OpenSaveStore("/save", &problem);
    if (!sd.store)
    {
        // No storage (private mode, a refused permission) or a save that cannot be opened: play on, unsaved, and
        // say so on screen.
        p.saving = false;
        engine::Log::Warning("progress is not saved in this browser{}{}", problem.empty() ? "" : ": ", problem);
    }
    p.session = std::make_unique<game::GameSession>(std::move(sd));
    std::string why;
    p.renderer = engine::SdlRenderer2D::Create(*p.window, why);
    if (!p.renderer)
    {
        std::fprintf(stderr, "tessar: %s\n", why.c_str());
        return;
    }
    engine::World& world = p.session->world();
    p.drawing = std::make_unique<engine::RenderSystem>(world, p.renderer.get());
    world.AddSystem(p.drawing.get());
    p.window->RefreshViewport(world);
    const bool saving = p.saving;
    p.session->onGameScene = [&world, saving](engine::GameObject* canvas) {
        if (SaveStatusLine* line = SaveStatusLine::Attach(world, canvas); line && !saving)
            line->standingProblem = "this browser keeps no storage for the game";
    };
    p.session->Start();
    engine::RunInBrowser(*p.window, world, [](uint64_t) {
        Page& page = *g_page;
        const double now = emscripten_get_now();
        if (page.saving && now - page.lastSyncMs >= 1000.0)
        {
            page.lastSyncMs = now;
            tessar_sync_storage();
        }
        return true;
    });
}

void WaitForStorage(void*)
{
    if (tessar_storage_state() == 0)
    {
        emscripten_async_call(&WaitForStorage, nullptr, 20);
        return;
    }
    StartGame();
}
} // namespace

extern "C"
{
    // Brings in the JS helpers SDL needs (app/web/library_tessar.js).
    void tessar_js_helpers();

    EMSCRIPTEN_KEEPALIVE void tessar_page_hidden()
    {
        if (g_page == nullptr || !g_page->session)
            return;
        engine::World& world = g_page->session->world();
        world.SendApplicationPause(true);
        g_page->session->store().Commit();
        if (g_page->saving)
            tessar_sync_storage();
    }

    // The game's state as one line of JSON (what `tessar script`'s dump gives), for the page's tests; empty before the
    // game has started.
    EMSCRIPTEN_KEEPALIVE const char* tessar_dump()
    {
        static std::string text;
        text = g_page != nullptr && g_page->session ? g_page->session->Dump() : std::string();
        return text.c_str();
    }

    // Runs `tessar script` commands on the live game (the page's tests set up a saved game with `store set`, then
    // reload); returns what they printed, or the first error.
    EMSCRIPTEN_KEEPALIVE const char* tessar_run_script(const char* text)
    {
        static std::string result;
        result.clear();
        if (g_page == nullptr || !g_page->session || text == nullptr)
            return result.c_str();
        auto parsed = game::ParseScript(text);
        if (auto* e = std::get_if<game::ScriptError>(&parsed))
            return (result = "line " + std::to_string(e->line) + ": " + e->message).c_str();
        std::ostringstream out;
        auto err = game::RunScript(*g_page->session, std::get<std::vector<game::ScriptCommand>>(parsed), out);
        result = err ? "line " + std::to_string(err->line) + ": " + err->message : out.str();
        g_page->session->store().Commit();
        return result.c_str();
    }

    EMSCRIPTEN_KEEPALIVE void tessar_sync_storage_again()
    {
        tessar_sync_storage();
    }
}

int main()
{
    tessar_js_helpers();
    g_page = new Page;
    engine::Audio::ResourceRoot() = "/assets";
    engine::SdlWindowDef def;
    def.width = 540;
    def.height = 960;
    std::string why;
    g_page->window = engine::SdlWindow::Open(def, why);
    if (!g_page->window)
    {
        std::fprintf(stderr, "tessar: no canvas (%s)\n", why.c_str());
        return 1;
    }
    std::string audioWhy;
    g_page->audio = engine::SdlAudioBackend::Open({}, &audioWhy);
    if (g_page->audio)
        engine::Audio::SetBackend(g_page->audio.get());
    tessar_mount_storage();
    WaitForStorage(nullptr);
    return 0;
}
