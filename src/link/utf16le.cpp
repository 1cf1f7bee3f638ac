#include "utf16le.h"

#include <QtEndian>
#include <cstring>

namespace playerlink {

// QString holds UTF-16 in host order: on a little-endian host the wire form is its memory.
QByteArray toUtf16le(const QString &text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        std::memcpy(bytes.data(), text.utf16(), bytes.size());
    } else {
        for (qsizetype i = 0; i < text.size(); ++i)
            qToLittleEndian<quint16>(text.at(i).unicode(), bytes.data() + 2 * i);
    }
    return bytes;
}

QString fromUtf16le(const char *data, qint64 bytes)
{
    QString text(bytes / 2, Qt::Uninitialized);
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        std::memcpy(text.data(), data, text.size() * 2);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(data + 2 * i));
    }
    return text;
}

} // namespace playerlink
