#pragma once

#include "timc_client.h"

#include <QString>
#include <QStringList>

struct PlayerState;
class ProgressModel;
class CommandChannelHost;
namespace roomdeck {
class ActivityLog;
}

// Everything the tablet asks of the room's player goes through `Kirim`: one command
// text ("2#b", "27#80" …) as one request, one answer text whose "#"-separated fields
// are applied to the room's state, the skin and the progress display.
class CommandChannel
{
public:
    static constexpr int ConnectTimeoutMs = 10000;

    CommandChannel(PlayerState &state, ProgressModel &progress, CommandChannelHost &host,
                   roomdeck::ActivityLog &log);

    // Never throws; callers never look at an outcome.
    void Kirim(const QString &siPesan);

    playerlink::TIMCClient &IMCClient() { return m_client; }

    // Every valid answer text, one per exchange; never cleared.
    QStringList Memo1;
    // Answer fields and the details of one field; empty between exchanges.
    QStringList LBMain;
    QStringList LBDetails;

private:
    void exchange(const QString &siPesan);
    void applyAnswer();
    QString field(int index) const;
    QString detail(int index) const;

    PlayerState &m_state;
    ProgressModel &m_progress;
    CommandChannelHost &m_host;
    roomdeck::ActivityLog &m_log;
    playerlink::TIMCClient m_client;
};
