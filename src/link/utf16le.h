#pragma once

#include <QByteArray>
#include <QString>

namespace playerlink {

// Text as it travels in IDs and record names: UTF-16 little-endian code units, no
// terminator, no byte-order mark. An odd trailing byte is not a code unit and is dropped.
QByteArray toUtf16le(const QString &text);
QString fromUtf16le(const char *data, qint64 bytes);

} // namespace playerlink
