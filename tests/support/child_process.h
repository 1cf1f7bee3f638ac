#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A helper program run to its end (the mariadb client, scripts/dbserver). posix_spawn
// rather than QProcess: ThreadSanitizer loses track of the calling thread's locks after
// QProcess's fork, and would then report races that are none.
struct ChildResult
{
    bool finished = false; // ended by itself within the time limit
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ChildResult runChild(const QString &program, const QStringList &args, const QByteArray &input, int timeoutMs);
