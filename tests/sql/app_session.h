#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>
#include <vector>

// Readable texts in assertion messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace sqltest {

// What one call or statement gave back: its columns by name and its rows.
struct Rows
{
    QStringList columns;
    std::vector<QVariantList> values;
    QString error; // the server's message; empty when it succeeded

    bool ok() const { return error.isEmpty(); }
    std::size_t size() const { return values.size(); }
    // One column of every row, as text (NULL as a null QString).
    QStringList column(const QString &name) const;
    // One cell by row and column name.
    QVariant value(std::size_t row, const QString &name) const;
};

// Which sql_mode the session runs with.
enum class SessionMode {
    Tablet,       // the server's mode plus NO_BACKSLASH_ESCAPES, as the tablet sets it
    ServerDefault // the server's mode as it stands
};

const char *modeName(SessionMode mode);

// A session on one database over loopback TCP, by default as the tablet's account,
// running call texts ("CALL " + text) and statements as the tablet does.
class AppSession
{
public:
    explicit AppSession(const QString &database, SessionMode mode = SessionMode::Tablet);
    AppSession(const QString &database, const QString &user, const QString &password,
               SessionMode mode = SessionMode::Tablet);
    ~AppSession();
    AppSession(const AppSession &) = delete;
    AppSession &operator=(const AppSession &) = delete;

    bool isOpen() const;
    QString openError() const { return m_openError; }

    // Run and read every result; a failure is reported in Rows::error, not as a test failure.
    Rows call(const QString &callText);
    Rows exec(const QString &statement);

private:
    QString m_name;
    QString m_openError;
};

} // namespace sqltest
