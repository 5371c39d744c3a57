// One title run: the script written into the scratch folder, the game run
// there on it, and the dumps it wrote read back.
#include "TitleRun.h"

#include "support/GameRunner.h"

namespace titlerun {

// One folder serves each play() of this object: script, stderr, saved data and dumps all land in
// it. A second play() therefore starts on the state the first one left, which the tests use to get
// past a first start.
TitleRun::TitleRun() : folder_("pomerel-title-run") {}

int TitleRun::play(const std::string& script) {
    const std::filesystem::path scriptFile = folder_.path() / "script.txt";
    testsupport::writeFile(scriptFile, script);

    testsupport::RunOptions options;
    options.folder = folder_.path();
    options.output = testsupport::GameOutput::Shown;
    options.errorFile = folder_.path() / "stderr.txt";
    // Clock and seed are fixed, so timing and chance start out alike in each run.
    const testsupport::RunResult run = testsupport::runPomerel(
        {"--headless", "--data-dir", dataDir().string(), "--clock", kClock, "--seed", "7", "--resources",
         POMEREL_RESOURCES, "--script", scriptFile.string()},
        options);
    errors_ = run.err;
    return run.exitCode;
}

engine::Value TitleRun::json(const std::string& name) const { return testsupport::readJsonFile(file(name)); }

// Appends without clearing `out`, so nodesOfClass can gather several scenes into one list.
void collectNodes(const engine::Value& node, std::vector<const engine::Value*>& out) {
    out.push_back(&node);
    for (const engine::Value& child : node["children"].asArray()) collectNodes(child, out);
}

// The pointers lead into `tree`: keep the dump in a variable while using them.
std::vector<const engine::Value*> nodesOfClass(const engine::Value& tree, const std::string& className) {
    std::vector<const engine::Value*> all;
    for (const engine::Value& scene : tree["scenes"].asArray()) collectNodes(scene, all);
    std::vector<const engine::Value*> found;
    for (const engine::Value* node : all) {
        if ((*node)["class"].asString() == className) found.push_back(node);
    }
    return found;
}

}  // namespace titlerun
