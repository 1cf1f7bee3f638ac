#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// What one statement brought back, read in full on the database channel's thread and
// handed to the UI thread: its rows by column name, or the failure's message.
class DbResult
{
public:
    static DbResult failure(const QString &message, const QString &errorNumber = {});

    bool failed() const { return m_failed; }
    const QString &error() const { return m_error; }
    // The server's number of the failure, as DbError::errorNumber.
    const QString &errorNumber() const { return m_errorNumber; }

    // Steps to the next row (the first at the first call), as a query cursor does.
    bool next();
    // The current row's column; throws DbError for a column the result lacks.
    QVariant value(const QString &column) const;
    int size() const { return int(m_rows.size()); }
    int numRowsAffected() const { return m_rowsAffected; }

    // Filled on the channel's thread.
    QStringList columns;
    void addRow(QVector<QVariant> row) { m_rows.push_back(std::move(row)); }
    void setRowsAffected(int count) { m_rowsAffected = count; }

private:
    QVector<QVector<QVariant>> m_rows;
    int m_cursor = -1;
    int m_rowsAffected = -1;
    bool m_failed = false;
    QString m_error;
    QString m_errorNumber;
};
