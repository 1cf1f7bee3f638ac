/*
 * Keeps named values as length-prefixed records appended to one byte buffer and reads them back by
 * name. Each typed writer turns its value into little-endian bytes and passes them to append.
 * append writes the header and value and indexes the name at its value-length field. Every reader
 * goes through find, which tries the index first and otherwise resumes a bounds-checked scan with
 * readHeader from m_resume, indexing the names it passes. clear and setStorage reset the index and
 * the scan point, so a new buffer is scanned from its start.
 */
#include "stream_storage.h"

#include "log/failure.h"
#include "utf16le.h"

#include <QtEndian>
#include <cmath>

namespace playerlink {
namespace {

// Widths of the two length fields in a record header: int32 for the name's byte count, int64 for
// the value's.
constexpr int kNameLengthSize = 4;
constexpr int kValueLengthSize = 8;

// One record header as it lies at pos; false when it does not fit in the buffer.
struct Header
{
    QString name;
    qsizetype lengthField = 0; // offset of L
    qsizetype value = 0;       // offset of the value bytes
    qint64 length = 0;
    qsizetype end = 0;
};

// Checks each part against the bytes left before reading it: first the name length, then the name
// together with the 8-byte value length, then the value. Example: in a 30-byte buffer at pos 0
// with nameBytes 6, L sits at 10 and the value at 18, and any L above 12 is rejected.
bool readHeader(const QByteArray &buf, qsizetype pos, Header &h)
{
    const qsizetype size = buf.size();
    if (size - pos < kNameLengthSize)
        return false;
    const qint32 nameBytes = qFromLittleEndian<qint32>(buf.constData() + pos);
    if (nameBytes < 0 || nameBytes > size - pos - kNameLengthSize - kValueLengthSize)
        return false;
    h.name = fromUtf16le(buf.constData() + pos + kNameLengthSize, nameBytes);
    h.lengthField = pos + kNameLengthSize + nameBytes;
    h.value = h.lengthField + kValueLengthSize;
    h.length = qFromLittleEndian<qint64>(buf.constData() + h.lengthField);
    if (h.length < 0 || h.length > size - h.value)
        return false;
    h.end = h.value + h.length;
    return true;
}

// Day zero of the DateTime encoding; whole days and fractions count from its midnight.
const QDate kDayZero(1899, 12, 30);
constexpr double kMsecsPerDay = 86400000.0;

} // namespace

// Unless duplicates are ignored, find scans the rest of the buffer first, so a name already
// present anywhere throws before any byte is written.
void TStreamStorage::append(const QString &name, const QByteArray &value)
{
    Record existing;
    if (!m_ignoreDuplicates && find(name, existing))
        throw roomdeck::Failure(QStringLiteral("Value with name \"%1\" already exists").arg(name));

    const QByteArray nameBytes = toUtf16le(name);
    char length[8];
    qToLittleEndian<qint32>(static_cast<qint32>(nameBytes.size()), length);
    m_storage.append(length, kNameLengthSize);
    m_storage.append(nameBytes);
    // The offset stored is the one just after the name, where L is about to go; find reads L there
    // and finds the value 8 bytes on.
    if (!m_index.contains(name))
        m_index.insert(name, m_storage.size());
    qToLittleEndian<qint64>(value.size(), length);
    m_storage.append(length, kValueLengthSize);
    m_storage.append(value);
    // The new record's name is already indexed, so the scan point moves past it rather than
    // reading it again.
    m_resume = m_storage.size();
}

void TStreamStorage::appendFixed(const QString &name, const void *value, int size)
{
    if (!name.isEmpty())
        append(name, QByteArray(static_cast<const char *>(value), size));
}

bool TStreamStorage::find(const QString &name, Record &record) const
{
    if (const auto it = m_index.constFind(name); it != m_index.cend()) {
        record.value = *it + kValueLengthSize;
        record.length = qFromLittleEndian<qint64>(m_storage.constData() + *it);
        return true;
    }
    Header h;
    // Records of other names passed on the way are indexed too, so a later lookup of them needs no
    // scan.
    while (m_resume < m_storage.size()) {
        if (!readHeader(m_storage, m_resume, h)) {
            // A damaged tail ends the buffer for every later read.
            m_resume = m_storage.size();
            return false;
        }
        // The first record of a name is the one that counts, as for writes.
        if (!m_index.contains(h.name))
            m_index.insert(h.name, h.lengthField);
        m_resume = h.end;
        if (h.name == name) {
            record.value = h.value;
            record.length = h.length;
            return true;
        }
    }
    return false;
}

const char *TStreamStorage::fixed(const QString &name, int width) const
{
    // A record too short for the kind reads as missing; a longer one gives its first bytes.
    Record r;
    if (!find(name, r) || r.length < width)
        return nullptr;
    return m_storage.constData() + r.value;
}

void TStreamStorage::writeInteger(const QString &name, qint32 value)
{
    const qint32 le = qToLittleEndian(value);
    appendFixed(name, &le, sizeof le);
}

void TStreamStorage::writeCardinal(const QString &name, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    appendFixed(name, &le, sizeof le);
}

void TStreamStorage::writeBoolean(const QString &name, bool value)
{
    const char byte = value ? 1 : 0;
    appendFixed(name, &byte, 1);
}

void TStreamStorage::writeReal(const QString &name, double value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    appendFixed(name, bytes, sizeof bytes);
}

void TStreamStorage::writeDateTime(const QString &name, const QDateTime &value)
{
    writeReal(name, toDays(value));
}

// An empty string is not stored at all; reading it back finds no record and gives an empty string
// just the same.
void TStreamStorage::writeUnicodeString(const QString &name, const QString &value)
{
    if (!name.isEmpty() && !value.isEmpty())
        append(name, toUtf16le(value));
}

void TStreamStorage::writeUTF8String(const QString &name, const QString &value)
{
    if (!name.isEmpty() && !value.isEmpty())
        append(name, value.toUtf8());
}

void TStreamStorage::writeStream(const QString &name, const QByteArray &value)
{
    if (!name.isEmpty() && !value.isEmpty())
        append(name, value);
}

qint32 TStreamStorage::readInteger(const QString &name) const
{
    const char *value = fixed(name, 4);
    return value != nullptr ? qFromLittleEndian<qint32>(value) : 0;
}

quint32 TStreamStorage::readCardinal(const QString &name) const
{
    const char *value = fixed(name, 4);
    return value != nullptr ? qFromLittleEndian<quint32>(value) : 0;
}

bool TStreamStorage::readBoolean(const QString &name) const
{
    const char *value = fixed(name, 1);
    return value != nullptr && *value != 0;
}

double TStreamStorage::readReal(const QString &name) const
{
    const char *value = fixed(name, 8);
    return value != nullptr ? qFromLittleEndian<double>(value) : 0.0;
}

QDateTime TStreamStorage::readDateTime(const QString &name) const
{
    const char *value = fixed(name, 8);
    return value != nullptr ? fromDays(qFromLittleEndian<double>(value)) : QDateTime();
}

QString TStreamStorage::readUnicodeString(const QString &name) const
{
    Record r;
    return find(name, r) ? fromUtf16le(m_storage.constData() + r.value, r.length) : QString();
}

QString TStreamStorage::readUTF8String(const QString &name) const
{
    Record r;
    return find(name, r) ? QString::fromUtf8(m_storage.constData() + r.value, r.length) : QString();
}

QByteArray TStreamStorage::readStream(const QString &name) const
{
    Record r;
    return find(name, r) ? m_storage.mid(r.value, r.length) : QByteArray();
}

bool TStreamStorage::exists(const QString &name) const
{
    Record r;
    return find(name, r);
}

QStringList TStreamStorage::names() const
{
    QStringList out;
    Header h;
    // Walks from offset 0 on its own, without the index or the scan point, and stops at the first
    // record that does not fit.
    for (qsizetype pos = 0; pos < m_storage.size() && readHeader(m_storage, pos, h); pos = h.end)
        out << h.name;
    return out;
}

void TStreamStorage::clear()
{
    m_storage.clear();
    m_index.clear();
    // Rewinding the scan point matters: a stale offset would skip the start of the next buffer.
    m_resume = 0;
}

void TStreamStorage::assign(const TStreamStorage &other)
{
    // Only the bytes are taken; the index is rebuilt by later reads.
    setStorage(other.m_storage);
}

void TStreamStorage::setStorage(const QByteArray &bytes)
{
    clear();
    m_storage = bytes;
}

double TStreamStorage::toDays(const QDateTime &value)
{
    // The days count runs negative before day zero while the fraction stays the time
    // of day: -1.25 is 1899-12-29 06:00.
    const qint64 days = kDayZero.daysTo(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / kMsecsPerDay;
    // Example: 1900-01-01 12:00 is 2 days after day zero plus 0.5, giving 2.5.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

QDateTime TStreamStorage::fromDays(double days)
{
    // Non-finite values, and those beyond three million days either way, give an invalid
    // QDateTime, as a missing value does.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return {};
    const double whole = std::trunc(days);
    // The fraction's magnitude is the time of day on either side of day zero: -1.25 has whole -1
    // and 21600000 ms, so 1899-12-29 06:00.
    auto msecs = std::llround(std::fabs(days - whole) * kMsecsPerDay);
    QDate date = kDayZero.addDays(static_cast<qint64>(whole));
    // A fraction within half a millisecond of 1, such as 2.9999999999, rounds to 86400000 ms and
    // becomes midnight of the following day.
    if (msecs >= static_cast<qint64>(kMsecsPerDay)) { // rounded up to the next midnight
        msecs = 0;
        date = date.addDays(1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

} // namespace playerlink
