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

// A failure that brings the guest's sentence with it: one short sentence in the
// tablet's language, shown as it stands. message() is the detail for the log. Every other
// failure's message is for the log only.
class GuestFailure : public Failure
{
public:
    GuestFailure(const QString &sentence, const QString &detail) : Failure(detail), m_sentence(sentence) {}
    const QString &sentence() const noexcept { return m_sentence; }

private:
    QString m_sentence;
};

} // namespace roomdeck
