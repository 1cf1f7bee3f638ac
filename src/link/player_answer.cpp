/*
 * Cuts a player answer at "#" and field 1 again at ";". Any read outside the list, or of a field
 * that is not a number, throws roomdeck::Failure. Parsing itself never throws: failures come only
 * from the later reads.
 */
#include "player_answer.h"

#include "log/failure.h"
#include "parse_delimited.h"

namespace {

QString pieceAt(const QStringList &list, int index)
{
    // Negative indexes fail the same way as indexes past the end.
    if (index < 0 || index >= list.size())
        throw roomdeck::Failure(QStringLiteral("List index out of bounds (%1)").arg(index));
    return list.at(index);
}

} // namespace

int answerNumber(const QString &text)
{
    bool ok = false;
    // Text such as "", "12a" or a value beyond int range leaves ok false.
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw roomdeck::Failure(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

PlayerAnswer parsePlayerAnswer(const QString &text)
{
    PlayerAnswer answer;
    ParseDelimited(answer.m_fields, text, QStringLiteral("#"));
    // An answer with only a code keeps its details empty.
    if (answer.m_fields.size() > 1)
        ParseDelimited(answer.m_details, answer.m_fields.at(1), QStringLiteral(";"));
    return answer;
}

QString PlayerAnswer::field(int index) const
{
    return pieceAt(m_fields, index);
}

int PlayerAnswer::fieldNumber(int index) const
{
    return answerNumber(field(index));
}

QString PlayerAnswer::detail(int index) const
{
    (void)field(1); // without field 1 the answer fails at that field
    return pieceAt(m_details, index);
}

int PlayerAnswer::detailNumber(int index) const
{
    return answerNumber(detail(index));
}
