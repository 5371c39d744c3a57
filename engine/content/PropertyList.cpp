// XML property lists into Values. Parsing is all or nothing: the first
// problem ends it with a message naming the file and what is wrong, so a
// content list is either read whole or not at all.
#include "engine/content/PropertyList.h"

#include "engine/app/Engine.h"
#include "engine/content/ResourceLocator.h"
#include "engine/core/Log.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Turns one element and everything beneath it into a Value by recursion: read picks the handler by
// tag, and the dictionary and array handlers call read again for their children. A failure at any
// depth returns nullopt straight up through the callers, dropping the containers built so far, and
// leaves its text in error_.
class Reader {
public:
    // Dates and data are kept as their raw text; nothing here decodes or checks them.
    std::optional<Value> read(const tinyxml2::XMLElement& element) {
        std::string tag = element.Name();
        if (tag == "dict") return readDictionary(element);
        if (tag == "array") return readArray(element);
        if (tag == "string" || tag == "date" || tag == "data") return Value(textOf(element));
        if (tag == "integer") return readInteger(element);
        if (tag == "real") return readReal(element);
        if (tag == "true") return Value(true);
        if (tag == "false") return Value(false);
        return fail("unknown element <" + tag + ">", element);
    }

    std::nullopt_t fail(const std::string& problem, const tinyxml2::XMLElement& where) {
        if (error_.empty()) error_ = problem + " at line " + std::to_string(where.GetLineNum());
        return std::nullopt;
    }

    const std::string& error() const { return error_; }

private:
    static std::string textOf(const tinyxml2::XMLElement& element) {
        // GetText answers null for an element without text, and a std::string must not be built
        // from null.
        const char* text = element.GetText();
        return text ? text : "";
    }

    std::optional<Value> readDictionary(const tinyxml2::XMLElement& element) {
        ValueDictionary dictionary;
        // Each pass takes a key and the element after it. For key a, integer 1, key b, true: the
        // first pass pairs a with 1 and moves `key` onto the integer, so the loop's own step lands
        // on b.
        for (const auto* key = element.FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (std::string(key->Name()) != "key") return fail("expected <key> in <dict>", *key);
            const auto* valueElement = key->NextSiblingElement();
            std::string name = textOf(*key);
            // Two keys in a row mean the first lacks its value; without this test the second key
            // would be read as a value and fail as an unknown element.
            if (!valueElement || std::string(valueElement->Name()) == "key") {
                return fail("key \"" + name + "\" has no value", *key);
            }
            // A second value under one key is a slip in the content that
            // would silently hide the first.
            if (dictionary.count(name)) return fail("duplicate key \"" + name + "\"", *key);
            auto value = read(*valueElement);
            if (!value) return std::nullopt;
            dictionary.emplace(std::move(name), std::move(*value));
            key = valueElement;
        }
        return Value(std::move(dictionary));
    }

    std::optional<Value> readArray(const tinyxml2::XMLElement& element) {
        ValueArray array;
        for (const auto* item = element.FirstChildElement(); item; item = item->NextSiblingElement()) {
            auto value = read(*item);
            if (!value) return std::nullopt;
            array.push_back(std::move(*value));
        }
        return Value(std::move(array));
    }

    std::optional<Value> readInteger(const tinyxml2::XMLElement& element) {
        std::string text = textOf(element);
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // otherwise reject a good number.
        errno = 0;
        char* end = nullptr;
        long long number = std::strtoll(text.c_str(), &end, 10);
        // Empty text needs its own test because `end` then already points at the terminator. "12x"
        // stops at the x, and 9223372036854775808, one above the 64-bit maximum, gives ERANGE.
        if (text.empty() || *end != '\0' || errno == ERANGE) return fail("bad integer \"" + text + "\"", element);
        return Value(static_cast<std::int64_t>(number));
    }

    std::optional<Value> readReal(const tinyxml2::XMLElement& element) {
        std::string text = textOf(element);
        errno = 0;
        char* end = nullptr;
        double number = std::strtod(text.c_str(), &end);
        // Same three tests as for integers; 1e999 is too large for a double and fails with ERANGE.
        if (text.empty() || *end != '\0' || errno == ERANGE) return fail("bad real \"" + text + "\"", element);
        return Value(number);
    }

    std::string error_;
};

// Lets callers fill the optional error and return nothing in one statement; a null `error` drops
// the message.
std::nullopt_t report(PropertyListError* error, std::string message) {
    if (error) error->message = std::move(message);
    return std::nullopt;
}

}  // namespace

// Checks the frame first (well-formed XML, a plist root, exactly one value in it), then hands that
// value to a fresh Reader, whose error text starts empty. Each failure message is prefixed with
// sourceName.
std::optional<Value> parsePropertyList(const std::string& xml, const std::string& sourceName,
                                       PropertyListError* error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        return report(error, sourceName + ": malformed XML: " + (document.ErrorStr() ? document.ErrorStr() : "?"));
    }
    const auto* root = document.RootElement();
    if (!root || std::string(root->Name()) != "plist") {
        return report(error, sourceName + ": the root element is not <plist>");
    }
    const auto* top = root->FirstChildElement();
    if (!top) return report(error, sourceName + ": <plist> holds no value");
    if (top->NextSiblingElement()) return report(error, sourceName + ": <plist> holds more than one value");
    Reader reader;
    auto value = reader.read(*top);
    if (!value) return report(error, sourceName + ": " + reader.error());
    return value;
}

std::optional<Value> readPropertyListFile(const std::filesystem::path& file, PropertyListError* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return report(error, file.string() + ": cannot open the file");
    std::ostringstream contents;
    contents << in.rdbuf();
    return parsePropertyList(contents.str(), file.string(), error);
}

// Each failure ends in an empty dictionary, so a caller cannot tell a missing file from one whose
// dictionary is empty; the log line is the difference. The engine is checked first because the
// lookup goes through Engine::current().
ValueDictionary readDictionary(const std::string& name) {
    if (!Engine::installed()) {
        logOnce("cannot read \"" + name + "\": no engine running");
        return {};
    }
    auto path = Engine::current().resources().find(name);
    if (!path) {
        // A refused name has had its line from the locator already.
        if (ResourceLocator::isSafeName(name)) logOnce("missing property list \"" + name + "\"");
        return {};
    }
    PropertyListError error;
    auto value = readPropertyListFile(*path, &error);
    if (!value) {
        logOnce(error.message);
        return {};
    }
    if (!value->isDictionary()) {
        logOnce(path->string() + ": the root value is not a dictionary");
        return {};
    }
    return value->asDictionary();
}

}  // namespace engine
