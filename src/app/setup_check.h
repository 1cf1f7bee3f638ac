#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class QTextStream;
class Tfmodule;
struct st_mysql;

// `roomdeck --check`: what a technician needs to know before a tablet goes into a room.
// Reads the settings as the program does, prints what it found, then checks each of
// the three database connections step by step (the server can be reached, the login is
// accepted, the database is there, every procedure the tablet calls is there) and the
// skin (found, loads without QML errors). Every finding is one plain line.
class SetupCheck
{
public:
    static constexpr int ConnectSeconds = 5;
    // Connections one paired tablet holds at once at most: its songs, authentification
    // and transactions channels and its query worker's songs and transactions ones.
    static constexpr int ConnectionsPerTablet = 5;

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
    // How many tablets the server's connection limit leaves room for.
    void reportConnectionLimit(st_mysql *mysql, const QString &server);

    void pass(const QString &what);
    void fail(const QString &what);
    void note(const QString &what);

    QTextStream &m_out;
    int m_failures = 0;
    QSet<QString> m_serversSeen;
};
