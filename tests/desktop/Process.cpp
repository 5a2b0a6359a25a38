/*
 * Launches child processes with fork and exec, then polls, signals and reaps them for the tests.
 * The reaping happens in running(), whose non-blocking waitpid stores the exit code; wait() loops
 * on it, and stop() and the destructor build on both. A stored status of -1 means not yet reaped,
 * so it doubles as the timeout result. runCapture() wraps one such child and hands back its output
 * through a temporary file.
 */
#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace desktop_test {

namespace {

std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        auto eq = kv.find('=');
        // Splits at the first '=' only, so "A=b=c" becomes A with the value "b=c".
        if (eq != std::string::npos) env[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const auto& [k, v] : changes) {
        if (v.empty()) {
            env.erase(k);
        } else {
            env[k] = v;
        }
    }
    std::vector<std::string> out;
    for (const auto& [k, v] : env) out.push_back(k + "=" + v);
    return out;
}

}  // namespace

Process::~Process() {
    if (pid_ > 0 && running()) stop(5);
}

bool Process::start(const std::vector<std::string>& argv,
                    const std::map<std::string, std::string>& env, const std::string& outputFile,
                    int extraFd) {
    // These strings must outlive the pointer arrays below, which only point into them.
    std::vector<std::string> envStrings = mergedEnvironment(env);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (running()) stop(5);
    status_ = -1;
    int failPipe[2];
    // Tells a failed exec from a good one: close-on-exec shuts the child's write end when exec
    // succeeds, so the parent reads end of file; a byte arrives only if exec returned.
    if (pipe2(failPipe, O_CLOEXEC) != 0) return false;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        setpgid(0, 0);
        const char* out = outputFile.empty() ? "/dev/null" : outputFile.c_str();
        int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, 0);
        if (extraFd >= 0) fcntl(extraFd, F_SETFD, 0);  // stays open across exec
        execvpe(args[0], args.data(), envp.data());
        char c = 1;
        [[maybe_unused]] ssize_t w = write(failPipe[1], &c, 1);
        _exit(127);
    }
    // The parent's own write end has to go first, or the read below would never see end of file.
    close(failPipe[1]);
    char c;
    const bool failed = read(failPipe[0], &c, 1) == 1;
    close(failPipe[0]);
    if (failed) {
        // Reaps the child that left through _exit(127), so no zombie remains.
        wait(5);
        pid_ = -1;
        return false;
    }
    return true;
}

bool Process::running() {
    if (pid_ <= 0 || status_ != -1) return false;
    int st = 0;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
        // Death by signal 9 gives 128 + 9 = 137.
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        return false;
    }
    return true;
}

int Process::wait(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

void Process::signal(int sig) {
    if (pid_ > 0 && running()) kill(pid_, sig);
}

int Process::stop(double seconds) {
    if (!running()) return status_;
    kill(pid_, SIGTERM);
    int code = wait(seconds);
    // -1 means the child outlasted SIGTERM; SIGKILL cannot be caught or ignored.
    if (code == -1) {
        kill(pid_, SIGKILL);
        code = wait(5);
    }
    return code;
}

std::string runCapture(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& env, double seconds, int* code) {
    char path[] = "/tmp/abc-capture-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) {
        if (code) *code = -1;
        return {};
    }
    // Only the name is needed, as the child opens the path itself.
    close(fd);
    Process p;
    int rc = -1;
    if (p.start(argv, env, path)) {
        rc = p.wait(seconds);
        // Ends the child before its file is read; rc stays -1 to report the timeout.
        if (rc == -1) p.stop(2);
    }
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    unlink(path);
    if (code) *code = rc;
    return ss.str();
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream ss(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(ss, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace desktop_test
