#pragma once

#include "async/ordered_channel.h"
#include "async/scope.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <qcoro/qcorotask.h>

// How one exchange with the room's player ended, as the UI thread applies it.
struct ExchangeOutcome
{
    enum class Kind {
        Answered, // a valid answer: `answer` holds its text
        NoAnswer, // connected, but no valid answer in time (or an early close)
        Failed,   // the address was unusable, no connection, or an unreadable answer
        Dropped,  // never sent: replaced by a newer command, or the link stopped
        Refused,  // never sent: it waited behind an empty answer, the link is failed
    };
    Kind kind = Kind::Dropped;
    QString answer;
    QString failure; // Failed: the reason, for the log
    // Answered, NoAnswer: when the connection was made.
    std::chrono::steady_clock::time_point connectedAt;
};

// The player link on a thread of its own: commands go out one at a time, in the order
// posted, each as one connection with one request and one answer.
//
// Commands never pile up behind a silent player: a command that sets a value (music or
// microphone volume, key, sound mode, position) replaces one of its kind still waiting
// ("27#80" over "27#70"), also when MaxWaiting commands wait; any other command finds no
// room beyond MaxWaiting and is dropped.
class PlayerLink
{
public:
    static constexpr int MaxWaiting = 8;

    explicit PlayerLink(roomdeck::Scope &scope);

    // Limits of one exchange: to connect, then for the whole answer.
    void setLimits(std::chrono::milliseconds connect, std::chrono::milliseconds answer);
    // The program is ending: the exchange in hand stops waiting for its answer, and no
    // exchange from now on runs past `deadline`; one that could not start in time is
    // not sent at all. A later call can only move the deadline later.
    void endBy(std::chrono::steady_clock::time_point deadline);

    QCoro::Task<ExchangeOutcome> exchange(QString address, QString command);
    // This end's address of the last connection made to the player; empty before one.
    QString lastLocalAddress() const;
    // Commands still waiting are dropped (after a link failure they would fail alike).
    void dropWaiting() { m_channel.dropQueued(); }
    // An empty answer marks the link failed. The link refuses what was posted behind it
    // at once, without connecting; once the window has applied that answer it calls this,
    // and from then on only what is posted later goes out again.
    void refusePosted() { m_refuseThrough = m_posted; }

    // The program ends: what was posted still goes out, nothing new is taken.
    void finish() { m_channel.finish(); }
    void stop() { m_channel.stop(); }
    bool join(std::chrono::steady_clock::time_point deadline) { return m_channel.join(deadline); }

private:
    ExchangeOutcome run(const QString &address, const QString &command, quint64 number);
    std::chrono::milliseconds capped(std::chrono::milliseconds limit) const;

    roomdeck::Scope &m_scope;
    std::atomic<std::chrono::milliseconds::rep> m_connectLimit{10000};
    std::atomic<std::chrono::milliseconds::rep> m_answerLimit{60000};
    std::atomic<std::chrono::steady_clock::rep> m_finalDeadline{
        std::chrono::steady_clock::time_point::max().time_since_epoch().count()};
    // Exchanges are numbered as posted (UI thread); those numbered up to m_refuseThrough
    // are refused. An empty answer sets it to all, until refusePosted().
    quint64 m_posted = 0;
    std::atomic<quint64> m_refuseThrough{0};
    mutable std::mutex m_localMutex;
    QString m_lastLocalAddress;
    roomdeck::OrderedChannel m_channel;
};
