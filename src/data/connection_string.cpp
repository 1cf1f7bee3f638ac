/*
 * Turns a connection string into host, port, database, user, password and option, and writes a
 * value back in the form the parser reads. pairsOf splits the text into trimmed, lower-cased keys
 * with untrimmed values, honouring braces and "}}"; parse then maps the known keys onto the struct
 * and ignores every other key, so a later duplicate key overwrites an earlier one. quoted produces
 * the braced form that pairsOf undoes.
 */
#include "connection_string.h"

#include <QList>
#include <utility>

namespace {

// The key=value pairs of the text, in order. A value in braces may hold ";" and "=";
// "}}" inside it stands for one "}".
QList<std::pair<QString, QString>> pairsOf(const QString &text)
{
    QList<std::pair<QString, QString>> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        // A part whose "=" is missing or lies past the next ";" is skipped up to that ";", so
        // "Driver;User=u" still gives User; with no ";" left, the rest of the text ends the parse.
        if (eq < 0 || (semicolon >= 0 && semicolon < eq)) {
            // A part without "=" names nothing.
            if (semicolon < 0)
                break;
            i = semicolon + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        QString value;
        i = eq + 1;
        // Trace of "Pwd={a}}b;c}x;": "}}" adds one "}", the lone "}" ends the value as "a}b;c",
        // and the "x" up to the next ";" is dropped. A brace that never closes lets the value run
        // to the end of the text.
        if (i < n && text.at(i) == QLatin1Char('{')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('}')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text.at(i++);
            }
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            // Plain values keep their blanks, so "User= u ;" gives " u ".
            value = text.mid(i, (end < 0 ? n : end) - i);
            i = end < 0 ? n : end + 1;
        }
        pairs.append({key, value});
    }
    return pairs;
}

} // namespace

QString ConnectionString::quoted(const QString &value)
{
    // Example: "a;b" becomes "{a;b}", "{x}" becomes "{{x}}}", which parses back to "{x}"; "a}b"
    // stays as it is.
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('{')))
        return value;
    QString out = value;
    out.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + out + QLatin1Char('}');
}

ConnectionString ConnectionString::parse(const QString &text)
{
    ConnectionString out;
    for (const auto &[key, value] : pairsOf(text)) {
        if (key == QLatin1String("server")) {
            // "host:port" names a server on another port than the default.
            const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
            bool ok = false;
            // Only the last colon counts, and one at position 0 is ignored: "db:3307" gives host
            // "db" and port 3307, while "db:abc", "db:0" or "db:70000" keep the whole value as
            // host and the default port 3306.
            const int port = colon > 0 ? value.mid(colon + 1).toInt(&ok) : 0;
            if (ok && port > 0 && port < 65536) {
                out.host = value.left(colon);
                out.port = port;
            } else {
                out.host = value;
            }
        } else if (key == QLatin1String("database")) {
            out.database = value;
        } else if (key == QLatin1String("user") || key == QLatin1String("uid")) {
            out.user = value;
        } else if (key == QLatin1String("password") || key == QLatin1String("pwd")) {
            out.password = value;
        } else if (key == QLatin1String("option")) {
            // A non-numeric option reads as 0, which leaves foundRows off.
            out.option = value.toInt();
        }
    }
    return out;
}
