// Fuzzes the headless script parser: any bytes give commands or one error
// with its line number, and an error's text is bounded and free of control
// bytes, whatever the input.
#include "engine/platform/Script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::ScriptParser::Result result = engine::ScriptParser::parse(text);
    if (result.error) {
        if (!result.commands.empty() || result.error->line < 1) std::abort();
        const std::string message = result.error->text();
        for (char c : message) {
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
        }
        if (message.size() > 1024) std::abort();
    }
    for (const engine::ScriptCommand& command : result.commands) {
        if (command.frames < 0 || command.seconds < 0) std::abort();
    }
    return 0;
}
