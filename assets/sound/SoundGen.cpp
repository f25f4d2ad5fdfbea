// tessar_soundgen OUTPUT_DIR: writes every sound effect of the game as OUTPUT_DIR/<Name>.wav
// (16-bit mono, 44.1 kHz). Run by the build; exits non-zero when a file cannot be written.
#include "SoundRecipes.h"
#include "WavWriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
    {
        std::fprintf(stderr, "tessar_soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const soundgen::ClipRecipe& r : soundgen::SoundRecipes::All())
    {
        soundgen::ClipBuilder clip = r.build();
        // Fade first: a fade over a sharp attack would otherwise leave the clip below its peak level.
        clip.FadeEdges(0.002f, 0.006f);
        clip.Normalise(soundgen::SoundRecipes::kPeakDb);
        std::filesystem::path file = dir / (r.name + ".wav");
        if (!soundgen::WavWriter::WriteMono16(file.string(), clip.ToPcm16(), soundgen::ClipBuilder::kSampleRate))
        {
            std::fprintf(stderr, "tessar_soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
