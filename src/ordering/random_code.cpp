/*
 * Builds a code by drawing each character from the alphabet with a generator seeded from the
 * clock; an empty alphabet gives an empty code.
 */
#include "random_code.h"

#include <QDateTime>
#include <QRandomGenerator>

QString randomCode(int length, QStringView alphabet)
{
    QRandomGenerator generator(quint32(QDateTime::currentMSecsSinceEpoch()));
    QString code;
    for (int i = 0; i < length && !alphabet.isEmpty(); ++i)
        code += alphabet.at(generator.bounded(int(alphabet.size())));
    return code;
}
