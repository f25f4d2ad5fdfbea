// `tessar editor`: the level editor. In a window a designer taps cells and presses A to print them in the layout
// form; headless (--png) it draws the grid with the given cells selected into a PNG.
#include "app/Commands.h"
#include "app/StopSignal.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderer2D.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/Core/GamePlayManager.h"
#include "game/Misc/LevelEditor/LevelEditor.h"
#include "game/Scene/EditorScene.h"
#include "game/Scene/GameSession.h"

#include <fmt/core.h>

#include <charconv>
#include <iostream>

// Reads a comma-separated list into cells, replacing what was there. Empty text is valid and
// selects nothing. On failure, cells keeps the items read before the bad one, so callers should
// use it only when this returns true.
bool ParseCellList(const std::string& text, std::vector<int>& cells, std::string& error)
{
    cells.clear();
    size_t pos = 0;
    while (pos < text.size())
    {
        const size_t comma = text.find(',', pos);
        const std::string item = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        pos = comma == std::string::npos ? text.size() : comma + 1;
        if (item.empty())
            continue; // "45,46,47," as the editor prints it
        int value = -1;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        // Three things are refused: text that is no number or overflows an int, anything left
        // after the number ("45x"), and an index outside the grid. A leading space fails as well,
        // since from_chars does not skip it.
        if (ec != std::errc() || end != item.data() + item.size() || value < 0 || value >= GamePlayManager::kCellCount)
        {
            error = fmt::format("--cells: '{}' is not a cell index 0..{}", item, GamePlayManager::kCellCount - 1);
            return false;
        }
        cells.push_back(value);
    }
    return true;
}

// Checks the options before opening anything, then builds the same scene for both uses; an output
// file name decides between the interactive window and a single drawn frame.
int RunEditorCommand(const GlobalOptions& g, const EditorOptions& o)
{
    std::vector<int> cells;
    std::string error;
    if (!ParseCellList(o.cells, cells, error))
    {
        std::cerr << error << "\n";
        return 2;
    }
    // Only the upper end is checked, because a negative index means that no layout is selected.
    if (o.templateIndex >= GamePlayManager::kTemplateCount)
    {
        std::cerr << fmt::format("--template takes 0..{}\n", GamePlayManager::kTemplateCount - 1);
        return 2;
    }
    engine::SdlWindowDef def;
    def.title = "Tessar level editor";
    def.offscreen = !o.png.empty();
    StopSignal::Install();
    std::string why;
    auto window = engine::SdlWindow::Open(def, why);
    if (!window)
    {
        std::cerr << "no window for the editor (" << why << "); `tessar editor --png F` draws the grid headless\n";
        return 1;
    }
    int rc = 0;
    {
        // This inner scope makes the session and renderer go away before the window is closed and
        // the platform shut down below; the renderer was created on that window.
        game::SessionDef sd;
        sd.seed = g.seed; // the editor saves nothing: an in-memory store
        game::GameSession session(std::move(sd));
        StopOnSignal stopper(session.world());
        engine::World& world = session.world();
        auto renderer = engine::SdlRenderer2D::Create(*window, why);
        if (!renderer)
        {
            std::cerr << why << "\n";
            return 1;
        }
        engine::RenderSystem drawing(world, renderer.get());
        world.AddSystem(&drawing);
        window->RefreshViewport(world);
        LevelEditor* editor = game::BuildEditorScene(world, &session.ui(), nullptr, o.png.empty());
        // The layout's cells are tapped first and the listed ones after, so both options can be
        // used together.
        if (o.templateIndex >= 0)
            editor->TapCells(GamePlayManager::BrickTemplates()[static_cast<size_t>(o.templateIndex)]);
        editor->TapCells(cells);
        if (o.png.empty())
        {
            std::cout << "Tap cells to select them; A prints the selection, L selects layout T4, close the window "
                         "to quit.\n";
            window->Run(world);
        }
        else
        {
            // One frame has to be run by hand here, as nothing is drawn before it and there would
            // be no picture to save.
            world.Frame(1.0 / 60.0);
            editor->PrintSelection();
            std::string err;
            if (!renderer->SavePng(o.png, &err))
            {
                std::cerr << "cannot write " << o.png << ": " << err << "\n";
                // The failure is kept in rc rather than returned at once, so that the clean-up
                // below still runs.
                rc = 1;
            }
            else
                std::cout << "wrote " << o.png << "\n";
        }
        // The render system is a local that is destroyed before the session, so the world must let
        // go of its pointer first.
        world.RemoveSystem(&drawing);
    }
    window.reset();
    engine::ShutDownPlatform();
    return rc;
}
