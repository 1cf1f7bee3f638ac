/*
 * Shortens titles and artists and wraps them in the markup the list widgets render.
 */
#include "list_markup.h"

#include <QList>

namespace listmarkup {

QString CutWithEllipsis(const QString &text, int n)
{
    // A text of at most n UTF-16 units has at most n characters, so it needs no conversion.
    if (text.size() <= n)
        return text;
    // Counted in characters, not UTF-16 units, so a cut never splits a surrogate pair.
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= n)
        return text;
    if (n <= 0)
        return {};
    // For example, "abcdef" with n = 4 becomes "abc" followed by the ellipsis.
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), n - 1) +
           QChar(0x2026);
}

QString songEntry(const QString &judul, const QString &artis)
{
    return QStringLiteral("<html>") + CutWithEllipsis(judul, 30) + QStringLiteral("<IND x=\"350\">") +
           CutWithEllipsis(artis, 30) + QStringLiteral("</html>");
}

QString playlistEntry(const QString &judul, const QString &artis)
{
    return QStringLiteral("<html>") + CutWithEllipsis(judul, 15) + QStringLiteral(" - ") +
           CutWithEllipsis(artis, 15) + QStringLiteral("</html>");
}

} // namespace listmarkup
