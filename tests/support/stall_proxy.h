#pragma once

#include "net/tcp_listener.h"
#include "net/unique_fd.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// A TCP proxy on 127.0.0.1 (a free port) in front of one target, on a thread of its own,
// that can fall silent: a peer that neither answers nor hangs up, the way a frozen server
// or a dead network path looks to the tablet.
//
// While stalled nothing moves in either direction on any connection, old or new: the
// kernel still completes new connections, bytes wait in the socket buffers, and nothing
// is closed or reset. After resume() the waiting bytes flow, and connections made during
// the stall are then joined to the target.
//
// It can also cut a connection at a chosen request: when the client sends bytes that
// contain a pattern (a statement's text, say), the connection ends either before the
// target gets them or right after the target answered, the answer never reaching the
// client. That is a connection lost with the request's outcome unknown to the client.
class StallProxy
{
public:
    StallProxy(const QString &targetHost, int targetPort); // throws net::SocketError
    ~StallProxy();                                         // closes every connection and joins the thread
    StallProxy(const StallProxy &) = delete;
    StallProxy &operator=(const StallProxy &) = delete;

    int port() const { return m_listener.port(); }
    QString address() const; // "127.0.0.1:port"

    // Both take effect before they return: after stall() not one more byte is forwarded.
    // Safe from any thread.
    void stall();
    void resume();
    bool isStalled() const;

    enum class Cut {
        BeforeRequest, // the target never gets the request
        AfterAnswer,   // the target gets the request and answers; the answer is dropped
    };
    // Adds a one-shot cut: the next time a client sends `pattern`, its connection ends
    // there. Cuts wait in the order added; each applies once. Safe from any thread.
    void cutAt(const QByteArray &pattern, Cut cut);
    int cutsLeft() const;

    // It can also hold one connection at a chosen request, as a server that takes longer
    // than the client waits: the client hears nothing more on it. When the client gives up,
    // the target's session stays, with whatever it holds, until the hold is released.
    enum class Hold {
        Request, // the target does not get the request yet
        Answer,  // the target gets the request and answers; the answer waits
    };
    enum class Release {
        Deliver, // the target gets the held request; once it answered, the connection ends
        Drop,    // the connection ends; the target never gets the held request
    };
    // A one-shot hold on the next connection whose client sends `pattern`.
    void holdAt(const QByteArray &pattern, Hold hold);
    // Releases the held connection when any client next sends `pattern` while it is held,
    // before that request goes on; or at once. Safe from any thread.
    void releaseHoldAt(const QByteArray &pattern, Release release);
    void releaseHold(Release release);
    // Whether a hold or a release still waits for its pattern.
    bool holdWaiting() const;

    // Connections accepted so far.
    int accepted() const { return m_accepted.load(); }

private:
    struct Link;

    void setStalled(bool stalled);
    void applyCut(Link &link);
    void applyHold(Link &link);
    // Whether `link`'s request asks for the held connection's release; applies it.
    void applyReleaseAt(const Link &link, std::list<Link> &links);
    static void release(std::list<Link> &links, Release release);
    void wake();
    // Wakes the loop for a changed request and waits until it has taken it up.
    void waitUntilTaken(std::unique_lock<std::mutex> &lock);
    void run();

    const QString m_targetHost;
    const int m_targetPort;
    net::TcpListener m_listener;
    net::UniqueFd m_wakeRead;
    net::UniqueFd m_wakeWrite;
    std::atomic<int> m_accepted{0};

    // A request to stall or resume is answered once the loop has taken it up.
    mutable std::mutex m_mutex;
    std::condition_variable m_taken;
    bool m_wantStalled = false;
    struct PendingCut
    {
        QByteArray pattern;
        Cut cut;
    };
    std::vector<PendingCut> m_cuts;
    std::optional<std::pair<QByteArray, Hold>> m_hold;
    std::optional<std::pair<QByteArray, Release>> m_releaseAt;
    std::optional<Release> m_releaseNow;
    bool m_stop = false;
    quint64 m_requested = 0;
    quint64 m_seen = 0;

    std::thread m_thread; // last: it starts once everything above exists
};
