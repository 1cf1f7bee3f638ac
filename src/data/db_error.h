#pragma once

#include "log/failure.h"

// A failed database call: carries the server's or the driver's message for the
// caller's log line or message box.
class DbError : public roomdeck::Failure
{
public:
    using roomdeck::Failure::Failure;
    DbError(const QString &message, bool connectionLost)
        : roomdeck::Failure(message), m_connectionLost(connectionLost)
    {}

    // The server went away under the call (restart, idle limit, network).
    bool connectionLost() const { return m_connectionLost; }

private:
    bool m_connectionLost = false;
};
