// Tests that run their own program again as a child doing one job, for what needs a process of
// its own: a kill, a full disk, a second program, another user.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <unistd.h>

// Runs this test program with `arguments` (the job and its arguments, which main() hands to the
// test's jobs); true when it ended normally with status 0. Its standard output into `output`.
inline bool runChild(const QStringList& arguments, QByteArray* output = nullptr) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool ended = child.waitForFinished(60'000);
    if (output) *output = child.readAllStandardOutput();
    return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

// Root may write any folder and any file: a child that is to meet the permissions a student
// meets drops to the unprivileged user first. False when that fails.
inline bool runAsStudent() {
    constexpr uid_t Nobody = 65534;
    return geteuid() != 0 || (setgid(Nobody) == 0 && setuid(Nobody) == 0);
}
