#pragma once
// Streaming writer of one-line JSON, used by the script driver's state dump.
// Keys and values are written in call order; the caller keeps objects and arrays balanced.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class JsonWriter
{
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Value(const std::string& text) { return Value(std::string_view(text)); }
    JsonWriter& Value(bool b);
    JsonWriter& Value(int v) { return Value(static_cast<int64_t>(v)); }
    JsonWriter& Value(int64_t v);
    JsonWriter& Value(uint64_t v);
    // Floats are written with the shortest text that reads back to the same float.
    JsonWriter& Value(float v);
    JsonWriter& Value(double v);
    JsonWriter& Null();
    // Key + value in one call.
    template <typename T> JsonWriter& Field(std::string_view key, const T& v)
    {
        Key(key);
        return Value(v);
    }

    const std::string& str() const { return m_out; }

private:
    void Separator();
    // Starts / ends an object or array with its bracket.
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);
    std::string m_out;
    std::vector<bool> m_first; // per open container: no element written yet
    bool m_afterKey = false;
};

} // namespace engine
