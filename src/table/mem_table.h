#pragma once

#include "log/failure.h"

#include <QString>
#include <QVariant>
#include <vector>

// A small in-memory record table: named, typed fields in a fixed order, records kept in
// the order they were appended. Text fields have a width; a longer text is cut to it when
// stored, as the fixed-width record layout always did. The table must be opened before
// it is used, and a closed table refuses every record operation.
class MemTable
{
public:
    enum class FieldType { Text, Int32 };

    struct Field
    {
        QString name;
        FieldType type;
        int width = 0; // characters, for text fields
    };

    // A misuse of the table: closed, unknown field, row out of range, a value that is
    // not a number for an integer field.
    class Error : public roomdeck::Failure
    {
    public:
        using roomdeck::Failure::Failure;
    };

    explicit MemTable(std::vector<Field> fields);

    const std::vector<Field> &fields() const { return m_fields; }
    // Index of the named field (exact name); throws Error for an unknown one.
    int fieldIndex(const QString &name) const;

    void open() { m_open = true; }
    void close();
    bool isOpen() const { return m_open; }

    int recordCount() const;
    // Appends a record with empty texts and zeros; returns its row.
    int append();
    void remove(int row);
    // Removes every record.
    void clear();

    // Text: converted to text and cut to the field's width. Int32: must convert to a
    // 32-bit integer.
    void setValue(int row, int field, const QVariant &value);
    QVariant value(int row, int field) const;

    // Row of the first record whose field equals `value`, or -1.
    int locate(int field, const QVariant &value) const;

private:
    void requireOpen() const;
    void requireRow(int row) const;
    const Field &fieldAt(int field) const;
    QVariant stored(const Field &field, const QVariant &value) const;

    std::vector<Field> m_fields;
    std::vector<std::vector<QVariant>> m_records;
    bool m_open = false;
};
