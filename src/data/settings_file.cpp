/*
 * Parses an ini-style file once, in the constructor, into a hash keyed by section and key; the
 * read methods only look entries up there. A file that cannot be opened leaves the hash empty, so
 * every read returns its default.
 */
#include "settings_file.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Trimmed and lower-cased, so "[Player]" with "Vol " matches "player" with "vol".
QString entryKey(const QString &section, const QString &key)
{
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}

} // namespace

SettingsFile::SettingsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    // A UTF-8 byte order mark would otherwise stay in front of the first line's "[" and hide the
    // section.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);

    QString section;
    bool inSection = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // "[Transaksi]" gives "Transaksi"; without a "]" the rest of the line is taken.
            section = line.mid(1, close < 0 ? -1 : close - 1);
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Keys before any section header, and lines with no "=" or starting with it, are skipped.
        if (!inSection || eq <= 0)
            continue;
        const QString id = entryKey(section, line.left(eq));
        // A repeated key keeps its first value.
        if (!m_values.contains(id))
            m_values.insert(id, line.mid(eq + 1).trimmed());
    }
}

QString SettingsFile::readString(const QString &section, const QString &key,
                                 const QString &defaultValue) const
{
    const auto found = m_values.constFind(entryKey(section, key));
    if (found == m_values.constEnd())
        return defaultValue;
    return found->left(MaxValueLength);
}

qint32 SettingsFile::readInteger(const QString &section, const QString &key, qint32 defaultValue) const
{
    qint32 value = 0;
    const auto found = m_values.constFind(entryKey(section, key));
    if (found == m_values.constEnd() || !parseInteger(*found, &value))
        return defaultValue;
    return value;
}

bool SettingsFile::parseInteger(const QString &text, qint32 *value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong parsed = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        // Signs and blanks are not hexadecimal digits.
        if (digits.isEmpty() || digits.front() == QLatin1Char('+') || digits.front() == QLatin1Char('-'))
            return false;
        // toLongLong fails on any non-hexadecimal character, so "0x1G" gives the default.
        parsed = digits.toLongLong(&ok, 16);
        // Hexadecimal spells the 32 bits, so 0xFFFFFFFF is -1.
        if (ok && parsed > 0xFFFFFFFFLL)
            ok = false;
        // "0x80000000" parses as 2147483648 and becomes -2147483648.
        if (ok)
            parsed = static_cast<qint32>(static_cast<quint32>(parsed));
    } else {
        parsed = t.toLongLong(&ok, 10);
        // Decimal text must already fit in 32 bits; "2147483648" is refused.
        if (ok && (parsed < INT32_MIN || parsed > INT32_MAX))
            ok = false;
    }
    if (ok)
        *value = static_cast<qint32>(parsed);
    return ok;
}
