// A missing file is a first run, not damage: nothing is logged.
#include "save/SettingsFile.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

GameSettings::Values SettingsFile::read(const fs::path& dataDir) {
    const fs::path file = dataDir / kFileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return {};
    std::string why = "it cannot be read";
    std::ifstream in(file, std::ios::binary);
    if (in && !fs::is_directory(file, ec)) {
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.bad()) {
            if (std::optional<GameSettings::Values> values = GameSettings::fromJson(text, &why)) return *values;
        }
    }
    const fs::path aside = file.string() + ".damaged-" + std::to_string(engine::SystemClock().now().seconds());
    fs::rename(file, aside, ec);
    engine::logLine("settings: " + file.string() + " is damaged (" + why + "); using the defaults" +
                (ec ? std::string() : ", the file is kept as " + aside.string()));
    return {};
}

bool SettingsFile::write(const fs::path& dataDir, const GameSettings::Values& values) {
    const fs::path file = dataDir / kFileName;
    const fs::path temporary = file.string() + ".new";
    const std::string text = GameSettings::toJson(values);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    if (written) {
        written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        written = ::close(fd) == 0 && written;
    }
    std::error_code ec;
    if (written) fs::rename(temporary, file, ec);
    if (!written || ec) {
        fs::remove(temporary, ec);
        engine::logLine("settings: cannot write " + file.string());
        return false;
    }
    return true;
}

void SettingsFile::keepWritten(const fs::path& dataDir) {
    GameSettings::current().onChange([dataDir](const GameSettings::Values& values) { write(dataDir, values); });
}
