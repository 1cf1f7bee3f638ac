#include "tfmodule.h"

#include "settings_file.h"

#include <QDir>

const QString Tfmodule::BuiltInUser = QStringLiteral("roomdeck");
const QString Tfmodule::BuiltInPassword = QStringLiteral("karaoke-tablet");

namespace {

const QString driverPrefix = QStringLiteral("Driver={MySQL ODBC 5.1 Driver};Server=");

} // namespace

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
    if (!PullPath.endsWith(QLatin1Char('/')))
        PullPath += QLatin1Char('/');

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
    iVolMas = settings.readInteger(player, QStringLiteral("VolMaster"), 0);
    iVolAwal = settings.readInteger(player, QStringLiteral("VolAwal"), 0);
    monitor = settings.readInteger(player, QStringLiteral("MonitorPerintah"), 0);
    intervalpromo = settings.readInteger(player, QStringLiteral("IntervalPromo"), 0);
    ServerTransaksi =
        settings.readString(transaksi, QStringLiteral("ServerTransaksi"), QStringLiteral("10.0.0.1"));
    DatabaseTransaksi = settings.readString(transaksi, QStringLiteral("DatabaseTransaksi"), QString());
}

QString Tfmodule::songsConnectionString() const
{
    return driverPrefix + ServerLaguHost + QStringLiteral(";Database=") + DatabaseLagu +
           QStringLiteral(";User=") + UserDBLagu + QStringLiteral(";Password=") + PassDBLagu +
           QStringLiteral(";Option=3;");
}

QString Tfmodule::authentificationConnectionString() const
{
    return driverPrefix + ServerLaguHost + QStringLiteral(";Database=authentification") +
           QStringLiteral(";User=") + UserDBLagu + QStringLiteral(";Password=") + PassDBLagu +
           QStringLiteral(";Option=3;");
}

QString Tfmodule::transactionsConnectionString() const
{
    return driverPrefix + ServerTransaksi + QStringLiteral(";Database=") + DatabaseTransaksi +
           QStringLiteral(";User=") + UserTransaksi + QStringLiteral(";Password=") + PassTransaksi +
           QStringLiteral(";Option=3;");
}

void Tfmodule::releaseThreadConnections()
{
    AdoConn.releaseThisThread();
    AdoAuthen.releaseThisThread();
    ADOTransaksi.releaseThisThread();
}
