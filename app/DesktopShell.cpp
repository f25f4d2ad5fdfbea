/*
 * Handles what surrounds the commands: parsing with short error messages, finding installed data,
 * and painting the icon. ParseCommandLine turns the outcomes CLI11 throws into an exit status,
 * using CommandPath and FirstLine to build its one line. UseInstalledAssets derives the data
 * folder from the executable's own path and must run before assets are looked up.
 */
#include "app/DesktopShell.h"

#include "engine/audio/Audio.h"
#include "engine/render/PngWriter.h"
#include "game/Scene/GameArt.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string WindowKeysHelp()
{
    return "Keys in the game window:\n"
           "  Esc   closes the screen on top (as its close button does)\n"
           "  M     mutes or unmutes sound and music\n"
           "  F11   switches between the window and the full screen\n"
           "  S     saves a screenshot into the data folder\n";
}

namespace
{
// The deepest subcommand the parse reached, as "tessar play" (the one whose help explains the mistake).
std::string CommandPath(const CLI::App& app)
{
    // Follows the last parsed subcommand at each level until there is none, so a mistake before
    // any subcommand yields just "tessar".
    std::string path = "tessar";
    const CLI::App* at = &app;
    for (;;)
    {
        const auto subs = at->get_subcommands();
        if (subs.empty())
            return path;
        at = subs.back();
        path += " " + at->get_name();
    }
}

// CLI11 says some mistakes over several lines ("...\nRun with --help for more information."): one line is kept.
std::string FirstLine(std::string text)
{
    const size_t nl = text.find('\n');
    if (nl != std::string::npos)
        text.resize(nl);
    // Trailing full stops and spaces go, since the caller continues the sentence with a semicolon.
    while (!text.empty() && (text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text;
}
} // namespace

int ParseCommandLine(CLI::App& app, int argc, char** argv)
{
    // RuntimeError derives from ParseError, so its handler has to come first, or the general one
    // would print a second message.
    try
    {
        app.parse(argc, argv);
        return -1;
    }
    catch (const CLI::RuntimeError& e)
    {
        // A command run while parsing (`store`) has said what went wrong already; only its status is passed on.
        return e.get_exit_code();
    }
    catch (const CLI::ParseError& e)
    {
        // --help and --version are "errors" of status 0: printed as CLI11 prints them.
        if (e.get_exit_code() == 0)
            return app.exit(e);
        std::fprintf(stderr, "tessar: %s; see %s --help\n", FirstLine(e.what()).c_str(), CommandPath(app).c_str());
        return kExitUsage;
    }
}

std::string InstalledDataDir(const std::string& exePath)
{
    if (exePath.empty())
        return {};
    // For /usr/bin/tessar this looks at /usr/share/tessar. Any other parent folder than bin counts
    // as not installed, and so does a data folder without lang.
    const fs::path bin = fs::path(exePath).parent_path();
    if (bin.filename() != "bin")
        return {};
    const fs::path data = bin.parent_path() / "share" / "tessar";
    std::error_code ec;
    return fs::is_directory(data / "lang", ec) ? data.string() : std::string();
}

void UseInstalledAssets()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const std::string data = ec ? std::string() : InstalledDataDir(exe.string());
    if (data.empty())
        return;
    // The final 0 tells setenv not to overwrite, which is what lets a value set by the user win.
    setenv("TESSAR_ASSETS_DIR", data.c_str(), 0);
    // The sound root is changed only if nothing has set it and the sounds are really there.
    if (engine::Audio::ResourceRoot().empty() && fs::is_directory(fs::path(data) / "Sound", ec))
        engine::Audio::ResourceRoot() = data;
}

void AddIconCommand(CLI::App& app, IconOptions& options)
{
    CLI::App* cmd = app.add_subcommand("icon", "paint the application icon into a PNG");
    cmd->add_option("--size", options.size, "width and height in pixels (16 to 1024)")->check(CLI::Range(16, 1024));
    cmd->add_option("--out", options.out, "PNG file to write")->required();
}

int RunIconCommand(const IconOptions& o)
{
    const engine::PixelCanvas icon = GameArt::AppIcon(o.size);
    engine::Texture2D picture(icon.width(), icon.height(), engine::TextureFormat::RGBA32);
    // Clamped first, so values outside 0 to 1 cannot wrap round in the byte; 0.5 becomes 127.5 and
    // rounds to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    uint8_t* p = picture.pixels.data(); // rows from the top, as the canvas
    // The pointer advances four bytes per pixel and is never reset, so the rows must be visited in
    // order and lie without gaps.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x, p += 4)
        {
            const engine::Color c = icon.Get(x, y);
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    std::string why;
    if (!engine::WritePng(picture, o.out, &why))
    {
        std::fprintf(stderr, "tessar: cannot write %s: %s\n", o.out.c_str(), why.c_str());
        return 1;
    }
    return 0;
}
