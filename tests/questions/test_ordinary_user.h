#pragma once
// Runs a check with the rights of an ordinary user. Root may write any file and any folder, so
// a test of write-protected files run as root gives up root in a child process first.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <type_traits>

namespace ordinary_user {

// The user and group "nobody", whom a child process run by root becomes.
inline constexpr uid_t kNobody = 65534;

// True as root, where the check runs as kNobody in a child process.
inline bool MustDropRoot() {
    return ::geteuid() == 0;
}

// The result of check, run as this process's user or, as root, in a child process as kNobody,
// whose result (plain values only) comes back through a pipe. Nothing when root cannot be given
// up here; a child that ends without a result is a failure of the test.
template <class Check>
auto Run(const Check& check) -> std::optional<decltype(check())> {
    using Result = decltype(check());
    static_assert(std::is_trivially_copyable_v<Result>);
    if (!MustDropRoot()) return check();
    constexpr int kCannotDrop = 77;
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
            ::geteuid() == 0)
            ::_exit(kCannotDrop);
        const Result result = check();
        const bool sent = ::write(fds[1], &result, sizeof result) == sizeof result;
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    Result result{};
    std::size_t got = 0;
    while (got < sizeof result) {
        const ssize_t n =
            ::read(fds[0], reinterpret_cast<char*>(&result) + got, sizeof result - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != sizeof result) {
        ADD_FAILURE() << "the check as an ordinary user ended without its result";
        return std::nullopt;
    }
    return result;
}

}  // namespace ordinary_user
