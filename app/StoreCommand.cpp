#include "app/StoreCommand.h"

#include "app/StopSignal.h"
#include "engine/prefs/StoreCli.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

namespace
{
// Per-run arguments; owned by the callbacks, which CLI11 keeps as long as the App.
struct StoreArgs
{
    std::string key;
    std::string type;
    std::string value;
    std::string file;
    bool merge = false;
};

void Finish(engine::StoreCliResult result)
{
    // A store command is one short transaction: a signal is held until it is done, then ends the process with
    // 128 + its number. Whatever the command reported has been done (or, on an error, nothing was written).
    if (const int signal = StopSignal::Received())
    {
        result.err +=
            std::string("tessar: ") + StopSignal::Name(signal) + " received; the store command ran to its end\n";
        result.exitCode = StopSignal::ExitCode();
    }
    std::cout << result.out << std::flush;
    std::cerr << result.err << std::flush;
    // CLI11 prints nothing for a RuntimeError, only passes its code on: the message is already out.
    if (result.exitCode != engine::StoreCli::ExitOk)
        throw CLI::RuntimeError(result.exitCode);
}
} // namespace

void AddStoreCommand(CLI::App& root, std::function<std::filesystem::path()> storeFile)
{
    auto args = std::make_shared<StoreArgs>();
    auto run = [storeFile](std::function<engine::StoreCliResult(engine::PrefsStore&)> command) {
        return [storeFile, command] {
            StopSignal::Install();
            Finish(engine::StoreCli::WithStore(storeFile(), command));
        };
    };
    // Commands that only read take no lock and write nothing: they work beside a running game and on read-only media.
    auto read = [storeFile](std::function<engine::StoreCliResult(const engine::PrefsStore&)> command) {
        return [storeFile, command] { Finish(engine::StoreCli::WithStoreReadOnly(storeFile(), command)); };
    };

    CLI::App* store = root.add_subcommand("store", "Read and change the saved preferences");
    store->require_subcommand(1);

    store->add_subcommand("list", "Print every key as KEY=VALUE (TYPE), sorted by key")
        ->callback(read([](const engine::PrefsStore& s) { return engine::StoreCli::List(s); }));

    CLI::App* get = store->add_subcommand("get", "Print one key (exit code 1 when it is absent)");
    get->add_option("key", args->key, "The key")->required();
    get->callback(read([args](const engine::PrefsStore& s) { return engine::StoreCli::Get(s, args->key); }));

    CLI::App* set = store->add_subcommand("set", "Set a key to a value of the given type");
    set->add_option("key", args->key, "The key")->required();
    set->add_option("type", args->type, "int, float or string")->required();
    set->add_option("value", args->value, "The value")->required();
    set->callback(
        run([args](engine::PrefsStore& s) { return engine::StoreCli::Set(s, args->key, args->type, args->value); }));

    CLI::App* exp = store->add_subcommand("export", "Write every key to a text file");
    exp->add_option("file", args->file, "The text file to write")->required();
    exp->callback(read([args](const engine::PrefsStore& s) { return engine::StoreCli::Export(s, args->file); }));

    CLI::App* imp = store->add_subcommand("import", "Restore the keys from a text file written by export");
    imp->add_option("file", args->file, "The text file to read")->required();
    imp->add_flag("--merge", args->merge, "Keep keys that are not in the file instead of deleting them");
    imp->callback(run([args](engine::PrefsStore& s) {
        const auto mode = args->merge ? engine::PrefsImportMode::Merge : engine::PrefsImportMode::Replace;
        return engine::StoreCli::Import(s, args->file, mode);
    }));
}
