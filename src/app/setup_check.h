#pragma once

#include <QString>
#include <QStringList>

class QTextStream;
class Tfmodule;

// `roomdeck --check`: what a technician needs to know before a tablet goes into a room.
// Reads the settings as the program does, prints what it found, then checks each of
// the three database connections step by step (the server can be reached, the login is
// accepted, the database is there, every procedure the tablet calls is there) and the
// skin (found, loads without QML errors). Every finding is one plain line.
class SetupCheck
{
public:
    static constexpr int ConnectSeconds = 5;

    explicit SetupCheck(QTextStream &out);

    // True when every check passed.
    bool run(const QString &workingFolder);

private:
    struct Database
    {
        QString title;
        QString connectionString;
        const QStringList &procedures;
        // A procedure the database may lack, and what the tablet does without it.
        QString optionalProcedure = {};
        QString withoutOptional = {};
    };

    void printSettings(const Tfmodule &fmodule, bool found);
    void checkDatabase(const Database &database);
    void checkSkin(const Tfmodule &fmodule);

    void pass(const QString &what);
    void fail(const QString &what);
    void note(const QString &what);

    QTextStream &m_out;
    int m_failures = 0;
};
