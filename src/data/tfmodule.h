#pragma once

#include "db_connection.h"

#include <QString>

// The settings-and-connections module: the base folder, the settings read once at
// start, and the three database connections every query of the tablet runs on.
class Tfmodule
{
public:
    // The tablet's own database account; one pair for all three databases. A venue's
    // setting.ini may name another one ([Database] User=, Password=).
    static const QString BuiltInUser;
    static const QString BuiltInPassword;

    // Reads `workingFolder` + "/setting.ini". The program passes the process's
    // working folder at start.
    explicit Tfmodule(const QString &workingFolder);
    // Closes the calling thread's connections, so a later module never finds them open.
    ~Tfmodule();
    Tfmodule(const Tfmodule &) = delete;
    Tfmodule &operator=(const Tfmodule &) = delete;

    // Base folder with a trailing "/"; prefix of setting.ini and the log.
    QString PullPath;
    // The skin's folder with a trailing "/": the working folder's "tools/gambar/" when it
    // holds a skin (main.qml); else the packaged default skin, when there is one;
    // else the working folder's, where the missing skin is then reported.
    QString SkinPath;
    // "<program folder>/../share/roomdeck/tools/gambar/": where the package puts the
    // default skin, found relative to the program so that an unpacked package works too.
    static QString packagedSkinPath();

    QString ServerLaguHost;
    QString ServerLaguBackup;
    QString DatabaseLagu;
    qint32 iVolMas = 0;
    qint32 iVolAwal = 0;
    qint32 monitor = 0;
    qint32 intervalpromo = 0;
    QString ServerTransaksi;
    QString DatabaseTransaksi;

    QString UserDBLagu;
    QString PassDBLagu;
    QString UserTransaksi;
    QString PassTransaksi;

    QString songsConnectionString() const;
    QString authentificationConnectionString() const;
    QString transactionsConnectionString() const;

    DbConnection AdoConn;      // songs
    DbConnection AdoAuthen;    // authentification
    DbConnection ADOTransaksi; // transactions

    void Connected() { AdoConn.ensureOpen(); }
    void ConnectedAuthen() { AdoAuthen.ensureOpen(); }
    void ConnectedTransaksi() { ADOTransaksi.ensureOpen(); }

    // A thread that queried calls this before it ends.
    void releaseThreadConnections();

private:
    void DataModuleCreate(const QString &workingFolder);
};
