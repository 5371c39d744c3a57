// Runs the built game headless on a script in a scratch folder and reads back
// what the script wrote: JSON dumps and screenshots.
#pragma once

#include "engine/core/Value.h"
#include "support/ScratchFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace titlerun {

// 2026-12-23 00:45:56 UTC: every run starts its wall clock here.
inline constexpr const char* kClock = "1797986756";

class TitleRun {
public:
    TitleRun();

    // Runs the game on `script` with this run's data folder; the exit code.
    // Files the script names are relative to the scratch folder.
    int play(const std::string& script);
    // What the last run said on stderr.
    const std::string& errors() const { return errors_; }

    std::filesystem::path file(const std::string& name) const { return folder_ / name; }
    std::filesystem::path dataDir() const { return folder_ / "data"; }
    // A JSON file the script wrote, parsed; a null Value (and a test failure) when unreadable.
    engine::Value json(const std::string& name) const;

private:
    testsupport::ScratchFolder folder_;
    std::string errors_;
};

// Every node of a dumped tree, depth first.
void collectNodes(const engine::Value& node, std::vector<const engine::Value*>& out);
// The nodes of every scene of a tree dump whose class is `className`.
std::vector<const engine::Value*> nodesOfClass(const engine::Value& tree, const std::string& className);

}  // namespace titlerun
