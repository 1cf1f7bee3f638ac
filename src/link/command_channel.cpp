#include "command_channel.h"

#include "command_channel_host.h"
#include "log/activity_log.h"
#include "log/failure.h"
#include "player_answer.h"
#include "player_link.h"
#include "progress_model.h"
#include "state/player_state.h"

CommandChannel::CommandChannel(PlayerState &state, ProgressModel &progress, CommandChannelHost &host,
                               roomdeck::ActivityLog &log, PlayerLink &link)
    : m_state(state), m_progress(progress), m_host(host), m_log(log), m_link(link)
{}

QCoro::Task<> CommandChannel::Kirim(QString siPesan)
{
    if (m_state.perintahSucces == 0) {
        // The link failed earlier: the command is dropped and the window reconnects.
        m_host.startReconnectLoop();
        co_return;
    }

    const QString address = m_state.SYS_IP + QLatin1Char(':') + QString::number(m_state.Sys_Port);
    const ExchangeOutcome outcome = co_await m_link.exchange(address, siPesan);

    QString failure;
    bool failed = false;
    switch (outcome.kind) {
    case ExchangeOutcome::Kind::Dropped:
        co_return;
    case ExchangeOutcome::Kind::Refused:
        // It waited behind an empty answer: dropped as when the link had failed before.
        m_host.startReconnectLoop();
        co_return;
    case ExchangeOutcome::Kind::Failed:
        failed = true;
        failure = outcome.failure;
        break;
    case ExchangeOutcome::Kind::NoAnswer:
        // No answer in time, an early close or a failure on the player: the command vanishes.
        m_state.perintahSucces.connectionMade(outcome.connectedAt);
        break;
    case ExchangeOutcome::Kind::Answered:
        m_state.perintahSucces.connectionMade(outcome.connectedAt);
        try {
            co_await applyAnswer(outcome.answer);
        } catch (const roomdeck::Failure &e) {
            failed = true;
            failure = e.message();
        } catch (const std::exception &e) {
            failed = true;
            failure = QString::fromUtf8(e.what());
        }
        break;
    }
    if (!failed)
        co_return;
    m_log.AddLogLine(QStringLiteral("Kirim "), failure);
    if (!failure.isEmpty()) {
        // What waits behind a failed link would only fail the same way.
        m_link.dropWaiting();
        m_host.showLinkError();
        m_progress.stopClock();
    }
}

QCoro::Task<> CommandChannel::applyAnswer(QString text)
{
    if (Memo1.size() >= MemoLinesKept)
        Memo1.removeFirst();
    Memo1 << text;
    if (text.isEmpty()) {
        // An empty answer means the player is not really there: reconnect next time.
        m_state.perintahSucces = 0;
        m_link.refusePosted();
    }
    // This answer's own fields: other answers are applied while this one waits.
    const PlayerAnswer answer = parsePlayerAnswer(text);
    const QString code = answer.code();
    const quint64 self = ++m_answersApplied;
    // A database read is the one wait in a row: whatever needs no database is applied
    // before it, in the row's order, so that neither the clock tick nor a newer answer
    // lands between those steps.
    if (code == QLatin1String("0")) {
        m_state.bacaDurasiwmp = 0;
        m_progress.resetToStart();
        m_progress.stopClock();
        co_await m_host.PlaylistView(0);
        // After the read, whose rebuild shows the song in the labels: "No Song" goes on
        // top, unless a newer answer has shown a song meanwhile.
        if (!m_state.bpause && m_songShownBy < self)
            m_host.setNowPlayingLabels(QStringLiteral("No Song"));
    } else if (code == QLatin1String("1")) {
        m_state.kondisi = QStringLiteral("9");
        m_state.VolPlayer = answer.detailNumber(0);
        m_host.showMusicVolume(answer.detail(0));
        (void)answer.detailNumber(1); // shown as given, once it reads as a number
        m_host.showMicVolume(answer.detail(1));
        m_state.kondisi = answer.detail(2);
    } else if (code == QLatin1String("2")) {
        m_host.showMicVolume(answer.field(1));
    } else if (code == QLatin1String("3")) {
        m_host.showKey(answer.field(1));
    } else if (code == QLatin1String("4")) {
        m_progress.stopClock();
        m_progress.startClock();
        m_state.bacaDurasiwmp = 1;
    } else if (code == QLatin1String("5")) {
        bool reload = false;
        if (answer.field(2) == QLatin1String("0")) {
            m_progress.stopClock();
            m_progress.resetToStart();
        } else if (answer.field(1) == QLatin1String("0")) {
            m_state.bacaDurasiwmp = 1;
            m_progress.startClock();
        } else {
            // The position goes to 0 with the new length, before a tick can count the
            // old position against it.
            const int length = answer.fieldNumber(1);
            m_progress.setLength(length);
            m_host.showSongLength(length);
            m_progress.setPosition(0);
            m_host.showKey(QStringLiteral("5"));
            m_state.bacaDurasiwmp = 0;
            reload = true;
        }
        m_state.onplay = answer.fieldNumber(2);
        if (reload) {
            // Nothing of this answer follows the read: the rebuild shows what plays by then.
            m_songShownBy = self;
            co_await m_host.PlaylistView(0);
        }
    } else if (code == QLatin1String("7")) {
        m_progress.setPosition(answer.fieldNumber(1));
        m_progress.setLength(answer.fieldNumber(2));
        m_progress.setSpnDurWmp(m_progress.position());
    } else if (code == QLatin1String("8")) {
        if (m_progress.clockRunning()) {
            m_progress.stopClock();
        } else {
            m_progress.setPosition(answer.fieldNumber(1));
            m_progress.startClock();
            m_state.bpause = false;
            m_songShownBy = self;
            co_await m_host.OnTextPlay(m_state.onplay);
        }
    } else if (code == QLatin1String("9")) {
        m_state.VolPlayer = answer.fieldNumber(1);
        m_host.showMusicVolume(answer.field(1));
    } else if (code == QLatin1String("10")) {
        (void)answer.fieldNumber(1); // shown as given, once it reads as a number
        m_host.showMicVolume(answer.field(1));
    } else if (code == QLatin1String("11")) {
        const int songId = answer.detailNumber(0);
        m_state.onplay = songId;
        m_progress.setLength(answer.detailNumber(1));
        m_progress.setPosition(answer.detailNumber(2));
        m_host.showMicVolume(answer.detail(3));
        m_state.bacaDurasiwmp = 0;
        m_progress.startClock();
        m_songShownBy = self;
        // The labels' read comes last: nothing of this answer is left to land after it.
        co_await m_host.OnTextPlay(songId);
    }
}
