#include "connection_string.h"

#include <QStringList>

ConnectionString ConnectionString::parse(const QString &text)
{
    ConnectionString out;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1);
        if (key == QLatin1String("server")) {
            // "host:port" names a server on another port than the default.
            const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
            bool ok = false;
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
            out.option = value.toInt();
        }
    }
    return out;
}
