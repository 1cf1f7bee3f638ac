#pragma once

#include <QHash>
#include <QString>

// A read-only reader of an ini-style settings file with the semantics the tablet's
// settings have always had: section and key names match without regard to case, a
// missing file, section or key gives the caller's default, and the first occurrence
// of a section or key wins.
class SettingsFile
{
public:
    static constexpr int MaxValueLength = 2047;

    explicit SettingsFile(const QString &path);

    // The value as it stands (surrounding blanks removed), cut to MaxValueLength.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;

    // A 32-bit integer in decimal or "0x" hexadecimal; anything else gives the default.
    qint32 readInteger(const QString &section, const QString &key, qint32 defaultValue) const;

    static bool parseInteger(const QString &text, qint32 *value);

private:
    // Lower-cased "section\nkey" -> value.
    QHash<QString, QString> m_values;
};
