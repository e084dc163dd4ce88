#pragma once
// Runs a check with the rights of an ordinary user. Root may write any file and any folder, so
// a test of write-protected files run as root gives up root in a child process first.

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace ordinary_user {

// The user and group "nobody", whom a child process run by root becomes.
inline constexpr uid_t kNobody = 65534;

// True as root, where the check runs as kNobody in a child process.
inline bool MustDropRoot() {
    return ::geteuid() == 0;
}

// The result of check, run as this process's user or, as root, in a child process as kNobody.
// Nothing when root cannot be given up here.
inline std::optional<bool> Run(const std::function<bool()>& check) {
    if (!MustDropRoot()) return check();
    constexpr int kCannotDrop = 77;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
            ::geteuid() == 0)
            ::_exit(kCannotDrop);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace ordinary_user
