#pragma once

#include <QString>
#include <stdexcept>

namespace roomdeck {

// A failure of the data or link layer, carrying the message that ends up in the
// handler's log line or dialog. what() holds the same text in UTF-8.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace roomdeck
