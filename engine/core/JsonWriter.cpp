/*
 * Builds JSON text in m_out as the calls arrive and places the commas itself. Values, keys and
 * opening brackets pass through Separator, which relies on m_first, a stack with one flag per open
 * object or array, and on m_afterKey. Callers must balance Begin and End calls and follow each key
 * with a value, because the nesting is not checked.
 */
#include "engine/core/JsonWriter.h"

#include <fmt/format.h>

#include <cmath>

namespace engine
{

void JsonWriter::Separator()
{
    // A value right after its key takes no comma; Key has already written the one before the pair.
    if (m_afterKey)
    {
        m_afterKey = false;
        return;
    }
    if (!m_first.empty())
    {
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
}

JsonWriter& JsonWriter::Open(char bracket)
{
    Separator();
    m_out += bracket;
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket)
{
    m_out += bracket;
    // The enclosing level's flag was cleared when this one opened, so the next sibling gets its
    // comma.
    if (!m_first.empty())
        m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginObject()
{
    return Open('{');
}

JsonWriter& JsonWriter::EndObject()
{
    return Close('}');
}

JsonWriter& JsonWriter::BeginArray()
{
    return Open('[');
}

JsonWriter& JsonWriter::EndArray()
{
    return Close(']');
}

static void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (unsigned char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
                out += fmt::format("\\u{:04x}", c);
            else
                out += static_cast<char>(c);
        }
    }
    out += '"';
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    Separator();
    AppendQuoted(m_out, key);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text)
{
    Separator();
    AppendQuoted(m_out, text);
    return *this;
}

JsonWriter& JsonWriter::Value(bool b)
{
    Separator();
    m_out += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Value(int64_t v)
{
    Separator();
    m_out += fmt::format("{}", v);
    return *this;
}

JsonWriter& JsonWriter::Value(uint64_t v)
{
    Separator();
    m_out += fmt::format("{}", v);
    return *this;
}

JsonWriter& JsonWriter::Value(float v)
{
    Separator();
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(v))
        m_out += "null";
    else
        m_out += fmt::format("{}", v);
    return *this;
}

JsonWriter& JsonWriter::Value(double v)
{
    Separator();
    if (!std::isfinite(v))
        m_out += "null";
    else
        m_out += fmt::format("{}", v);
    return *this;
}

JsonWriter& JsonWriter::Null()
{
    Separator();
    m_out += "null";
    return *this;
}

} // namespace engine
