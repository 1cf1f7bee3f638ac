#pragma once

#include "async/ordered_channel.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

class Tfmodule;
namespace roomdeck {
class ActivityLog;
}

// One row of the song category list.
struct CategoryRow
{
    QString golongan;
    int idgolongan = 0;
};

// The query worker: runs database requests one at a time, in the order they were
// handed over, on its own thread and its own database connections, so the window
// never waits for them. Each statement gets the database channels' recovery: a
// connection that died while idle is opened anew, a lost list read runs once more, a
// command never twice. Outcomes come back as queued signals, applied by the UI
// thread in request order; the worker never touches a widget.
class ThreadDataCari : public QObject
{
    Q_OBJECT

public:
    enum Kind {
        ListRequest = 1027,    // ExecSQLC, songs database
        CommandRequest = 1029, // ExecSQLTransaksi, transactions database
    };

    struct Request
    {
        int kind = 0;
        QString callText;
        int selector = 0;
    };

    // Starts the thread at once; its queue exists before any request can arrive.
    ThreadDataCari(Tfmodule &module, roomdeck::ActivityLog &log, QObject *parent = nullptr);
    // Asks the worker to stop and joins it; a statement in hand is cut short.
    ~ThreadDataCari() override;

    // Both only queue the request and return at once.
    void ExecSQLC(const QString &callText, int Bantuan);
    void ExecSQLTransaksi(const QString &callText, int Bantu);
    void post(const Request &request);

    // Asks the worker to stop: the request in hand is cut short, queued ones dropped.
    void requestStop();
    // Waits for the worker to end, at most `msecs`; true when it has ended.
    bool waitStopped(int msecs);

Q_SIGNALS:
    // A list request ran: rows read in order (all of them, or those read before a
    // failure while reading).
    void categoriesReady(int selector, const QVector<CategoryRow> &rows);
    // A command request ran without failure, or failed (after its log line).
    void commandDone(int selector);
    void commandFailed(int selector);

private:
    void runList(const Request &request);
    void runCommand(const Request &request);

    Tfmodule &m_module;
    roomdeck::ActivityLog &m_log;
    std::unique_ptr<roomdeck::OrderedChannel> m_channel;
};
