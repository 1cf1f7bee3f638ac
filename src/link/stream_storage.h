#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace playerlink {

// The payload of a player message: named, typed values as records in one byte buffer,
// which is exactly what travels on the wire. Record: name length (int32 LE, bytes),
// name (UTF-16LE), value length (int64 LE), value. The kind is not stored; a reader
// asks for the kind that was written and gets the kind's default for a missing name.
//
// Names are indexed lazily: a read looks in the index first, then scans on from where
// the last scan stopped, so a payload is walked at most once however many names are
// read. A buffer from the wire may be damaged: a scan stops at the first record that
// does not fit, as if the buffer ended there, and a fixed-width value whose record is
// shorter than the kind reads as missing. Nothing is ever read past the buffer.
class TStreamStorage
{
public:
    void writeInteger(const QString &name, qint32 value);
    void writeCardinal(const QString &name, quint32 value);
    void writeBoolean(const QString &name, bool value);
    void writeDateTime(const QString &name, const QDateTime &value);
    void writeReal(const QString &name, double value);
    void writeUnicodeString(const QString &name, const QString &value);
    void writeString(const QString &name, const QString &value) { writeUnicodeString(name, value); }
    // 8-bit text: the player's answers use it; stored as UTF-8, so ASCII is one byte a character.
    void writeUTF8String(const QString &name, const QString &value);
    void writeStream(const QString &name, const QByteArray &value);

    qint32 readInteger(const QString &name) const;
    quint32 readCardinal(const QString &name) const;
    bool readBoolean(const QString &name) const;
    QDateTime readDateTime(const QString &name) const; // invalid when missing
    double readReal(const QString &name) const;
    QString readUnicodeString(const QString &name) const;
    QString readString(const QString &name) const { return readUnicodeString(name); }
    QString readUTF8String(const QString &name) const;
    QByteArray readStream(const QString &name) const;

    bool exists(const QString &name) const;
    // The name of every record in buffer order, duplicates included.
    QStringList names() const;

    void clear();
    void assign(const TStreamStorage &other);

    // The wire bytes. setStorage takes a buffer read from the wire; nothing is parsed yet.
    const QByteArray &storage() const { return m_storage; }
    void setStorage(const QByteArray &bytes);

    // A DateTime value is days since 1899-12-30 00:00 with the time of day as fraction.
    static double toDays(const QDateTime &value);
    static QDateTime fromDays(double days);

private:
    struct Record
    {
        qsizetype value = 0; // offset of the value bytes
        qint64 length = 0;   // L as stored
    };

    void append(const QString &name, const QByteArray &value);
    void appendFixed(const QString &name, const void *value, int size);
    bool find(const QString &name, Record &record) const;
    // The value bytes of a fixed-width kind, or nullptr when the name is missing or its
    // record is too short for the kind.
    const char *fixed(const QString &name, int width) const;

    QByteArray m_storage;
    // name -> offset of its value-length field; filled by writes and scans.
    mutable QHash<QString, qsizetype> m_index;
    mutable qsizetype m_resume = 0;
    bool m_ignoreDuplicates = false;
};

} // namespace playerlink
