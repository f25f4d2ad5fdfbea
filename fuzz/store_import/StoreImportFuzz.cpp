// `store import` on any text: the parser and the import must not fail on it, and whatever an import accepted
// must come back unchanged through an export and a second import (a kept backup must restore what it saved).
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PrefsTextFile.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = FuzzText(data, size);
    const engine::PrefsTextFile::ParseResult parsed = engine::PrefsTextFile::Parse(text);

    for (engine::PrefsImportMode mode : {engine::PrefsImportMode::Replace, engine::PrefsImportMode::Merge})
    {
        engine::MemoryPrefsStore store;
        store.SetString("kept", "by a merge");
        store.Commit();
        const engine::PrefsImportResult imported = engine::PrefsTextFile::ImportText(store, text, mode);
        FUZZ_CHECK(imported.ok == imported.errors.empty(), "an import reports errors exactly when it fails");
        if (!imported.ok)
        {
            FUZZ_CHECK(!parsed.errors.empty() || imported.ioFailure || imported.applied == 0,
                       "a refused import applied entries");
            FUZZ_CHECK(store.Entries().size() == 1 && store.GetString("kept") == "by a merge",
                       "a refused import changed the store");
            continue;
        }
        const std::string exported = engine::PrefsTextFile::Write(store.Entries());
        engine::MemoryPrefsStore restored;
        const engine::PrefsImportResult again = engine::PrefsTextFile::ImportText(restored, exported);
        FUZZ_CHECK(again.ok, "the export of an imported store does not import");
        FUZZ_CHECK(restored.Entries() == store.Entries(), "export and import changed the entries");
    }
    return 0;
}
