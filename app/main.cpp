#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv)
{
    CLI::App app{"Tessar: an idle brick-breaking game"};
    app.set_version_flag("--version", std::string("tessar ") + TESSAR_VERSION);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
