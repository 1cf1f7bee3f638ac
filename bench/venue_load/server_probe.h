#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <chrono>

// What the venue server itself shows of a run: its CPU time, read from its /proc entry,
// and its own counters (connections made and refused, threads), read over a connection of
// the benchmark's own, apart from the tablets'.
class ServerProbe
{
public:
    ServerProbe(QSqlDatabase admin, qint64 serverPid);

    struct Reading
    {
        std::chrono::steady_clock::time_point at;
        double cpuSeconds = 0;     // user + system
        qint64 connections = 0;    // attempts so far (Connections)
        qint64 refusedAtLimit = 0; // Connection_errors_max_connections
        qint64 threadsCreated = 0;
        qint64 maxUsedConnections = 0; // since the server started
        qint64 threadsConnected = 0;
        qint64 residentKb = 0;
    };
    Reading read() const;

    // The server settings a run depends on, one "name = value" each.
    QStringList settings() const;

private:
    QSqlDatabase m_admin;
    qint64 m_pid;
};
