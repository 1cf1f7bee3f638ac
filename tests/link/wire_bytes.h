#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

// Bytes written the way the protocol notes show them: hex pairs, blanks ignored.
inline QByteArray hexBytes(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', QByteArray()));
}

// The request of the "next" button: ID "2#b", one 8-bit text "Command" = "Synchronous".
inline QByteArray nextRequestBytes()
{
    return hexBytes("00 00 00 00 00 00 00 06  32 00 23 00 62 00"
                    "00 00 00 00 00 00 00 25"
                    "0e 00 00 00  43 00 6f 00 6d 00 6d 00 61 00 6e 00 64 00"
                    "0b 00 00 00 00 00 00 00  53 79 6e 63 68 72 6f 6e 6f 75 73");
}

// One payload record: name length (int32 LE), UTF-16LE name, value length (int64 LE), value.
inline QByteArray record(const QString &name, const QByteArray &value)
{
    QByteArray out(4, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(name.size() * 2), out.data());
    for (const QChar c : name) {
        out.append(static_cast<char>(c.unicode() & 0xff));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    QByteArray length(8, '\0');
    qToLittleEndian<qint64>(value.size(), length.data());
    return out + length + value;
}
