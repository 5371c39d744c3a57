// Starts the built pomerel executable as a child process with arguments,
// optional standard input and extra environment, and collects its exit code,
// standard output and standard error.
#pragma once

#include "support/ScratchFiles.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace headless {

struct RunResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

struct RunOptions {
    std::optional<std::string> input;             // fed to standard input, then closed
    std::map<std::string, std::string> env;       // added to (or replacing in) the environment
    std::vector<std::string> unsetEnv;            // removed from the environment
    std::optional<long> fileSizeLimit;            // RLIMIT_FSIZE in bytes: files stop growing, as on a full disk
};

// Runs pomerel with `args` and waits for it to end.
RunResult runPomerel(const std::vector<std::string>& args, const RunOptions& options = {});

// Starts pomerel without waiting; finish() collects it. For runs that must be
// alive while something else happens.
class RunningPomerel {
public:
    explicit RunningPomerel(const std::vector<std::string>& args, const RunOptions& options = {});
    ~RunningPomerel();
    RunningPomerel(const RunningPomerel&) = delete;
    RunningPomerel& operator=(const RunningPomerel&) = delete;
    RunResult finish();
    // Sends `signal` to the running child.
    void signal(int signal);
    // Reads what the child writes into the FIFO `fifo` (a dump command aimed
    // at it) until the child closes it. Nothing when the child ended first,
    // so a child that fails early cannot hang the test.
    std::optional<std::string> readFifo(const std::filesystem::path& fifo);

private:
    std::string earlyErr_;
    int pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
};

// Scratch folders and whole-file reads and writes come from the shared support.
using testsupport::readFile;
using testsupport::ScratchFolder;
using testsupport::writeFile;

// The flags every run needs: --headless and the built content.
std::vector<std::string> headlessArgs(const std::filesystem::path& dataDir);

}  // namespace headless
