#pragma once

#include <QString>
#include <QStringList>

// One answer text of the player cut into its "#"-separated fields, and field 1 cut
// again at ";" (the details some codes carry). A value of its own per answer, so that
// an answer applied across a wait keeps its fields whatever else is answered meanwhile.
//
// Reading a field or detail that is not there fails with "List index out of bounds (N)",
// and reading a number that is not one with "'x' is not a valid integer value": the
// answer's effects up to that read have then happened, as they always did.
class PlayerAnswer
{
public:
    // "" for an empty answer.
    QString code() const { return m_fields.front(); }
    QString field(int index) const;
    int fieldNumber(int index) const;
    // A piece of field 1; without field 1 it fails at that field.
    QString detail(int index) const;
    int detailNumber(int index) const;

    const QStringList &fields() const { return m_fields; }

private:
    friend PlayerAnswer parsePlayerAnswer(const QString &text);

    QStringList m_fields{QString()};
    QStringList m_details;
};

// Pure: the same text always gives the same value; never fails.
PlayerAnswer parsePlayerAnswer(const QString &text);

// A field the answer table reads as a number, in base 10.
int answerNumber(const QString &text);
