#include "preparation_cycle.h"

#include "log/activity_log.h"
#include "log/log_failures.h"
#include "log/task_failures.h"
#include "state/player_state.h"

PreparationCycle::PreparationCycle(PlayerState &state, PreparationHost &host, roomdeck::ActivityLog &log)
    : m_state(state), m_host(host), m_log(log)
{
    TimerPreparation.setInterval(1000);
    connect(&TimerPreparation, &QTimer::timeout, this, [this] { TimerPreparationTimer(); });
}

void PreparationCycle::enter(int step)
{
    m_host.lockWindow();
    m_state.preparationTimer = step;
    TimerPreparation.start();
}

void PreparationCycle::unlock()
{
    TimerPreparation.stop();
    m_host.unlockWindow();
}

QCoro::Task<> PreparationCycle::TimerPreparationTimer()
{
    const auto running = m_ticking.tryStart();
    if (!running)
        co_return;
    co_await roomdeck::logTaskFailures(m_log, QStringLiteral("Timer Preparation "), tick());
}

QCoro::Task<> PreparationCycle::tick()
{
    ++m_state.preparationTimer;
    m_host.showCounters();

    switch (m_state.preparationTimer) {
    case StandbyReset:
        co_await m_host.standbyReset();
        break;
    case PairingFinish:
        co_await finishPairing();
        break;
    case ReconnectProbe:
        if (m_state.perintahSucces == 1) {
            const bool sent = co_await roomdeck::logTaskFailures(m_log, QStringLiteral("Koneksi Reconect "),
                                                                 m_host.Kirim(QStringLiteral("38#")));
            if (sent)
                m_log.AddLogLine(QStringLiteral("masuk timer 103"));
        }
        break;
    case ReconnectEnd:
        if (m_state.perintahSucces == 0) {
            // A command failed during this pass: go round once more.
            m_state.perintahSucces = 1;
            m_state.preparationTimer = ReconnectStart;
        } else {
            // Marked usable before the reload: a command failing during it stays failed.
            m_state.perintahSucces = 1;
            unlock();
            co_await m_host.PlaylistView(0);
        }
        break;
    default:
        break;
    }
}

QCoro::Task<> PreparationCycle::finishPairing()
{
    co_await m_host.pause(250);
    co_await m_host.PlaylistView(0);
    // The network watch, "Coba Lagi" or a refused command started the reconnection loop
    // while this waited: the loop owns the window now, and unlocks it once the link works.
    if (m_state.preparationTimer != PairingFinish)
        co_return;
    unlock();
    if (m_state.kondisi == QLatin1String("1")) {
        // The player reports trouble: keep the window locked and reconnect.
        m_host.lockWindow();
        m_state.perintahSucces = 1;
        m_state.preparationTimer = ReconnectStart;
        TimerPreparation.start();
        m_host.stopProgressClock();
    }
}
