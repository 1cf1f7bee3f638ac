#pragma once

#include <QString>

// What the QMYSQL driver needs from a connection string of the form
// "Driver={…};Server=host[:port];Database=db;User=u;Password=p;Option=3;".
// The string is the one source of these values; the driver name is not used.
struct ConnectionString
{
    QString host;
    int port = 3306;
    QString database;
    QString user;
    QString password;
    int option = 0;

    // Keys match without regard to case; a value runs to the next ";", or is wrapped
    // in braces ("{a;b}", "}}" for "}") when it holds a ";".
    static ConnectionString parse(const QString &text);
    // A value as it must stand in the text: in braces when it holds a ";" or starts with
    // "{" (a venue's password may), as it is otherwise.
    static QString quoted(const QString &value);

    // Option flag 2: report matched rows, not changed rows.
    bool foundRows() const { return (option & 2) != 0; }
};
