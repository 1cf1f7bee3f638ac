#include "db_result.h"

#include "db_error.h"

DbResult DbResult::failure(const QString &message, const QString &errorNumber)
{
    DbResult result;
    result.m_failed = true;
    result.m_error = message;
    result.m_errorNumber = errorNumber;
    return result;
}

bool DbResult::next()
{
    if (m_cursor + 1 >= int(m_rows.size())) {
        m_cursor = int(m_rows.size());
        return false;
    }
    ++m_cursor;
    return true;
}

QVariant DbResult::value(const QString &column) const
{
    // Column names match without regard to case, as a query's record does.
    qsizetype index = -1;
    for (qsizetype i = 0; i < columns.size() && index < 0; ++i)
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(column));
    // Off the rows a query cursor gives nothing either.
    if (m_cursor < 0 || m_cursor >= int(m_rows.size()))
        return {};
    return m_rows.at(m_cursor).value(index);
}
