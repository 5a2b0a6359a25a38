#pragma once
// Child processes for the desktop tests: the player, Xvfb, xdotool.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace desktop_test {

class Process {
public:
    Process() = default;
    ~Process();  // kills a child still running
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Starts `argv` with the environment changed by `env` (an empty value removes the
    // variable); stdout and stderr go to `outputFile` (empty: /dev/null). False when the
    // program cannot be started.
    bool start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const std::string& outputFile = "", int extraFd = -1);
    bool running();
    // Waits up to `seconds`; the exit code, 128 + signal for a signal, or -1 on timeout.
    int wait(double seconds);
    void signal(int sig);
    // Sends SIGTERM, waits, then SIGKILL.
    int stop(double seconds = 10);
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// Runs a program to its end (at most `seconds`) and returns its stdout; *code gets the exit
// code (-1 on timeout or when it cannot start).
std::string runCapture(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& env, double seconds,
                       int* code = nullptr);

// True when `program` is on PATH.
bool onPath(const std::string& program);

}  // namespace desktop_test
