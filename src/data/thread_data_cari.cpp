#include "thread_data_cari.h"

#include "db_error.h"
#include "db_query.h"
#include "log/activity_log.h"
#include "log/log_failures.h"
#include "tfmodule.h"

#include <chrono>

ThreadDataCari::ThreadDataCari(Tfmodule &module, roomdeck::ActivityLog &log, QObject *parent)
    : QObject(parent), m_module(module), m_log(log),
      m_channel(std::make_unique<roomdeck::OrderedChannel>("query-worker",
                                                           [&module] { module.releaseThreadConnections(); }))
{
    qRegisterMetaType<QVector<CategoryRow>>();
}

ThreadDataCari::~ThreadDataCari()
{
    // The statement in hand is cut short by the stop; the channel's end waits only for
    // it to unwind (or, at worst, for a connection being opened to reach its own limit).
    requestStop();
    m_channel.reset();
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
    // A request that comes while stopping is dropped without notice.
    m_channel->post({[this, request] {
                         if (request.kind == ListRequest)
                             runList(request);
                         else if (request.kind == CommandRequest)
                             runCommand(request);
                     },
                     [] {},
                     {}});
}

void ThreadDataCari::requestStop()
{
    m_channel->stop();
}

bool ThreadDataCari::waitStopped(int msecs)
{
    return m_channel->join(std::chrono::steady_clock::now() + std::chrono::milliseconds(msecs));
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
