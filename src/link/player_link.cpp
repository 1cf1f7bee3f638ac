/*
 * Runs the player commands on the ordered channel's thread. On the UI thread, exchange numbers
 * each command and posts a job with a drop callback and a replacement kind. The caller gets a task
 * that waits through the scope on a QPromise. Whichever of the job or the drop callback the
 * channel calls finishes that promise. On the link thread, run refuses the command, or caps its
 * limits by the final deadline, connects one client, sends the command and reads back the "String"
 * value. Atomics carry the limits, the deadline and the refuse mark between the threads, and a
 * mutex guards the last local address.
 */
#include "player_link.h"

#include "log/failure.h"
#include "net/socket_error.h"
#include "timc_client.h"

#include <QPromise>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace {

// Commands that set a value outright: only the newest one waiting matters.
QString replacedKind(const QString &command)
{
    // Each code includes its "#", so "27#80" has kind "27#" while a command such as "2#b" matches
    // none.
    static const QStringList settings{QStringLiteral("27#"), QStringLiteral("31#"), QStringLiteral("39#"),
                                      QStringLiteral("30#"), QStringLiteral("34#")};
    for (const QString &code : settings)
        if (command.startsWith(code))
            return code;
    // An empty kind means the command is never replaced by a later one.
    return {};
}

} // namespace

PlayerLink::PlayerLink(roomdeck::Scope &scope) : m_scope(scope), m_channel("player-link") {}

void PlayerLink::setLimits(std::chrono::milliseconds connect, std::chrono::milliseconds answer)
{
    // Kept as millisecond counts in atomics, because run reads them on the link thread.
    m_connectLimit = connect.count();
    m_answerLimit = answer.count();
}

void PlayerLink::endBy(std::chrono::steady_clock::time_point deadline)
{
    // The deadline is kept as raw steady_clock ticks so that it fits in an atomic.
    const auto wanted = deadline.time_since_epoch().count();
    const auto unset = std::chrono::steady_clock::time_point::max().time_since_epoch().count();
    const auto before = m_finalDeadline.exchange(wanted);
    // Only the first call, finding the deadline unset, interrupts the channel's I/O. A later call
    // that asks for an earlier deadline puts the earlier value back: with 100 stored and 50 asked
    // for, 100 stays.
    if (before == unset)
        m_channel.io().interrupt(); // whatever it waits for would land on a closing window
    else if (before > wanted)
        m_finalDeadline = before;
}

std::chrono::milliseconds PlayerLink::capped(std::chrono::milliseconds limit) const
{
    using namespace std::chrono;
    const steady_clock::time_point final{steady_clock::duration(m_finalDeadline.load())};
    if (final == steady_clock::time_point::max())
        return limit;
    // For example, 3 s left with a 10000 ms limit gives 3000 ms, and a deadline already passed
    // gives 0.
    const auto left = duration_cast<milliseconds>(final - steady_clock::now());
    return std::clamp(left, milliseconds(0), limit);
}

QCoro::Task<ExchangeOutcome> PlayerLink::exchange(QString address, QString command)
{
    // Shared, because both the job and the drop callback hold the promise.
    auto promise = std::make_shared<QPromise<ExchangeOutcome>>();
    promise->start();
    QFuture<ExchangeOutcome> future = promise->future();
    const auto drop = [promise] {
        // A default outcome has kind Dropped, so a command that is replaced or discarded reports
        // Dropped.
        promise->addResult(ExchangeOutcome{});
        promise->finish();
    };
    // Numbers rise in posting order; run compares them with m_refuseThrough.
    const quint64 number = ++m_posted;
    m_channel.post({[this, promise, address, command, number] {
                        promise->addResult(run(address, command, number));
                        promise->finish();
                    },
                    drop, replacedKind(command)},
                   MaxWaiting);
    return m_scope.wait(std::move(future));
}

QString PlayerLink::lastLocalAddress() const
{
    const std::lock_guard lock(m_localMutex);
    return m_lastLocalAddress;
}

ExchangeOutcome PlayerLink::run(const QString &address, const QString &command, quint64 number)
{
    // After an empty answer, m_refuseThrough is the maximum, so every waiting number is refused
    // without connecting. refusePosted then lowers it to the last posted number, so only later
    // commands go out.
    if (number <= m_refuseThrough.load()) {
        ExchangeOutcome refused;
        refused.kind = ExchangeOutcome::Kind::Refused;
        return refused;
    }
    // One client per exchange, on this thread only.
    m_channel.io().clearInterrupt();
    const auto connectLimit = capped(std::chrono::milliseconds(m_connectLimit.load()));
    // A zero limit means the final deadline has passed; the default outcome reports Dropped.
    if (connectLimit.count() == 0)
        return {}; // the program ends: not sent
    playerlink::TIMCClient client;
    // The client waits on the channel's wake descriptor, so endBy's interrupt reaches a connect or
    // an answer in progress.
    client.setWakeFd(m_channel.io().wakeFd());
    client.setServerAddress(address);
    client.setExecuteTimeout(quint32(capped(std::chrono::milliseconds(m_answerLimit.load())).count()));
    ExchangeOutcome outcome;
    try {
        client.connectClient(int(connectLimit.count()));
    } catch (const net::SocketError &e) {
        if (e.osError() == ECANCELED)
            return {}; // the program ends: nothing to report
        outcome.kind = ExchangeOutcome::Kind::Failed;
        outcome.failure = e.message();
        return outcome;
    } catch (const roomdeck::Failure &e) {
        outcome.kind = ExchangeOutcome::Kind::Failed;
        outcome.failure = e.message();
        return outcome;
    }
    // Set only once connected, so Failed outcomes never carry a connection time.
    outcome.connectedAt = std::chrono::steady_clock::now();
    {
        const std::lock_guard lock(m_localMutex);
        m_lastLocalAddress = client.localAddress();
    }
    playerlink::TMessageData request;
    request.setId(command);
    // The command travels as the request's ID; the payload carries only "Command" = "Synchronous".
    request.data().writeUTF8String(QStringLiteral("Command"), QStringLiteral("Synchronous"));
    const playerlink::IMessageData answer = client.executeConnectedRequest(request);
    // Disconnected before the answer is checked, so the connection closes whatever came back.
    client.disconnectClient();
    if (!client.answerValid() || !answer) {
        outcome.kind = ExchangeOutcome::Kind::NoAnswer;
        return outcome;
    }
    try {
        outcome.answer = answer->data().readUTF8String(QStringLiteral("String"));
        outcome.kind = ExchangeOutcome::Kind::Answered;
        // The player is not really there: nothing behind this goes out until the window
        // has marked the link failed (the commands after that never reach the link).
        if (outcome.answer.isEmpty())
            m_refuseThrough = std::numeric_limits<quint64>::max();
    } catch (const roomdeck::Failure &e) {
        // An answer whose text cannot be read fails as reading it always did.
        outcome.kind = ExchangeOutcome::Kind::Failed;
        // Reading the "String" value threw, so its message is reported instead of an answer.
        outcome.failure = e.message();
    }
    return outcome;
}
