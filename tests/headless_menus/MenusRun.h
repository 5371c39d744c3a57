// Runs the built game headless on scripts in one scratch folder, keeping its
// data folder between runs so a first run can be followed by others; writes
// saved keys between runs; and reads back the tree dumps the scripts wrote.
#pragma once

#include "engine/core/Value.h"
#include "support/ScratchFiles.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace menusrun {

// 2026-12-23 00:45:56 UTC: every run starts its wall clock here.
inline constexpr const char* kClock = "1797986756";

class MenusRun {
public:
    MenusRun();

    // Runs the game on `script`; the exit code. Files the script names are
    // relative to the scratch folder.
    int play(const std::string& script);
    const std::string& errors() const { return errors_; }

    // Changes the saved state between runs.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, long long value);
    // A game at form 3, forms 1 to 3 reached and their stories read, one item
    // owned, no ad dialog in the way.
    void atFormThree();

    std::filesystem::path file(const std::string& name) const { return folder_.path() / name; }
    // A JSON file the last run wrote, parsed once (a test failure when
    // unreadable); it stays valid until the next run.
    const engine::Value& json(const std::string& name) const;

private:
    testsupport::ScratchFolder folder_;
    std::string errors_;
    mutable std::map<std::string, engine::Value> parsed_;
};

// A node of a tree dump and whether it and all its ancestors are visible.
struct DumpedNode {
    const engine::Value* node;
    bool onScreen;
    const engine::Value& operator[](const std::string& key) const { return (*node)[key]; }
};

// Every node of every scene of `tree`, depth first.
std::vector<DumpedNode> allNodes(const engine::Value& tree);
// The nodes of class `className`.
std::vector<DumpedNode> nodesOfClass(const engine::Value& tree, const std::string& className);
// The one node of `className`; a test failure and an empty node when not exactly one.
DumpedNode onlyNode(const engine::Value& tree, const std::string& className);
// The nodes below `parent` (itself excluded) whose tag is `tag`.
std::vector<DumpedNode> tagged(const DumpedNode& parent, int tag);
// The texts of the labels shown on screen below `parent`.
std::vector<std::string> textsShown(const DumpedNode& parent);
// The images shown on screen below `parent`.
std::vector<std::string> imagesShown(const DumpedNode& parent);

}  // namespace menusrun
