#pragma once

#include "link/message_server.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <mutex>
#include <vector>

// A player on a loopback port for tests, built on the link's own server. It answers each
// request with the next scripted reply, then with the default reply, and records every
// request it read. The record is made before the reply goes out, so once a client call
// has returned its request is in received().
class ScriptedPlayer
{
public:
    struct Request
    {
        QString id;         // the command text
        QString command;    // the 8-bit text value "Command"
        QByteArray payload; // the request's storage bytes
        QByteArray raw;     // the whole request as it came off the wire
    };

    ScriptedPlayer(); // listening on 127.0.0.1, any free port
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer &) = delete;
    ScriptedPlayer &operator=(const ScriptedPlayer &) = delete;

    int port() const { return m_server.port(); }
    QString address() const; // "127.0.0.1:port"

    // An answer whose 8-bit text "String" holds text; an empty text gives an answer
    // without that value, as a player sends it.
    static playerlink::ServerReply answerText(const QString &text);

    void queue(const playerlink::ServerReply &reply);
    void queueText(const QString &text) { queue(answerText(text)); }
    void queueFailure() { queue(playerlink::ServerReply::failure()); } // the -1 mark
    void queueSilence() { queue(playerlink::ServerReply::hold()); }    // no answer, stays connected
    void queueClose() { queue(playerlink::ServerReply::close()); }     // closes without answering
    // The reply once the queue is empty; at first the answer text "6#".
    void setDefault(const playerlink::ServerReply &reply);

    std::vector<Request> received() const;
    QStringList commands() const; // the IDs received, in order

private:
    playerlink::ServerReply reply(const playerlink::ReceivedRequest &request);

    mutable std::mutex m_mutex;
    std::deque<playerlink::ServerReply> m_queue;
    playerlink::ServerReply m_default;
    std::vector<Request> m_received;
    playerlink::MessageServer m_server; // last: its loop stops before the rest goes
};
