#pragma once

#include <QString>
#include <stdexcept>

// A failed database call: carries the server's or the driver's message for the
// caller's log line or message box.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
