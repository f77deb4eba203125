#pragma once
// Permission tests under root: root reads and writes every file whatever
// its mode, so a test of an unreadable file runs its checks in a forked
// child that has become the unprivileged user "nobody". The paths the
// checks need are handed to that user for the child's lifetime and given
// back to root afterwards; the child's failures are reported as its own
// and its exit status tells the parent.
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

enum class ChildOutcome { Passed, Failed, CannotDropRoot };

inline ChildOutcome runAsNobody(const QStringList& paths, const std::function<void()>& checks)
{
    constexpr uid_t kNobody = 65534;
    constexpr int kExitCannotDrop = 99;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return ChildOutcome::CannotDropRoot;
    if (child == 0) {
        for (const QString& path : paths)
            if (chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0)
                _exit(kExitCannotDrop);
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 || geteuid() != kNobody)
            _exit(kExitCannotDrop);
        checks();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    for (const QString& path : paths)
        (void)chown(QFile::encodeName(path).constData(), 0, 0);
    if (!WIFEXITED(status))
        return ChildOutcome::Failed;
    if (WEXITSTATUS(status) == kExitCannotDrop)
        return ChildOutcome::CannotDropRoot;
    return WEXITSTATUS(status) == 0 ? ChildOutcome::Passed : ChildOutcome::Failed;
}

} // namespace testsupport
