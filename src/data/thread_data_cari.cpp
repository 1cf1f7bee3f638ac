#include "thread_data_cari.h"

#include "async/abortable_io.h"
#include "db_error.h"
#include "db_query.h"
#include "log/activity_log.h"
#include "log/log_failures.h"
#include "tfmodule.h"

#include <chrono>

struct ThreadDataCari::Shared
{
    // Ends the statement in hand when the worker is asked to stop, and limits each one.
    roomdeck::AbortableIo io;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<Request> queue;
    bool stopRequested = false;
    bool finished = false;
};

ThreadDataCari::ThreadDataCari(Tfmodule &module, roomdeck::ActivityLog &log, QObject *parent)
    : QObject(parent), m_module(module), m_log(log), m_shared(std::make_shared<Shared>())
{
    qRegisterMetaType<QVector<CategoryRow>>();
    m_thread = std::thread(&ThreadDataCari::run, m_shared, this);
}

ThreadDataCari::~ThreadDataCari()
{
    requestStop();
    // The statement in hand was cut short by the stop; the join waits only for it to
    // unwind (or, at worst, for a connection being opened to reach its own limit).
    m_thread.join();
}

void ThreadDataCari::ExecSQLC(const QString &callText, int Bantuan)
{
    post({ListRequest, callText, Bantuan});
}

void ThreadDataCari::ExecSQLTransaksi(const QString &callText, int Bantu)
{
    post({CommandRequest, callText, Bantu});
}

void ThreadDataCari::post(const Request &request)
{
    {
        const std::lock_guard lock(m_shared->mutex);
        if (m_shared->stopRequested)
            return; // dropped without notice while stopping
        m_shared->queue.push_back(request);
    }
    m_shared->wake.notify_one();
}

void ThreadDataCari::requestStop()
{
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->stopRequested = true;
        m_shared->queue.clear();
    }
    m_shared->io.stop();
    m_shared->wake.notify_one();
}

bool ThreadDataCari::waitStopped(int msecs)
{
    std::unique_lock lock(m_shared->mutex);
    return m_shared->ended.wait_for(lock, std::chrono::milliseconds(msecs),
                                    [&] { return m_shared->finished; });
}

void ThreadDataCari::run(const std::shared_ptr<Shared> &shared, ThreadDataCari *self)
{
    roomdeck::setThreadAbortableIo(&shared->io);
    for (;;) {
        Request request;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stopRequested || !shared->queue.empty(); });
            if (shared->stopRequested)
                break;
            request = shared->queue.front();
            shared->queue.pop_front();
        }
        if (request.kind == ListRequest)
            self->runList(request);
        else if (request.kind == CommandRequest)
            self->runCommand(request);
    }
    self->m_module.releaseThreadConnections();
    roomdeck::setThreadAbortableIo(nullptr);
    {
        const std::lock_guard lock(shared->mutex);
        shared->finished = true;
    }
    shared->ended.notify_all();
}

void ThreadDataCari::runList(const Request &request)
{
    QVector<CategoryRow> rows;
    bool ran = false;
    roomdeck::logFailures(m_log, QStringLiteral("WMEExecSQLC "), [&] {
        m_module.Connected();
        DbQuery query(m_module.AdoConn);
        query.call(request.callText);
        ran = true;
        while (query.next())
            rows.push_back({query.value(QStringLiteral("golongan")).toString(),
                            query.value(QStringLiteral("idgolongan")).toInt()});
    });
    // Rows read before a failure still reach the list, as they would have been added.
    if (ran)
        Q_EMIT categoriesReady(request.selector, rows);
}

void ThreadDataCari::runCommand(const Request &request)
{
    const bool done = roomdeck::logFailures(m_log, QStringLiteral("WMEExecSQLTransaksi "), [&] {
        m_module.ConnectedTransaksi();
        DbQuery query(m_module.ADOTransaksi);
        query.call(request.callText);
    });
    if (done)
        Q_EMIT commandDone(request.selector);
    else
        Q_EMIT commandFailed(request.selector);
}
