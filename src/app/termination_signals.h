#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP as a Qt signal on the UI thread, so that they end the
// program through its orderly close (goodbye to the player, the log's last line)
// instead of killing it where it stands. One instance per process.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // The orderly end, as when a window is closed: every window closes (the player hears
    // goodbye, the log gets its last line), then the event loop ends. For the signals
    // above and for the end of the desktop session.
    static void endProgram();

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};
