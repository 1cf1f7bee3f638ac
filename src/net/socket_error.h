#pragma once

#include "log/failure.h"

#include <QString>

namespace net {

// A failure of the socket layer: the message for the activity log and the operating
// system's error code (errno) at the moment it happened, 0 when the OS reported none
// (for example a peer that closed the connection in an orderly way).
class SocketError : public roomdeck::Failure
{
public:
    SocketError(const QString &message, int osError) : roomdeck::Failure(message), m_osError(osError) {}

    int osError() const { return m_osError; }

private:
    int m_osError;
};

// "what: strerror(code)", the shape of every socket message that carries an OS code.
QString describe(const QString &what, int osError);

} // namespace net
