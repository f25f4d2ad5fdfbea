/*
 * Builds one nested document in a single chain and compares the complete text, including commas,
 * escapes and empty objects.
 */
#include "engine/core/JsonWriter.h"

#include <gtest/gtest.h>

using engine::JsonWriter;

TEST(JsonWriter, NestsAndEscapes)
{
    JsonWriter w;
    w.BeginObject().Field("a", 1).Key("b").BeginArray().Value(true).Value("x\"y\n").Null().EndArray();
    w.Field("c", 0.5f).Key("d").BeginObject().EndObject().EndObject();
    EXPECT_EQ(w.str(), R"({"a":1,"b":[true,"x\"y\n",null],"c":0.5,"d":{}})");
}
