/*
 * Writes preferences as a text with a header line and one "TYPE KEY VALUE" line per entry, and
 * reads such a text back into a store. Import loads the file and passes it to ImportText, which
 * runs Parse and then the caller's check over the entries that parsed. Parse goes on after a bad
 * line and gathers the problems with their line numbers. The store is touched only when that list
 * is empty, so a faulty text changes nothing. LineReader keeps the position within one line, for
 * the header and for ParseEntry.
 */
#include "engine/prefs/PrefsTextFile.h"

#include "engine/prefs/PrefsValueText.h"
#include "engine/prefs/SafeFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace engine
{
namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsBareKeyChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == ':' || c == '-';
}

// A key stays bare only when it is not empty and made of plain characters: curLevel is written as
// it is, "my key" in quotes, since a blank would otherwise end the word.
std::string KeyText(std::string_view key)
{
    bool bare = !key.empty();
    for (char c : key)
        bare = bare && IsBareKeyChar(c);
    return bare ? std::string(key) : PrefsValueText::Quote(key);
}

// Reads one line of the file, keeping the position and reporting what is wrong in its own words.
class LineReader
{
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    void SkipBlanks()
    {
        while (pos_ < text_.size() && IsBlank(text_[pos_]))
            ++pos_;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }
    // Gives an empty view at the end of the line or on a blank, so callers skip blanks first.
    std::string_view Word()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsBlank(text_[pos_]))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }
    // A bare word or a quoted text.
    std::optional<std::string> Token(std::string& error, std::string_view what)
    {
        SkipBlanks();
        if (AtEnd())
        {
            error = fmt::format("the {} is missing", what);
            return std::nullopt;
        }
        if (Peek() == '"')
        {
            std::string quoteError;
            auto text = PrefsValueText::Unquote(text_, pos_, quoteError);
            if (!text)
            {
                error = fmt::format("the {}: {}", what, quoteError);
                return std::nullopt;
            }
            // Without this test "a"5 would be read as the key a and the value 5.
            if (!AtEnd() && !IsBlank(Peek()))
            {
                error = fmt::format("the {} must be followed by a blank after its closing quote", what);
                return std::nullopt;
            }
            return text;
        }
        return std::string(Word());
    }
    std::string_view Rest() const { return text_.substr(pos_); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string Shown(std::string_view text)
{
    constexpr std::size_t limit = 40;
    // The cut is made before quoting, so the limit counts the text's own bytes and the "..."
    // stands outside the quotes, where it cannot be taken for content.
    std::string shown = PrefsValueText::Quote(text.substr(0, limit));
    if (text.size() > limit)
        shown += "...";
    return shown;
}

// Parses one entry line; returns the problem, or an empty string with item filled in.
std::string ParseEntry(std::string_view line, PrefsTextFile::Item& item)
{
    LineReader reader(line);
    reader.SkipBlanks();
    const std::string_view typeWord = reader.Word();
    const std::optional<PrefsType> type = ParsePrefsType(typeWord);
    if (!type)
        return fmt::format("unknown type {} (the types are int, float and string)", Shown(typeWord));

    std::string error;
    reader.SkipBlanks();
    // Noted before Token moves on, because the returned key no longer shows whether it was quoted.
    const bool quotedKey = !reader.AtEnd() && reader.Peek() == '"';
    std::optional<std::string> key = reader.Token(error, "key");
    if (!key)
        return error;
    // A bare key may hold other characters that KeyText would quote, such as accented letters;
    // quotes and backslashes are what is refused.
    if (!quotedKey && (key->find('"') != std::string::npos || key->find('\\') != std::string::npos))
        return fmt::format("the key {} has quotes or backslashes: write it in double quotes", Shown(*key));

    reader.SkipBlanks();
    if (reader.AtEnd())
        return fmt::format("the value for key {} is missing", Shown(*key));
    if (*type == PrefsType::String)
    {
        if (reader.Peek() != '"')
            return fmt::format("the string value for key {} must be in double quotes", Shown(*key));
        std::optional<std::string> value = reader.Token(error, "value");
        if (!value)
            return error;
        item.value = std::move(*value);
    }
    else
    {
        const std::string_view word = reader.Word();
        std::optional<PrefsValue> value = PrefsValueText::Parse(*type, word);
        if (!value)
        {
            return *type == PrefsType::Int
                       ? fmt::format("{} is not an int (a whole number from -2147483648 to 2147483647)", Shown(word))
                       : fmt::format("{} is not a float (a finite number such as 0.5 or 1e-3 that fits a float)",
                                     Shown(word));
        }
        item.value = std::move(*value);
    }
    reader.SkipBlanks();
    // A line holds one value, and a comment needs its own line: "int lives 3 # start" is refused
    // for the text after 3.
    if (!reader.AtEnd())
        return fmt::format("unexpected text after the value: {}", Shown(reader.Rest()));
    item.key = std::move(*key);
    return {};
}

std::string HeaderLine()
{
    return fmt::format("{} {}", PrefsTextFile::HeaderWord, PrefsTextFile::FormatVersion);
}
} // namespace

