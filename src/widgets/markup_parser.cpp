/*
 * Parses list markup into runs of text, each with a column x, a line number and an italic flag.
 * parse scans for tags, and classify recognises html, br, i, /i and ind. Builder gathers text
 * until a recognised tag flushes it into a new or merged run; unrecognised tags are kept as
 * literal text. plainText turns runs back into text separated by newlines and tabs.
 */
#include "widgets/markup_parser.h"

#include <QRegularExpression>

namespace Markup {

namespace {

enum class TagKind { Unknown, Ignored, LineBreak, ItalicOn, ItalicOff, Indent };

struct Tag
{
    TagKind kind = TagKind::Unknown;
    int x = 0;
};

int indentValue(QStringView inner)
{
    // Matches x= with a double-quoted, single-quoted or bare value, ignoring case; <ind x='120'>
    // gives 120.
    static const QRegularExpression xAttribute(
        QStringLiteral(R"re(\bx\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"']*)))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = xAttribute.match(inner.toString());
    if (!m.hasMatch())
        return 0;
    // Group 1 is the default; a later alternative that matched takes over. An empty, non-numeric
    // or negative value gives 0.
    QStringView value = m.capturedView(1);
    if (m.capturedStart(2) >= 0)
        value = m.capturedView(2);
    else if (m.capturedStart(3) >= 0)
        value = m.capturedView(3);
    bool ok = false;
    const int x = value.trimmed().toInt(&ok);
    return ok && x >= 0 ? x : 0;
}

Tag classify(QStringView inner)
{
    const QStringView name = inner.trimmed();
    auto is = [&](const char *word) { return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    if (is("html") || is("/html"))
        return {TagKind::Ignored};
    if (is("br") || is("br/") || is("br /"))
        return {TagKind::LineBreak};
    if (is("i"))
        return {TagKind::ItalicOn};
    if (is("/i"))
        return {TagKind::ItalicOff};
    // "ind" must be followed by whitespace or the end, so a tag named "index" is not an indent.
    static const QRegularExpression indent(QStringLiteral(R"re(^ind(\s|$))re"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (indent.match(name.toString()).hasMatch())
        return {TagKind::Indent, indentValue(name)};
    return {};
}

class Builder
{
public:
    void appendText(QStringView text) { m_pending += text; }

    void apply(const Tag &tag)
    {
        // Every recognised tag flushes the pending text first, so text before the tag keeps the
        // old line, column and style.
        flush();
        switch (tag.kind) {
        case TagKind::LineBreak:
            ++m_line;
            m_x = 0;
            m_newColumn = true;
            break;
        case TagKind::ItalicOn:
            m_italic = true;
            break;
        case TagKind::ItalicOff:
            m_italic = false;
            break;
        case TagKind::Indent:
            m_x = tag.x;
            // An indent forces a new run even when x does not change.
            m_newColumn = true;
            break;
        case TagKind::Ignored:
        case TagKind::Unknown:
            break;
        }
    }

    QList<MarkupRun> finish()
    {
        flush();
        return std::move(m_runs);
    }

private:
    void flush()
    {
        if (m_pending.isEmpty())
            return;
        // A tag that changes nothing ("<html>" in the middle) does not split the text.
        if (!m_newColumn && !m_runs.isEmpty() && m_runs.last().italic == m_italic &&
            m_runs.last().line == m_line && m_runs.last().x == m_x) {
            m_runs.last().text += m_pending;
        } else {
            m_runs.append({m_pending, m_x, m_line, m_italic});
        }
        m_pending.clear();
        // Only text clears the flag, so consecutive tags with no text between them keep it set.
        m_newColumn = false;
    }

    QList<MarkupRun> m_runs;
    QString m_pending;
    int m_x = 0;
    int m_line = 0;
    bool m_italic = false;
    bool m_newColumn = false;
};

} // namespace

QList<MarkupRun> parse(QStringView markup)
{
    Builder builder;
    qsizetype pos = 0;
    while (pos < markup.size()) {
        const qsizetype open = markup.indexOf(u'<', pos);
        if (open < 0) {
            builder.appendText(markup.mid(pos));
            break;
        }
        builder.appendText(markup.mid(pos, open - pos));
        const qsizetype close = markup.indexOf(u'>', open + 1);
        // A "<" inside a tag ("<b<br>") starts the real tag; the first "<" is plain text.
        const qsizetype nextOpen = markup.indexOf(u'<', open + 1);
        // With no closing ">", or another "<" before it, this "<" is kept as text and scanning
        // resumes just after it.
        if (close < 0 || (nextOpen >= 0 && nextOpen < close)) {
            builder.appendText(markup.mid(open, 1));
            pos = open + 1;
            continue;
        }
        const Tag tag = classify(markup.mid(open + 1, close - open - 1));
        // An unknown tag such as "<b>" stays in the text exactly as written.
        if (tag.kind == TagKind::Unknown) {
            builder.appendText(markup.mid(open, close - open + 1));
        } else {
            builder.apply(tag);
        }
        pos = close + 1;
    }
    return builder.finish();
}

int lineCount(const QList<MarkupRun> &runs)
{
    // The result is at least 1, even with no runs.
    int lines = 1;
    for (const MarkupRun &run : runs)
        lines = qMax(lines, run.line + 1);
    return lines;
}

QString plainText(const QList<MarkupRun> &runs)
{
    QString out;
    int line = 0;
    int x = 0;
    bool lineHasText = false;
    for (const MarkupRun &run : runs) {
        if (run.line != line) {
            out += QString(run.line - line, u'\n');
            line = run.line;
            lineHasText = false;
        } else if (run.x != x && lineHasText) {
            out += u'\t';
        }
        x = run.x;
        out += run.text;
        lineHasText = true;
    }
    return out;
}

QString plainText(QStringView markup)
{
    return plainText(parse(markup));
}

} // namespace Markup
