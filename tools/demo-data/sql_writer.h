#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// A text value as an SQL string literal for a session with NO_BACKSLASH_ESCAPES (the
// output sets it): quotes doubled, nothing else escaped.
std::string quoted(std::string_view text);

// The values of one row, comma separated, in the order they are added.
class Row
{
public:
    Row &number(long long value);
    Row &text(std::string_view value);
    Row &null();
    const std::string &str() const { return m_values; }

private:
    void separate();
    std::string m_values;
};

// Multi-row INSERT statements ("head VALUES (...),(...);"), a bounded number of rows
// each, so that a large catalogue loads quickly without huge statements.
class InsertWriter
{
public:
    InsertWriter(std::ostream &out, std::string head, std::size_t rowsPerStatement = 1000);
    ~InsertWriter();
    InsertWriter(const InsertWriter &) = delete;
    InsertWriter &operator=(const InsertWriter &) = delete;

    void add(const Row &row);
    void finish();

private:
    std::ostream &m_out;
    std::string m_head;
    std::size_t m_rowsPerStatement;
    std::size_t m_rowsInStatement = 0;
};
