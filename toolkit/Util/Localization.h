#pragma once
// Texts in the player's language. One dictionary of key/value pairs, read from the file of the current language;
// the language is chosen at start-up from the stored choice ("systemLanguage") or else from the device language.
//
// Language file format (UTF-8): lines split at line feeds only; a line holding "=" is an entry, the key before the
// first "=", the value after it (further "=" stay in the value), both trimmed of outer white space (which also
// drops the CR of CR LF files); in the value each backslash-n pair becomes a line break, and there is no other
// escape; a line without "=" (blank, comment, heading) is ignored. Values read with GetFormatString hold
// composite placeholders {0}, {1}, ... and write a literal brace doubled.
#include "toolkit/Util/Singleton.h"

#include <fmt/args.h> // dynamic_format_arg_store: arguments collected at run time
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The engine's system-language enumeration, with the members the language choice names. A device may report
// any other value of the full enumeration; every such value counts as "another language".
enum class SystemLanguage : std::int32_t
{
    Chinese = 6,
    English = 10,
    Japanese = 22,
    Korean = 23,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 43,
};

// One language file as a named text resource: name without extension ("English"), whole UTF-8 text.
struct LanguageFile
{
    std::string name;
    std::string text;
};

class Localization : public Singleton<Localization>
{
public:
    using FormatArgs = fmt::dynamic_format_arg_store<fmt::format_context>;

    // The language whose texts are loaded; Unknown until the first load.
    SystemLanguage curLanguage = SystemLanguage::Unknown;
    // The language files, searched in list order by name. Filled from resourcesDir at start-up when still empty.
    std::vector<LanguageFile> languages;
    // Key to text of curLanguage.
    std::unordered_map<std::string, std::string> curLanguageDic;

    // The assets folder; the files are read from <resourcesDir>/lang/<file name>.txt. Empty: DefaultResourcesDir().
    std::string resourcesDir;
    // The device language (platform service). Unset, the device counts as Unknown, which picks English.
    std::function<SystemLanguage()> deviceLanguage;

    // Loads the files when none were given, then makes the start-up choice (InitSystemLanguage).
    void Awake() override;

    // The text of key in the current language; empty when the key is missing.
    std::string GetString(std::string_view key) const;
    // Widths and precisions a text may ask for: a language file must not be able to ask for gigabytes of padding.
    static constexpr int kMaxFormatWidth = 1000;

    // The text of key used as a composite format with args; a missing key serves as the format itself.
    // A text that does not fit its arguments (malformed, or a placeholder beyond them), that asks for a width or
    // precision above kMaxFormatWidth or from an argument, or that fails to format for any other reason gives the
    // key.
    template <typename... Args> std::string GetFormatString(std::string_view key, const Args&... args) const
    {
        FormatArgs store;
        (PushArg(store, args), ...);
        return GetFormatStringArgs(key, store);
    }
    // The same with arguments collected at run time.
    std::string GetFormatStringArgs(std::string_view key, const FormatArgs& args) const;

    // Loads language (no reload when it is already the current one). Without a file for it, curLanguage names
    // the new language while the dictionary keeps the previous texts.
    void SetLanguage(SystemLanguage language);
    // Stores the language's member name under "systemLanguage"; loads nothing.
    void UpdateSystemLanguage(SystemLanguage language);
    // Start-up choice: the stored name if there is one, else the device language mapped to Chinese,
    // ChineseTraditional or English (and stored).
    void InitSystemLanguage();

    // "Chinese", "English", "ChineseT"; empty for a language without a file.
    static std::string GetLanguageFileName(SystemLanguage language);
    // The language's own name for a language picker ("简体中文", "English", "繁體中文", ...).
    static std::string GetLanguageShowName(SystemLanguage language);
    // The member name as stored under "systemLanguage"; the decimal value for a value that is no named member.
    static std::string LanguageName(SystemLanguage language);

    // Fills languages from <assetsDir>/lang/: one entry per language with a file name, in the order Chinese,
    // English, ChineseT. A missing or unreadable file is logged and left out. Returns the number read.
    int LoadLanguageFiles(const std::string& assetsDir);
    // TESSAR_ASSETS_DIR from the environment, else the assets folder of the source tree this was built from.
    static std::string DefaultResourcesDir();

    // The entries of a language file's text in file order (a repeated key appears repeatedly; when loaded, the
    // later one wins). A leading UTF-8 byte-order mark is dropped.
    static std::vector<std::pair<std::string, std::string>> ParseLanguageText(std::string_view text);

private:
    // Text arguments are stored as views: GetFormatString formats before its arguments go away.
    static void PushArg(FormatArgs& store, const char* s) { store.push_back(std::string_view(s)); }
    static void PushArg(FormatArgs& store, const std::string& s) { store.push_back(std::string_view(s)); }
    template <typename T> static void PushArg(FormatArgs& store, const T& value) { store.push_back(value); }
};
