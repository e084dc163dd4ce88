// needs: quovena bare_dialog exit_after_paint
// The whole process start-up of the program on the Qt view, offscreen: from starting the
// executable to its main window painted, loading, linking and Qt's own start included, beside
// the same for a bare Qt dialog with one label. Both programs end right after their first
// paint (exit_after_paint.cpp; the program gets it through LD_PRELOAD), so neither teardown
// is timed. The iteration time is the program's; the counters give both times and the ratio
// of the program to the bare dialog, each pair run back to back so that both see the same load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The environment of this process with the given variables set over it.
std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& o : overrides)
            if (entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

// A program that has not ended after this long never will: it is killed, and the run fails.
constexpr int kTimeoutMs = 30000;

// Waits for the child's end, at most kTimeoutMs; false when it had to be killed.
bool AwaitEnd(pid_t pid, int& status) {
    // Through syscall: the C library's header of the call lacks C linkage for C++.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, kTimeoutMs);
        close(fd);
        if (ready <= 0) kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return ready > 0;
    }
    return waitpid(pid, &status, 0) == pid;
}

// Runs a program to its end with its output discarded; the wall time in seconds, or a
// negative value when it could not start, did not end in time or did not end with status 0.
double TimeRun(const std::string& path, const std::vector<std::string>& overrides) {
    std::vector<std::string> env = Environment(overrides);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = path;
    char* argv[] = {name.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (!AwaitEnd(pid, status)) return -1;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(end - start).count();
}

void BM_ProcessStartupVsBareDialog(benchmark::State& state) {
    // In a sanitizer build the preloaded library comes before the sanitizer's runtime, which
    // the runtime would otherwise refuse.
    const std::vector<std::string> offscreen = {"QT_QPA_PLATFORM=offscreen",
                                                "ASAN_OPTIONS=verify_asan_link_order=0"};
    std::vector<std::string> preloaded = offscreen;
    preloaded.push_back("LD_PRELOAD=" QUOVENA_EXIT_AFTER_PAINT);
    double program = 0, bare = 0;
    for (auto _ : state) {
        const double b = TimeRun(QUOVENA_BARE_DIALOG, offscreen);
        const double p = TimeRun(QUOVENA_PROGRAM, preloaded);
        if (b < 0 || p < 0) {
            state.SkipWithError(b < 0 ? "the bare dialog did not end with status 0 in time"
                                      : "the program did not end with status 0 in time");
            return;
        }
        state.SetIterationTime(p);
        program += p;
        bare += b;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["quovena_ms"] = 1000 * program / n;
    state.counters["bare_dialog_ms"] = 1000 * bare / n;
    state.counters["ratio"] = program / bare;
}
BENCHMARK(BM_ProcessStartupVsBareDialog)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
