#pragma once

#include <QString>
#include <QStringView>

// A code of `length` characters, each drawn uniformly from `alphabet`, with the generator
// seeded afresh from the clock for every code.
QString randomCode(int length, QStringView alphabet);
