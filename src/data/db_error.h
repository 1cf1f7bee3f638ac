#pragma once

#include "log/failure.h"

// A failed database call: carries the server's or the driver's message for the
// caller's log line, and the error's number for a caller that tells errors apart.
class DbError : public roomdeck::Failure
{
public:
    using roomdeck::Failure::Failure;
    DbError(const QString &message, bool connectionLost, QString errorNumber = {})
        : roomdeck::Failure(message), m_connectionLost(connectionLost), m_errorNumber(std::move(errorNumber))
    {}

    // The server went away under the call (restart, idle limit, network).
    bool connectionLost() const { return m_connectionLost; }
    // The server's or the client library's error number, for example "1062"; empty
    // when the failure came from elsewhere.
    const QString &errorNumber() const { return m_errorNumber; }

private:
    bool m_connectionLost = false;
    QString m_errorNumber;
};
