// Child-process plumbing for the headless tests: fork, exec, and a poll loop
// that drains stdout and stderr while feeding stdin, so no pipe ever fills up
// and stalls the child.
#include "RunPomerel.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace headless {

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        // Close-on-exec on both ends: the child keeps just the copies that dup2 puts on 0, 1 and
        // 2. An inherited write end of its own stdin would keep it from ever reading end of file.
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        read = fds[0];
        write = fds[1];
    }
};

std::vector<std::string> environmentWith(const RunOptions& options) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    // Removal comes before setting: a name in both unsetEnv and env ends up set.
    for (const std::string& name : options.unsetEnv) merged.erase(name);
    for (const auto& [name, value] : options.env) merged[name] = value;
    std::vector<std::string> out;
    for (const auto& [name, value] : merged) out.push_back(name + "=" + value);
    return out;
}

int spawn(const std::vector<std::string>& args, const RunOptions& options, int* inFd, int* outFd, int* errFd) {
    Pipe in;
    Pipe out;
    Pipe err;
    std::vector<std::string> argStrings{POMEREL_EXECUTABLE};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers are taken once argStrings is complete, since growing the vector could move the
    // strings. All of this is built before the fork, leaving the child little but system calls to
    // make.
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = environmentWith(options);
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(in.read, STDIN_FILENO);
        ::dup2(out.write, STDOUT_FILENO);
        ::dup2(err.write, STDERR_FILENO);
        // Set after the fork, the limit binds the child alone and carries over the exec; the hard
        // limit is lowered with the soft one.
        if (options.fileSizeLimit) {
            const rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit), static_cast<rlim_t>(*options.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(in.read);
    ::close(out.write);
    ::close(err.write);
    *inFd = in.write;
    *outFd = out.read;
    *errFd = err.read;
    // The parent has closed its copies of the child's ends; while it held a write end open, pump
    // would never read end of file. The caller now owns the other three descriptors.
    return pid;
}

// Feeds `input` and drains both outputs until the child closes them.
void pump(int inFd, const std::string& input, int outFd, int errFd, RunResult& result) {
    std::size_t written = 0;
    if (inFd >= 0 && input.empty()) {
        ::close(inFd);
        inFd = -1;
    }
    char buffer[65536];
    while (outFd >= 0 || errFd >= 0 || inFd >= 0) {
        pollfd fds[3];
        int count = 0;
        if (inFd >= 0) fds[count++] = {inFd, POLLOUT, 0};
        if (outFd >= 0) fds[count++] = {outFd, POLLIN, 0};
        if (errFd >= 0) fds[count++] = {errFd, POLLIN, 0};
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < count; ++i) {
            // A bare hang-up or error counts too: the read or write that follows reports it, and
            // the descriptor is then closed.
            if (!fds[i].revents) continue;
            if (fds[i].fd == inFd) {
                const ssize_t n = ::write(inFd, input.data() + written, input.size() - written);
                if (n > 0) written += static_cast<std::size_t>(n);
                // A child that has closed its stdin makes the write fail; feeding just stops, and
                // its output is still drained.
                if (n < 0 || written == input.size()) {
                    ::close(inFd);
                    inFd = -1;
                }
                continue;
            }
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (fds[i].fd == outFd ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                (fds[i].fd == outFd ? outFd : errFd) = -1;
            }
        }
    }
}

// An exit code comes back as it is (3 gives 3); a death by signal, SIGKILL for one, gives -1.
int waitFor(int pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

RunResult runPomerel(const std::vector<std::string>& args, const RunOptions& options) {
    // A child that dies early must not kill the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    int inFd = -1;
    int outFd = -1;
    int errFd = -1;
    const int pid = spawn(args, options, &inFd, &outFd, &errFd);
    RunResult result;
    // Draining comes before waiting: a child blocked on a full pipe would never exit, and waitFor
    // would never return.
    pump(inFd, options.input.value_or(""), outFd, errFd, result);
    result.exitCode = waitFor(pid);
    return result;
}

RunningPomerel::RunningPomerel(const std::vector<std::string>& args, const RunOptions& options) {
    ::signal(SIGPIPE, SIG_IGN);
    int inFd = -1;
    pid_ = spawn(args, options, &inFd, &outFd_, &errFd_);
    ::close(inFd);
}

// A child not yet finished is killed and reaped here, so a test that returns early leaves no
// process behind; after finish() there is nothing to do.
RunningPomerel::~RunningPomerel() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        finish();
    }
}

RunResult RunningPomerel::finish() {
    RunResult result;
    if (pid_ <= 0) return result;
    // What readFifo already took from stderr goes first, so the text stays in order.
    result.err = std::move(earlyErr_);
    pump(-1, "", outFd_, errFd_, result);
    result.exitCode = waitFor(pid_);
    // Once reaped, the process id may be given to another process: -1 keeps signal() and the
    // destructor away from it, and makes a second finish() return an empty result.
    pid_ = -1;
    return result;
}

void RunningPomerel::signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

// Returns the whole text once a writer has closed the FIFO, or nothing if it cannot be opened or
// the child's stderr ends first. Stderr is watched to notice that end, and drained into earlyErr_
// so that the child does not block on it.
std::optional<std::string> RunningPomerel::readFifo(const std::filesystem::path& fifo) {
    // Opening without blocking needs no writer yet; Linux then reports a hang-up
    // only once a writer has come and gone.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[65536];
    bool done = false;
    bool childGone = false;
    while (!done && !childGone) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {errFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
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
        if (!done && fds[1].revents) {
            const ssize_t n = ::read(errFd_, buffer, sizeof buffer);
            if (n > 0) {
                earlyErr_.append(buffer, static_cast<std::size_t>(n));
            } else {
                // errFd_ stays open here; finish() meets the end again and closes it.
                childGone = true;
            }
        }
    }
    ::close(fd);
    if (!done) return std::nullopt;
    return text;
}

// Seed and clock are the same for each run; callers append their own flags, such as --script.
std::vector<std::string> headlessArgs(const std::filesystem::path& dataDir) {
    return {"--headless", "--resources", POMEREL_RESOURCES, "--data-dir", dataDir.string(), "--seed", "7",
            "--clock", "1700000000"};
}

}  // namespace headless
