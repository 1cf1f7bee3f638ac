/*
 * Builds SQL INSERT text. quoted makes a string literal, Row collects one comma-separated list of
 * values, and InsertWriter writes rows under a shared head, grouping up to rowsPerStatement rows
 * per statement. finish, which the destructor also calls, closes any open statement with a
 * semicolon.
 */
#include "sql_writer.h"

// Only single quotes are escaped, by doubling: it's becomes 'it''s'.
std::string quoted(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (const char c : text) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

void Row::separate()
{
    if (!m_values.empty())
        m_values += ',';
}

Row &Row::number(long long value)
{
    separate();
    m_values += std::to_string(value);
    return *this;
}

Row &Row::text(std::string_view value)
{
    separate();
    m_values += quoted(value);
    return *this;
}

Row &Row::null()
{
    separate();
    m_values += "NULL";
    return *this;
}

InsertWriter::InsertWriter(std::ostream &out, std::string head, std::size_t rowsPerStatement)
    : m_out(out), m_head(std::move(head)), m_rowsPerStatement(rowsPerStatement)
{}

InsertWriter::~InsertWriter()
{
    finish();
}

void InsertWriter::add(const Row &row)
{
    // The first row of a statement writes the head and VALUES; later rows continue the same
    // statement after a comma.
    m_out << (m_rowsInStatement == 0 ? m_head + " VALUES\n(" : std::string(",\n(")) << row.str() << ')';
    if (++m_rowsInStatement == m_rowsPerStatement)
        finish();
}

// Returns early when no statement is open, so calling it again or from the destructor writes
// nothing more.
void InsertWriter::finish()
{
    if (m_rowsInStatement == 0)
        return;
    m_out << ";\n";
    m_rowsInStatement = 0;
}
