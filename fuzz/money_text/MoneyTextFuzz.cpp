// Money and black-brick texts: BigNumber's reader on any text, and the game reading its saved "money" and
// "money2" at start (the input split at its first NUL byte: money before, black bricks after). Whatever amount
// comes out must be one the game can save and read again: its text fits its buffer and reads back.
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/FuzzCheck.h"
#include "game/Core/BigNumber.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameSignals.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
// The data layer alone, as the game scene holds it; built once.
struct Game
{
    engine::MemoryPrefsStore store;
    std::unique_ptr<engine::World> world;
    DataManager* dm = nullptr;

    Game()
    {
        engine::PlayerPrefs::SetStore(&store);
        world = std::make_unique<engine::World>();
        world->CreateGameObject("GameSignals")->AddComponent<GameSignals>();
        dm = world->CreateGameObject("DataManager")->AddComponent<DataManager>();
    }
};

// The amount's save text fits, is the text shown, and reads back.
void CheckSavable(const BigNumber& amount, const char* what)
{
    char text[BigNumber::kTextCapacity];
    const std::size_t n = amount.Format(text, sizeof text);
    FUZZ_CHECK(n < sizeof text && std::strlen(text) == n, what);
    FUZZ_CHECK(amount.ToString() == std::string_view(text, n), what);
    BigNumber back;
    FUZZ_CHECK(BigNumber::TryParse(std::string_view(text, n), back), what);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Game game;
    const std::string_view text = FuzzText(data, size);

    BigNumber parsed;
    const bool ok = BigNumber::TryParse(text, parsed);
    FUZZ_CHECK(ok || parsed.IsZero(), "a text that does not read gives 0");
    FUZZ_CHECK(BigNumber::Parse(text) == parsed, "Parse and TryParse disagree");
    if (ok)
        CheckSavable(parsed, "a money text read back is not savable");

    const std::size_t split = text.find('\0');
    game.store.DeleteAll();
    game.store.SetString("money", text.substr(0, split));
    if (split != std::string_view::npos)
        game.store.SetString("money2", text.substr(split + 1));
    game.dm->InitPlayerData();
    CheckSavable(game.dm->moneyCount, "the money the game read is not savable");
    CheckSavable(game.dm->blackBricksCount, "the black bricks the game read are not savable");
    return 0;
}
