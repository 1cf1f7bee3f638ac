#include "socket_error.h"

#include <cstring>

namespace net {

QString describe(const QString &what, int osError)
{
    // strerror_r: the server's loop thread and a client may fail at the same time.
    char buffer[256];
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(::strerror_r(osError, buffer, sizeof buffer));
}

} // namespace net
