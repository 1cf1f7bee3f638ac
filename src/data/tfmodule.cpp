/*
 * Holds the settings read from the working folder's setting.ini and three database connections,
 * each built with a lambda that assembles its connection string from this module's fields. The
 * lambdas read the fields at the moment they are called, so they see whatever DataModuleCreate set
 * in the constructor body. The destructor, like releaseThreadConnections, releases only the
 * calling thread's connections.
 */
#include "tfmodule.h"

#include "connection_string.h"
#include "settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

const QString Tfmodule::BuiltInUser = QStringLiteral("roomdeck");
const QString Tfmodule::BuiltInPassword = QStringLiteral("karaoke-tablet");

namespace {

const QString driverPrefix = QStringLiteral("Driver={MySQL ODBC 5.1 Driver};Server=");

const QString SkinFolder = QStringLiteral("tools/gambar/");
const QString SkinEntry = QStringLiteral("main.qml");

QString findSkin(const QString &workingFolder)
{
    const QString own = workingFolder + SkinFolder;
    if (QFileInfo::exists(own + SkinEntry))
        return own;
    const QString packaged = Tfmodule::packagedSkinPath();
    if (!packaged.isEmpty() && QFileInfo::exists(packaged + SkinEntry))
        return packaged;
    // Returned even without main.qml, so the path points where the skin was expected.
    return own;
}

} // namespace

QString Tfmodule::packagedSkinPath()
{
    // applicationDirPath needs an application object; without one the empty path makes findSkin
    // skip the packaged skin.
    if (!QCoreApplication::instance())
        return {};
    // cleanPath resolves ".." and drops the trailing slash: a program in "/opt/rd/bin" gives
    // "/opt/rd/share/roomdeck" + "/" + "tools/gambar/".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/roomdeck/")) +
           QLatin1Char('/') + SkinFolder;
}

Tfmodule::Tfmodule(const QString &workingFolder)
    : AdoConn(
          QStringLiteral("AdoConn"), [this] { return songsConnectionString(); }, true),
      AdoAuthen(
          QStringLiteral("AdoAuthen"), [this] { return authentificationConnectionString(); }, false),
      ADOTransaksi(
          QStringLiteral("ADOTransaksi"), [this] { return transactionsConnectionString(); }, true)
{
    DataModuleCreate(workingFolder);
}

Tfmodule::~Tfmodule()
{
    releaseThreadConnections();
}

void Tfmodule::DataModuleCreate(const QString &workingFolder)
{
    // The working folder (not the executable's) with exactly one trailing "/".
    PullPath = QDir::cleanPath(QDir(workingFolder).absolutePath());
    // cleanPath leaves no trailing slash except for the root "/", which this check keeps from
    // doubling.
    if (!PullPath.endsWith(QLatin1Char('/')))
        PullPath += QLatin1Char('/');

    // The built-in account goes in first, so a setting.ini without [Database] User keeps it.
    UserDBLagu = BuiltInUser;
    PassDBLagu = BuiltInPassword;
    UserTransaksi = BuiltInUser;
    PassTransaksi = BuiltInPassword;

    const SettingsFile settings(PullPath + QStringLiteral("setting.ini"));
    const QString player = QStringLiteral("PlayerKaraoke");
    const QString transaksi = QStringLiteral("Transaksi");
    ServerLaguHost =
        settings.readString(player, QStringLiteral("ServerLaguHost"), QStringLiteral("10.0.0.1"));
    ServerLaguBackup =
        settings.readString(player, QStringLiteral("ServerLaguBackup"), QStringLiteral("10.0.0.1"));
    DatabaseLagu = settings.readString(player, QStringLiteral("DatabaseLagu"), QString());
    // readInteger takes decimal or "0x" hexadecimal and falls back to 0 on anything else.
    iVolMas = settings.readInteger(player, QStringLiteral("VolMaster"), 0);
    iVolAwal = settings.readInteger(player, QStringLiteral("VolAwal"), 0);
    monitor = settings.readInteger(player, QStringLiteral("MonitorPerintah"), 0);
    intervalpromo = settings.readInteger(player, QStringLiteral("IntervalPromo"), 0);
    ServerTransaksi =
        settings.readString(transaksi, QStringLiteral("ServerTransaksi"), QStringLiteral("10.0.0.1"));
    DatabaseTransaksi = settings.readString(transaksi, QStringLiteral("DatabaseTransaksi"), QString());

    // A venue may give the tablets an account of its own instead of the built-in one,
    // whose password every tablet carries.
    const QString account = QStringLiteral("Database");
    const QString user = settings.readString(account, QStringLiteral("User"), QString());
    // Only a non-empty User replaces both accounts; its Password then defaults to empty, not to
    // the built-in one.
    if (!user.isEmpty()) {
        UserDBLagu = UserTransaksi = user;
        PassDBLagu = PassTransaksi = settings.readString(account, QStringLiteral("Password"), QString());
    }

    SkinPath = findSkin(PullPath);
}

QString Tfmodule::songsConnectionString() const
{
    // Only user and password go through ConnectionString::quoted; host and database name are
    // inserted as read.
    return driverPrefix + ServerLaguHost + QStringLiteral(";Database=") + DatabaseLagu +
           QStringLiteral(";User=") + ConnectionString::quoted(UserDBLagu) + QStringLiteral(";Password=") +
           ConnectionString::quoted(PassDBLagu) + QStringLiteral(";Option=3;");
}

QString Tfmodule::authentificationConnectionString() const
{
    // Same host and account as the songs database, with the database name fixed.
    return driverPrefix + ServerLaguHost + QStringLiteral(";Database=authentification") +
           QStringLiteral(";User=") + ConnectionString::quoted(UserDBLagu) + QStringLiteral(";Password=") +
           ConnectionString::quoted(PassDBLagu) + QStringLiteral(";Option=3;");
}

QString Tfmodule::transactionsConnectionString() const
{
    return driverPrefix + ServerTransaksi + QStringLiteral(";Database=") + DatabaseTransaksi +
           QStringLiteral(";User=") + ConnectionString::quoted(UserTransaksi) + QStringLiteral(";Password=") +
           ConnectionString::quoted(PassTransaksi) + QStringLiteral(";Option=3;");
}

void Tfmodule::releaseThreadConnections()
{
    // Each call acts for the calling thread only, so every thread that queried must make it
    // itself.
    AdoConn.releaseThisThread();
    AdoAuthen.releaseThisThread();
    ADOTransaksi.releaseThisThread();
}
