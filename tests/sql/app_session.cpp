/*
 * Runs SQL on a MariaDB test server through Qt's QMYSQL driver and copies each result into a plain
 * Rows value. Each AppSession owns one connection registered with QSqlDatabase under a unique name
 * drawn from a process-wide atomic counter, so sessions made on different threads never share a
 * connection. Open and sql_mode failures are kept in m_openError rather than thrown, so callers
 * check isOpen first; errors from later statements go into Rows::error.
 */
#include "app_session.h"

#include "test_database.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace sqltest {

QStringList Rows::column(const QString &name) const
{
    QStringList out;
    const qsizetype index = columns.indexOf(name);
    // An unknown column yields one null QString per row, so the list still has size() entries.
    for (const QVariantList &row : values)
        out << (index < 0 || row.at(index).isNull() ? QString() : row.at(index).toString());
    return out;
}

QVariant Rows::value(std::size_t row, const QString &name) const
{
    const qsizetype index = columns.indexOf(name);
    if (row >= values.size() || index < 0)
        return {};
    return values[row].at(index);
}

const char *modeName(SessionMode mode)
{
    return mode == SessionMode::Tablet ? "NO_BACKSLASH_ESCAPES" : "server default";
}

AppSession::AppSession(const QString &database, SessionMode mode)
    : AppSession(database, testdb::appUser(), testdb::appPassword(), mode)
{}

AppSession::AppSession(const QString &database, const QString &user, const QString &password,
                       SessionMode mode)
{
    static QAtomicInt counter;
    m_name = QStringLiteral("sqltest-") + QString::number(counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    db.setHostName(testdb::host());
    db.setPort(testdb::port());
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open()) {
        m_openError = db.lastError().text();
        return;
    }
    // Appending to the session's current mode keeps the server's other flags. A failure here
    // leaves the connection open, but isOpen then returns false.
    if (mode == SessionMode::Tablet) {
        const Rows set = exec(QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', @@SESSION.sql_mode, "
                                             "'NO_BACKSLASH_ESCAPES')"));
        if (!set.ok())
            m_openError = set.error;
    }
}

AppSession::~AppSession()
{
    {
        // The handle lives in its own scope so it is released before removeDatabase, which warns
        // about connections still in use.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool AppSession::isOpen() const
{
    return m_openError.isEmpty() && QSqlDatabase::database(m_name, false).isOpen();
}

Rows AppSession::call(const QString &callText)
{
    return exec(QStringLiteral("CALL ") + callText);
}

Rows AppSession::exec(const QString &statement)
{
    Rows rows;
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    query.setForwardOnly(true);
    if (!query.exec(statement)) {
        rows.error = query.lastError().text();
        return rows;
    }
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        rows.columns << record.fieldName(i);
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << query.value(i);
        rows.values.push_back(row);
    }
    // A procedure's call ends with one more result; drain it so the session stays in step.
    query.finish();
    return rows;
}

} // namespace sqltest
