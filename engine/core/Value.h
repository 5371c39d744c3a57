// A dynamically typed value as read from property lists: nested dictionaries
// and arrays of strings, integers, reals and booleans.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueArray = std::vector<Value>;
using ValueDictionary = std::map<std::string, Value>;

class Value {
public:
    Value() = default;
    Value(bool b) : data_(b) {}
    Value(int i) : data_(std::int64_t{i}) {}
    Value(std::int64_t i) : data_(i) {}
    Value(double d) : data_(d) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(ValueArray a) : data_(std::move(a)) {}
    Value(ValueDictionary d) : data_(std::move(d)) {}
    // Out of line on purpose: GCC 12 at -O2 otherwise warns (wrongly) that a
    // moved temporary's variant "may be used uninitialized" at every caller.
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool isBool() const { return std::holds_alternative<bool>(data_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(data_); }
    bool isReal() const { return std::holds_alternative<double>(data_); }
    bool isString() const { return std::holds_alternative<std::string>(data_); }
    bool isArray() const { return std::holds_alternative<ValueArray>(data_); }
    bool isDictionary() const { return std::holds_alternative<ValueDictionary>(data_); }

    // Lenient readers: numbers convert between int and real, a numeric string
    // reads as its number, anything else reads as the type's default.
    bool asBool() const;
    std::int64_t asInt() const;
    double asReal() const;
    float asFloat() const { return static_cast<float>(asReal()); }
    std::string asString() const;
    const ValueArray& asArray() const;            // empty array when not an array
    const ValueDictionary& asDictionary() const;  // empty dictionary when not one

    // Dictionary lookup; a shared null value when absent or not a dictionary.
    const Value& operator[](const std::string& key) const;
    // Array lookup; a shared null value when out of range or not an array.
    const Value& at(std::size_t index) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueArray, ValueDictionary> data_;
};

}  // namespace engine
