/*
 * Serves scripted replies on a loopback port through the link's message server. Its handler
 * records each request, then answers from the queue, or with the default reply once the queue is
 * empty. One mutex guards the queue, the default and the record, because the server calls the
 * handler while tests queue and read.
 */
#include "scripted_player.h"

ScriptedPlayer::ScriptedPlayer()
    : m_default(answerText(QStringLiteral("6#"))),
      m_server([this](const playerlink::ReceivedRequest &request) { return reply(request); })
{
    // Port 0 lets the system pick a free port, which port() then reports.
    m_server.listen(QStringLiteral("127.0.0.1"), 0);
    m_server.start();
}

ScriptedPlayer::~ScriptedPlayer()
{
    m_server.stop();
}

QString ScriptedPlayer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

playerlink::ServerReply ScriptedPlayer::answerText(const QString &text)
{
    playerlink::TMessageData answer;
    answer.data().writeUTF8String(QStringLiteral("String"), text);
    return playerlink::ServerReply::answer(answer);
}

void ScriptedPlayer::queue(const playerlink::ServerReply &reply)
{
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(reply);
}

void ScriptedPlayer::setDefault(const playerlink::ServerReply &reply)
{
    const std::lock_guard lock(m_mutex);
    m_default = reply;
}

std::vector<ScriptedPlayer::Request> ScriptedPlayer::received() const
{
    const std::lock_guard lock(m_mutex);
    return m_received;
}

QStringList ScriptedPlayer::commands() const
{
    QStringList out;
    for (const Request &request : received())
        out << request.id;
    return out;
}

playerlink::ServerReply ScriptedPlayer::reply(const playerlink::ReceivedRequest &request)
{
    const playerlink::TStreamStorage &data = request.message->data();
    const std::lock_guard lock(m_mutex);
    // The record is made before the reply is chosen, so a client that got its answer finds its
    // request in received().
    m_received.push_back(
        {request.message->id(), data.readUTF8String(QStringLiteral("Command")), data.storage(), request.raw});
    // An empty queue gives the default reply each time. Queued replies are used once each, in the
    // order queued.
    if (m_queue.empty())
        return m_default;
    playerlink::ServerReply next = m_queue.front();
    m_queue.pop_front();
    return next;
}
