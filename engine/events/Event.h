// One posted custom event as its listeners see it: its name and its
// optional string, int or bool payload.
#pragma once

#include <string>
#include <variant>

namespace engine {

class Event {
public:
    using Payload = std::variant<std::monostate, std::string, int, bool>;

    Event(std::string name, Payload payload) : name_(std::move(name)), payload_(std::move(payload)) {}
    const std::string& name() const { return name_; }
    bool hasPayload() const { return !std::holds_alternative<std::monostate>(payload_); }
    const Payload& payload() const { return payload_; }
    // Accessors read the payload as its type's default when it holds another.
    std::string stringValue() const;
    int intValue() const;
    bool boolValue() const;

private:
    std::string name_;
    Payload payload_;
};

}  // namespace engine
