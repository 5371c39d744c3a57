// Runs the built pomerel executable as a child process for the tests that
// drive the game whole: an argument vector (no shell), an optional working
// folder, standard input fed from a text or closed, environment added to or
// removed from, a file-size limit, standard output shown, dropped or captured,
// standard error captured (or kept in a file). runPomerel waits for the end;
// RunningPomerel starts it and lets the test signal it and read the FIFOs it
// dumps into while it runs. A child killed by a signal exits with 128 + signal,
// as a shell reports it.
#pragma once

#include "support/ScratchFiles.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

struct RunResult {
    int exitCode = -1;  // 128 + signal when it was killed
    int signal = 0;     // the signal that killed it; 0 when it exited by itself
    std::string out;    // standard output, when captured
    std::string err;    // standard error
};

// What becomes of the child's standard output: kept in RunResult::out, shown
// with the test's own, or dropped for runs that print a lot nobody reads.
enum class GameOutput { Captured, Shown, Dropped };

struct RunOptions {
    std::filesystem::path folder;                 // working folder; empty: the test's own
    std::optional<std::string> input;             // fed to standard input, then closed; none: closed at once
    std::map<std::string, std::string> env;       // added to (or replacing in) the environment; no locale unless here
    std::vector<std::string> unsetEnv;            // removed from the environment
    std::optional<long> fileSizeLimit;            // RLIMIT_FSIZE in bytes: files stop growing, as on a full disk
    GameOutput output = GameOutput::Captured;
    std::filesystem::path errorFile;              // standard error written here (and read back) instead of a pipe
    bool closedErrorOutput = false;               // standard error a pipe nobody reads: every write fails (EPIPE)
    std::optional<mode_t> umask;                  // the child's umask
    bool holdInputOpen = false;                   // RunningPomerel: standard input an open pipe nothing is written to
};

namespace runner_detail {

inline std::vector<std::string> environmentWith(const RunOptions& options) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // The game picks its language from the locale: a run speaks Japanese,
    // the game's first language, whatever the machine's locale, unless the
    // test sets one (or passes --lang).
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) merged.erase(name);
    for (const std::string& name : options.unsetEnv) merged.erase(name);
    for (const auto& [name, value] : options.env) merged[name] = value;
    std::vector<std::string> out;
    for (const auto& [name, value] : merged) out.push_back(name + "=" + value);
    return out;
}

