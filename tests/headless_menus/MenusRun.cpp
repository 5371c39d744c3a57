// The runs of the menus' headless tests and the tree-dump readers they share.
#include "MenusRun.h"
#include "shell/GameApp.h"
#include "save/SaveKeys.h"

#include "support/GameRunner.h"

#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

namespace menusrun {

MenusRun::MenusRun() : folder_("pomerel-menus-run") {}

// Only the exit code is returned and nothing is asserted here, so callers check it and print
// errors() when it is not 0.
int MenusRun::play(const std::string& script) {
    const std::filesystem::path scriptFile = folder_.path() / "script.txt";
    testsupport::writeFile(scriptFile, script);
    // A new run may write dumps under names already read, so the parsed ones are dropped.
    // References that json() returned earlier end here.
    parsed_.clear();
    testsupport::RunOptions options;
    options.folder = folder_.path();
    options.output = testsupport::GameOutput::Shown;
    options.errorFile = folder_.path() / "stderr.txt";
    // A fixed clock and seed give every run the same start, and the data folder is the one
    // openStore() writes to between runs.
    const testsupport::RunResult run = testsupport::runPomerel(
        {"--headless", "--data-dir", (folder_.path() / "data").string(), "--clock", kClock, "--seed", "7",
         "--resources", POMEREL_RESOURCES, "--script", scriptFile.string()},
        options);
    errors_ = run.err;
    return run.exitCode;
}

namespace {
// A store that cannot be opened is recorded as a test failure but does not stop the test, so
// callers must check for null.
std::unique_ptr<engine::KeyValueStore> openStore(const std::filesystem::path& folder) {
    auto store = engine::KeyValueStore::open(folder / "data" / "pomerel.db", 0, GameApp::settings().storeApplicationId);
    if (!store) ADD_FAILURE() << "cannot open the saved state in " << folder;
    return store;
}
}  // namespace

void MenusRun::setBool(const std::string& key, bool value) {
    // The store is flushed and then closed at the end of this block, so the next run finds the
    // value on disk.
    if (auto store = openStore(folder_.path())) {
        store->setBool(key, value);
        store->flush();
    }
}

void MenusRun::setInt(const std::string& key, long long value) {
    if (auto store = openStore(folder_.path())) {
        store->setInt(key, value);
        store->flush();
    }
}

void MenusRun::atFormThree() {
    setInt(SaveKeys::form().key(), 3);
    // Form 3 is included because the current form counts as reached too. Keys not named here keep
    // what earlier runs saved.
    for (int form = 1; form <= 3; ++form) {
        setBool(SaveKeys::formReached(form).key(), true);
        setBool(SaveKeys::storyShown(form).key(), true);
    }
    setInt(SaveKeys::items().key(), 1);
    setInt(SaveKeys::serverCheck().key(), 2);
}

const engine::Value& MenusRun::json(const std::string& name) const {
    auto found = parsed_.find(name);
    // Adding to a std::map leaves its other elements in place, so a test can hold several dumps at
    // once.
    if (found == parsed_.end()) found = parsed_.emplace(name, testsupport::readJsonFile(file(name))).first;
    return found->second;
}

namespace {
// Hidden nodes are listed too, with onScreen false, and one hidden ancestor makes everything under
// it off screen.
void collect(const engine::Value& node, bool parentOnScreen, std::vector<DumpedNode>& out) {
    const bool onScreen = parentOnScreen && node["visible"].asBool();
    out.push_back({&node, onScreen});
    for (const engine::Value& child : node["children"].asArray()) collect(child, onScreen, out);
}
}  // namespace

std::vector<DumpedNode> allNodes(const engine::Value& tree) {
    std::vector<DumpedNode> out;
    for (const engine::Value& scene : tree["scenes"].asArray()) collect(scene, true, out);
    return out;
}

std::vector<DumpedNode> nodesOfClass(const engine::Value& tree, const std::string& className) {
    std::vector<DumpedNode> found;
    for (const DumpedNode& node : allNodes(tree))
        if (node["class"].asString() == className) found.push_back(node);
    return found;
}

DumpedNode onlyNode(const engine::Value& tree, const std::string& className) {
    // Static, because the returned node points to it after the function has ended.
    static const engine::Value empty;
    const auto found = nodesOfClass(tree, className);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " nodes of class " << className;
        return {&empty, false};
    }
    return found.front();
}

namespace {
// Starting from the children leaves the parent out, while its onScreen is passed down: below a
// hidden parent nothing counts as shown.
std::vector<DumpedNode> below(const DumpedNode& parent) {
    std::vector<DumpedNode> out;
    for (const engine::Value& child : parent["children"].asArray()) collect(child, parent.onScreen, out);
    return out;
}
}  // namespace

// Unlike the two readers below, this one also returns hidden nodes, so callers check onScreen
// themselves.
std::vector<DumpedNode> tagged(const DumpedNode& parent, int tag) {
    std::vector<DumpedNode> found;
    for (const DumpedNode& node : below(parent))
        if (node["tag"].asInt() == tag) found.push_back(node);
    return found;
}

// Texts come in tree order with repeats kept.
std::vector<std::string> textsShown(const DumpedNode& parent) {
    std::vector<std::string> texts;
    for (const DumpedNode& node : below(parent))
        if (node.onScreen && node["class"].asString() == "Label") texts.push_back(node["text"].asString());
    return texts;
}

// Nodes of every class count here, as long as they carry an image.
std::vector<std::string> imagesShown(const DumpedNode& parent) {
    std::vector<std::string> images;
    for (const DumpedNode& node : below(parent))
        if (node.onScreen && !node["image"].isNull()) images.push_back(node["image"].asString());
    return images;
}

}  // namespace menusrun