std::string PrefsTextFile::Write(const std::vector<PrefsEntry>& entries)
{
    std::string out = HeaderLine() + "\n";
    out += fmt::format("# Tessar preferences: {} entries. One per line: TYPE KEY VALUE.\n", entries.size());
    for (const PrefsEntry& entry : entries)
    {
        // Quotes keep an empty string, or one with blanks, readable as a single value; number text
        // goes out as it is.
        const std::string value = entry.type == PrefsType::String ? PrefsValueText::Quote(entry.value) : entry.value;
        out += fmt::format("{} {} {}\n", PrefsTypeName(entry.type), KeyText(entry.key), value);
    }
    return out;
}

PrefsTextFile::ParseResult PrefsTextFile::Parse(std::string_view text)
{
    ParseResult result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") // a UTF-8 byte order mark some editors add
        text.remove_prefix(3);
    std::unordered_map<std::string, int> firstLine;
    bool headerSeen = false;
    int lineNo = 0;
    std::size_t start = 0;
    auto problem = [&](std::string what) { result.errors.push_back(fmt::format("line {}: {}", lineNo, what)); };
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // After a last line without a newline this gives size + 1, which ends the loop.
        start = end + 1;
        ++lineNo;
        // Text saved with CRLF line ends still has a '\r' here after the cut at '\n'.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        LineReader reader(line);
        reader.SkipBlanks();
        if (reader.AtEnd() || reader.Peek() == '#')
            continue;
        if (!headerSeen)
        {
            // Set whatever the line holds, so a missing or unsupported header is reported once and
            // not again for the lines after it.
            headerSeen = true;
            LineReader header(line);
            header.SkipBlanks();
            if (header.Word() == HeaderWord)
            {
                header.SkipBlanks();
                const std::string_view version = header.Word();
                header.SkipBlanks();
                if (PrefsValueText::ParseInt(version) != FormatVersion || !header.AtEnd())
                    problem(fmt::format("the header {} is not supported: this build reads '{}'", Shown(line),
                                        HeaderLine()));
                continue;
            }
            // The line is still parsed as an entry below, so its own mistakes show up in the same
            // pass and its key counts for the duplicate test.
            problem(fmt::format("the first line must be the header '{}'", HeaderLine()));
        }
        Item item;
        item.line = lineNo;
        if (std::string error = ParseEntry(line, item); !error.empty())
        {
            problem(std::move(error));
            continue;
        }
        // Lines that failed to parse were skipped above, so a duplicate is reported against the
        // first good line with that key.
        auto [it, inserted] = firstLine.try_emplace(item.key, lineNo);
        if (!inserted)
        {
            problem(fmt::format("duplicate key {} (first on line {})", Shown(item.key), it->second));
            continue;
        }
        result.items.push_back(std::move(item));
    }
    if (!headerSeen)
    {
        lineNo = 1;
        problem(fmt::format("the file has no entries and no header; expected '{}'", HeaderLine()));
    }
    return result;
}

bool PrefsTextFile::Export(const PrefsStore& store, const std::filesystem::path& file, std::string& error)
{
    // Entries() comes sorted by key, so equal stores give equal files.
    return SafeFile::Replace(file, Write(store.Entries()), error);
}

PrefsImportResult PrefsTextFile::ImportText(PrefsStore& store, std::string_view text, PrefsImportMode mode,
                                            const ItemCheck& check)
{
    PrefsImportResult result;
    ParseResult parsed = Parse(text);
    // Runs on the entries that parsed even if other lines failed, so one import shows both kinds
    // of problem. These come after the parse errors in the list, not in line order.
    if (check)
        for (const Item& item : parsed.items)
            if (std::string problem = check(item); !problem.empty())
                parsed.errors.push_back(fmt::format("line {}: {}", item.line, problem));
    if (!parsed.errors.empty())
    {
        // Counted before resize drops the surplus: with 3 more than MaxReportedErrors the last
        // line says "... and 3 more problems".
        const std::size_t total = parsed.errors.size();
        if (total > MaxReportedErrors)
        {
            parsed.errors.resize(MaxReportedErrors);
            parsed.errors.push_back(fmt::format("... and {} more problems", total - MaxReportedErrors));
        }
        result.errors = std::move(parsed.errors);
        return result;
    }
    // Goes into the same Commit as the sets below, so in a store that writes in one transaction
    // the old entries do not vanish without the new ones arriving.
    if (mode == PrefsImportMode::Replace)
        store.DeleteAll();
    for (const Item& item : parsed.items)
    {
        if (const int* i = std::get_if<int>(&item.value))
            store.SetInt(item.key, *i);
        else if (const float* f = std::get_if<float>(&item.value))
            store.SetFloat(item.key, *f);
        else
            store.SetString(item.key, std::get<std::string>(item.value));
    }
    result.applied = static_cast<int>(parsed.items.size());
    // On failure the new values are already set in the store and stay pending, so a later Commit
    // may still write them; applied keeps its count.
    if (!store.Commit())
    {
        result.errors.push_back("the entries could not be written to the store (see the log)");
        result.ioFailure = true;
        return result;
    }
    result.ok = true;
    return result;
}

PrefsImportResult PrefsTextFile::Import(PrefsStore& store, const std::filesystem::path& file, PrefsImportMode mode,
                                        const ItemCheck& check)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        PrefsImportResult result;
        result.errors.push_back(fmt::format("cannot read {}: {}", file.string(), std::strerror(errno)));
        result.ioFailure = true;
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
    {
        PrefsImportResult result;
        result.errors.push_back(fmt::format("cannot read {}", file.string()));
        result.ioFailure = true;
        return result;
    }
    return ImportText(store, text.str(), mode, check);
}

} // namespace engine