inline void makePipe(int fds[2]) {
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

inline void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

struct Child {
    pid_t pid = -1;
    int in = -1;   // write end of its standard input
    int out = -1;  // read end of its standard output, when captured
    int err = -1;  // read end of its standard error, when not in a file
};

inline Child spawn(const std::vector<std::string>& args, const RunOptions& options) {
    // A child that dies early must not kill the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2];
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    makePipe(in);
    if (options.output == GameOutput::Captured) makePipe(out);
    if (options.errorFile.empty()) makePipe(err);
    // Closed before the fork, so the child's very first write finds no reader.
    if (options.closedErrorOutput) closeFd(err[0]);
    // Everything the child needs is opened before the fork: after it only
    // async-signal-safe calls are allowed.
    int outFile = -1;
    if (options.output == GameOutput::Dropped) outFile = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    int errFile = -1;
    if (!options.errorFile.empty())
        errFile = ::open(options.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    std::vector<std::string> argStrings{POMEREL_EXECUTABLE};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = environmentWith(options);
    std::vector<char*> envp;
    for (std::string& entry : envStrings) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string folder = options.folder.string();

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        if (out[1] >= 0) ::dup2(out[1], STDOUT_FILENO);
        if (outFile >= 0) ::dup2(outFile, STDOUT_FILENO);
        ::dup2(err[1] >= 0 ? err[1] : errFile, STDERR_FILENO);
        if (options.umask) ::umask(*options.umask);
        if (options.fileSizeLimit) {
            const rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit), static_cast<rlim_t>(*options.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    if (out[1] >= 0) ::close(out[1]);
    if (err[1] >= 0) ::close(err[1]);
    closeFd(outFile);
    closeFd(errFile);
    return Child{pid, in[1], out[0], err[0]};
}

// Feeds `input` and drains the captured outputs until the child closes them,
// so no pipe ever fills up and stalls the child.
inline void pump(Child& child, const std::string& input, RunResult& result) {
    std::size_t written = 0;
    if (input.empty()) closeFd(child.in);
    char buffer[65536];
    while (child.out >= 0 || child.err >= 0 || child.in >= 0) {
        pollfd fds[3];
        int count = 0;
        if (child.in >= 0) fds[count++] = {child.in, POLLOUT, 0};
        if (child.out >= 0) fds[count++] = {child.out, POLLIN, 0};
        if (child.err >= 0) fds[count++] = {child.err, POLLIN, 0};
        if (::poll(fds, static_cast<nfds_t>(count), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < count; ++i) {
            if (!fds[i].revents) continue;
            if (fds[i].fd == child.in) {
                const ssize_t n = ::write(child.in, input.data() + written, input.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                if (n < 0 || written == input.size()) closeFd(child.in);
                continue;
            }
            const bool isOut = fds[i].fd == child.out;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (isOut ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                closeFd(isOut ? child.out : child.err);
            }
        }
    }
}

inline void waitFor(pid_t pid, RunResult& result) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + result.signal;
}

}  // namespace runner_detail

// Runs pomerel with `args` and waits for it to end.
inline RunResult runPomerel(const std::vector<std::string>& args, const RunOptions& options = {}) {
    runner_detail::Child child = runner_detail::spawn(args, options);
    RunResult result;
    runner_detail::pump(child, options.input.value_or(""), result);
    runner_detail::waitFor(child.pid, result);
    if (!options.errorFile.empty()) result.err = readFile(options.errorFile);
    return result;
}

// Starts pomerel without waiting (standard input closed at once); finish()
// collects it, and the destructor kills one the test left running.
class RunningPomerel {
public:
    explicit RunningPomerel(const std::vector<std::string>& args, const RunOptions& options = {})
        : errorFile_(options.errorFile) {
        RunOptions noInput = options;
        noInput.input.reset();
        child_ = runner_detail::spawn(args, noInput);
        if (!options.holdInputOpen) runner_detail::closeFd(child_.in);
    }
    ~RunningPomerel() {
        if (child_.pid > 0) {
            ::kill(child_.pid, SIGKILL);
            finish();
        }
    }
    RunningPomerel(const RunningPomerel&) = delete;
    RunningPomerel& operator=(const RunningPomerel&) = delete;

    RunResult finish() {
        RunResult result;
        if (child_.pid <= 0) return result;
        result.err = std::move(earlyErr_);
        runner_detail::pump(child_, "", result);
        runner_detail::waitFor(child_.pid, result);
        child_.pid = -1;
        if (!errorFile_.empty()) result.err = readFile(errorFile_);
        return result;
    }

    pid_t pid() const { return child_.pid; }

    // True once the child has its own handler for `signal` (it would no
    // longer die of it); false when it ended first.
    bool handles(int signal) const {
        for (;;) {
            const std::string status = readFile("/proc/" + std::to_string(child_.pid) + "/status");
            const std::size_t at = status.find("SigCgt:");
            if (at == std::string::npos) return false;
            const unsigned long long caught = std::stoull(status.substr(at + 7), nullptr, 16);
            if (caught & (1ull << (signal - 1))) return true;
            siginfo_t ended{};
            if (::waitid(P_PID, static_cast<id_t>(child_.pid), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
                ended.si_pid != 0) {
                return false;
            }
            ::usleep(1000);
        }
    }

    // Sends `signal` to the running child.
    void signal(int signal) {
        if (child_.pid > 0) ::kill(child_.pid, signal);
    }

    // Reads what the child writes into the FIFO `fifo` (a dump command aimed
    // at it) until the child closes it. Nothing when the child ended first
    // (seen as its standard error closing), so a child that fails early cannot
    // hang the test; with standard error in a file that watch is lost.
    std::optional<std::string> readFifo(const std::filesystem::path& fifo) {
        // Opening without blocking needs no writer yet; Linux then reports a
        // hang-up only once a writer has come and gone.
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        std::string text;
        char buffer[65536];
        bool done = false;
        bool childGone = false;
        while (!done && !childGone) {
            pollfd fds[2] = {{fd, POLLIN, 0}, {child_.err, POLLIN, 0}};
            if (::poll(fds, child_.err >= 0 ? 2 : 1, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[0].revents) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n > 0) {
                    text.append(buffer, static_cast<std::size_t>(n));
                } else if (n == 0 && (fds[0].revents & POLLHUP)) {
                    done = true;
                }
            }
            if (!done && child_.err >= 0 && fds[1].revents) {
                const ssize_t n = ::read(child_.err, buffer, sizeof buffer);
                if (n > 0) {
                    earlyErr_.append(buffer, static_cast<std::size_t>(n));
                } else {
                    childGone = true;
                }
            }
        }
        // The child may write the whole dump and end between two looks: its
        // standard error then closes with the dump still in the FIFO. What a
        // writer that came and went left there is the dump, whole.
        if (childGone && !done) done = drainFinishedFifo(fd, text);
        ::close(fd);
        if (!done) return std::nullopt;
        return text;
    }

private:
    // Reads what is left in `fd` without waiting; true when a writer had
    // opened it and closed it again (the hang-up), so `text` is complete.
    static bool drainFinishedFifo(int fd, std::string& text) {
        pollfd look{fd, POLLIN, 0};
        if (::poll(&look, 1, 0) <= 0 || !(look.revents & POLLHUP)) return false;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            return n == 0;
        }
    }

    runner_detail::Child child_;
    std::filesystem::path errorFile_;
    std::string earlyErr_;
};

// The flags most headless runs need: --headless, the built content, a data
// folder, a fixed seed and clock.
inline std::vector<std::string> headlessArgs(const std::filesystem::path& dataDir) {
    return {"--headless", "--resources", POMEREL_RESOURCES, "--data-dir", dataDir.string(), "--seed", "7",
            "--clock", "1700000000"};
}

}  // namespace testsupport
