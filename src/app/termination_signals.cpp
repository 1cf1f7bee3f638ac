/*
 * Turns SIGTERM, SIGINT and SIGHUP into the received signal on the UI thread. The handler writes
 * the signal's number as one byte into a non-blocking pipe, a socket notifier on the read end
 * wakes the event loop, and readPipe drains the pipe. The pipe is file-scope state shared by
 * handler and object.
 */
#include "termination_signals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler may only write to a pipe; the UI thread reads it.
int wakePipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // With O_NONBLOCK a full pipe drops the byte rather than blocking inside the handler.
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
}

constexpr int Handled[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // If the pipe cannot be made, no handler is installed and the signals keep their default
    // action.
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : Handled)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Default handling comes back before the pipe closes, so a late signal never writes to a
    // closed descriptor.
    for (const int signalNumber : Handled)
        ::signal(signalNumber, SIG_DFL);
    delete m_notifier;
    for (int &fd : wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::endProgram()
{
    QApplication::closeAllWindows();
    QApplication::quit();
}

void TerminationSignals::readPipe()
{
    unsigned char byte = 0;
    // Reads until the empty non-blocking pipe refuses, so each queued signal gives one emission.
    while (::read(wakePipe[0], &byte, 1) == 1)
        Q_EMIT received(byte);
}
