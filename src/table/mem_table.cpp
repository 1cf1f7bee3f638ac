/*
 * Keeps each record as a row of QVariants, one for each field in field order. Every access checks
 * that the table is open and that the row and field are in range, throwing MemTable::Error
 * otherwise. stored normalises every written or searched value to its field's type, so locate
 * compares like with like.
 */
#include "mem_table.h"

#include <limits>

namespace {

// The first `width` characters, counted as the database counts them (code points), so a
// character outside the basic plane is kept whole or dropped whole, never split.
QString cutToWidth(const QString &text, int width)
{
    qsizetype end = 0;
    // Example: "a😀b" with width 2 keeps "a😀" (three UTF-16 units). A width of zero or less keeps
    // nothing, and a lone high surrogate at the end counts as one character.
    for (int kept = 0; end < text.size() && kept < width; ++kept)
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
    return text.left(end);
}

} // namespace

MemTable::MemTable(std::vector<Field> fields) : m_fields(std::move(fields)) {}

int MemTable::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name == name)
            return int(i);
    // Names are compared case-sensitively; with duplicate names the first field wins.
    throw Error(QStringLiteral("Field '%1' not found").arg(name));
}

void MemTable::close()
{
    // Records are dropped on close, so reopening starts with an empty table.
    m_records.clear();
    m_open = false;
}

int MemTable::recordCount() const
{
    requireOpen();
    return int(m_records.size());
}

int MemTable::append()
{
    requireOpen();
    std::vector<QVariant> record;
    record.reserve(m_fields.size());
    for (const Field &field : m_fields)
        record.push_back(field.type == FieldType::Text ? QVariant(QString()) : QVariant(qint32(0)));
    m_records.push_back(std::move(record));
    return int(m_records.size()) - 1;
}

void MemTable::remove(int row)
{
    requireRow(row);
    // Later rows move up by one, so any row index held from before this call is stale.
    m_records.erase(m_records.begin() + row);
}

void MemTable::clear()
{
    requireOpen();
    m_records.clear();
}

void MemTable::setValue(int row, int field, const QVariant &value)
{
    requireRow(row);
    // The value is converted before assignment, so a throw from stored leaves the record
    // unchanged.
    m_records[size_t(row)][size_t(field)] = stored(fieldAt(field), value);
}

QVariant MemTable::value(int row, int field) const
{
    requireRow(row);
    // Called only for its range check on the field index.
    fieldAt(field);
    return m_records[size_t(row)][size_t(field)];
}

int MemTable::locate(int field, const QVariant &value) const
{
    requireOpen();
    // The search value gets the same conversion as stored values: "7" finds 7 in an integer field,
    // a long text matches its cut form, and a non-number throws instead of returning -1.
    const QVariant wanted = stored(fieldAt(field), value);
    for (size_t row = 0; row < m_records.size(); ++row)
        if (m_records[row][size_t(field)] == wanted)
            return int(row);
    return -1;
}

void MemTable::requireOpen() const
{
    if (!m_open)
        throw Error(QStringLiteral("Cannot perform this operation on a closed table"));
}

void MemTable::requireRow(int row) const
{
    requireOpen();
    if (row < 0 || row >= int(m_records.size()))
        throw Error(QStringLiteral("Record %1 does not exist").arg(row));
}

const MemTable::Field &MemTable::fieldAt(int field) const
{
    if (field < 0 || field >= int(m_fields.size()))
        throw Error(QStringLiteral("Field %1 does not exist").arg(field));
    return m_fields[size_t(field)];
}

QVariant MemTable::stored(const Field &field, const QVariant &value) const
{
    if (field.type == FieldType::Text)
        return QVariant(cutToWidth(value.toString(), field.width));
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Example: "3000000000" converts to a 64-bit number but exceeds the qint32 maximum, so it
    // throws; "abc" fails conversion and throws too.
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        throw Error(QStringLiteral("'%1' is not a valid integer value for field '%2'")
                        .arg(value.toString(), field.name));
    return QVariant(qint32(number));
}
