// Writes JSON text for the headless dumps (scene trees, saved state, host
// calls). Strings are escaped as JSON requires and UTF-8 is kept as it is;
// bytes that are not valid UTF-8 become U+FFFD so the output always parses.
// Output is indented two spaces a level, so dumps diff well.
//
//   JsonWriter json;
//   json.beginObject().key("call").value("twitter").key("args").beginArray().endArray().endObject();
//   json.text();  // {"call": "twitter", "args": []} (indented)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next value inside an object.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(std::int64_t number);
    // Shortest text that reads back as the same float (320, 0.1, -2.5).
    JsonWriter& value(float number);
    JsonWriter& value(double number);
    JsonWriter& null();

    // The text written so far, with a final newline once the outermost value
    // is complete.
    const std::string& text() const { return out_; }

    // `text` as a JSON string literal, quotes included.
    static std::string quoted(std::string_view text);

private:
    struct Level {
        bool isObject;
        bool empty = true;
    };
    void beforeValue();
    void close(char bracket);
    void newline();

    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace engine
