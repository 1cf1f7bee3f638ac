#include "thread_data_cari.h"

#include "db_channel.h"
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
    DbResult rows = DbChannel::runHere(m_module.AdoConn, QStringLiteral("CALL ") + request.callText,
                                       DbChannel::Kind::Read);
    if (rows.failed()) {
        m_log.AddLogLine(QStringLiteral("WMEExecSQLC "), rows.error());
        return;
    }
    QVector<CategoryRow> categories;
    roomdeck::logFailures(m_log, QStringLiteral("WMEExecSQLC "), [&] {
        while (rows.next())
            categories.push_back({rows.value(QStringLiteral("golongan")).toString(),
                                  rows.value(QStringLiteral("idgolongan")).toInt()});
    });
    // Rows read before a failure still reach the list, as they would have been added.
    Q_EMIT categoriesReady(request.selector, categories);
}

void ThreadDataCari::runCommand(const Request &request)
{
    const DbResult result = DbChannel::runHere(
        m_module.ADOTransaksi, QStringLiteral("CALL ") + request.callText, DbChannel::Kind::Write);
    if (result.failed()) {
        m_log.AddLogLine(QStringLiteral("WMEExecSQLTransaksi "), result.error());
        Q_EMIT commandFailed(request.selector);
        return;
    }
    Q_EMIT commandDone(request.selector);
}
