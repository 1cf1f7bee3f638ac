#pragma once

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

struct PlayerState;
class ProgressModel;
class CommandChannelHost;
class PlayerLink;
namespace roomdeck {
class ActivityLog;
}

// Everything the tablet asks of the room's player goes through `Kirim`: one command
// text ("2#b", "27#80" …) as one request, one answer text whose "#"-separated fields
// are applied to the room's state, the skin and the progress display. The exchange
// runs on the player link's thread; the answer is applied here, in the order sent.
class CommandChannel
{
public:
    CommandChannel(PlayerState &state, ProgressModel &progress, CommandChannelHost &host,
                   roomdeck::ActivityLog &log, PlayerLink &link);

    // Never throws; callers never look at an outcome. A caller whose next step must
    // come after the answer awaits it; any other just starts it.
    QCoro::Task<> Kirim(QString siPesan);

    // The valid answer texts, one per exchange, the newest MemoLinesKept of them (a run
    // lasts days); never cleared.
    QStringList Memo1;
    static constexpr int MemoLinesKept = 1000;

private:
    // Each answer is parsed into a value of its own, kept across the answer's waits.
    QCoro::Task<> applyAnswer(QString text);

    // Answers counted as they are applied, and the newest one that shows a song in the
    // now-playing labels: an older answer's step after its read leaves those alone.
    quint64 m_answersApplied = 0;
    quint64 m_songShownBy = 0;

    PlayerState &m_state;
    ProgressModel &m_progress;
    CommandChannelHost &m_host;
    roomdeck::ActivityLog &m_log;
    PlayerLink &m_link;
};
