/*
 * Checks how Tfmodule reads setting.ini from the working folder it is given, how SettingsFile
 * parses integers, and how the three connection strings are assembled from the settings. Each test
 * writes the file text into a temporary folder, constructs a Tfmodule on it and reads its public
 * fields or its connection-string methods. A missing file or a bad value leaves the default in
 * place.
 */
#include "data/connection_string.h"
#include "data/settings_file.h"
#include "data/tfmodule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A working folder holding the given setting.ini (none when `ini` is null).
struct WorkingFolder
{
    explicit WorkingFolder(const char *ini)
    {
        if (ini) {
            QFile file(dir.filePath(QStringLiteral("setting.ini")));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The QFile closes as it leaves this scope, so the text is on disk before any Tfmodule
            // reads the folder.
            file.write(ini);
        }
    }
    QString path() const { return dir.path(); }
    // QTemporaryDir removes the folder and its setting.ini when the struct is destroyed.
    QTemporaryDir dir;
};

TEST(Settings, MissingFileGivesEveryDefault)
{
    WorkingFolder folder(nullptr);
    Tfmodule module(folder.path());
    EXPECT_EQ(module.PullPath, folder.path() + QStringLiteral("/"));
    EXPECT_EQ(module.ServerLaguHost, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(module.ServerLaguBackup, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(module.ServerTransaksi, QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(module.DatabaseLagu.isEmpty());
    EXPECT_TRUE(module.DatabaseTransaksi.isEmpty());
    EXPECT_EQ(module.monitor, 0);
    EXPECT_EQ(module.iVolMas, 0);
    // The built-in account serves all three connections.
    EXPECT_EQ(module.UserDBLagu, module.UserTransaksi);
    EXPECT_EQ(module.PassDBLagu, module.PassTransaksi);
    EXPECT_FALSE(module.UserDBLagu.isEmpty());
}

TEST(Settings, ReadsEveryKeyWhateverTheCaseOfNames)
{
    // Section and key names match in any case, CR LF line ends are accepted, spaces around a value
    // are trimmed, 0x1F is read as hex 31, a negative number is kept, and a line starting with ';'
    // is skipped.
    WorkingFolder folder("[playerkaraoke]\r\n"
                         "SERVERLAGUHOST=192.168.1.20\r\n"
                         "serverlagubackup = 192.168.1.21 \r\n"
                         "DatabaseLagu=lagu\r\n"
                         "volmaster=80\r\n"
                         "VolAwal=0x1F\r\n"
                         "monitorperintah=1\r\n"
                         "IntervalPromo=-5\r\n"
                         "; a comment=ignored\r\n"
                         "[TRANSAKSI]\r\n"
                         "servertransaksi=192.168.1.30\r\n"
                         "databasetransaksi=pos\r\n");
    Tfmodule module(folder.path());
    EXPECT_EQ(module.ServerLaguHost, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(module.ServerLaguBackup, QStringLiteral("192.168.1.21"));
    EXPECT_EQ(module.DatabaseLagu, QStringLiteral("lagu"));
    EXPECT_EQ(module.iVolMas, 80);
    EXPECT_EQ(module.iVolAwal, 31);
    EXPECT_EQ(module.monitor, 1);
    EXPECT_EQ(module.intervalpromo, -5);
    EXPECT_EQ(module.ServerTransaksi, QStringLiteral("192.168.1.30"));
    EXPECT_EQ(module.DatabaseTransaksi, QStringLiteral("pos"));
}

TEST(Settings, KeysOutsideTheirSectionAreNotSeen)
{
    // ServerLaguHost before any section and in [Transaksi] is ignored, so the default stays; of
    // two DatabaseLagu keys in the right section, the first one wins.
    WorkingFolder folder("ServerLaguHost=1.1.1.1\n"
                         "[Transaksi]\nServerLaguHost=2.2.2.2\nDatabaseLagu=wrong\n"
                         "[PlayerKaraoke]\nDatabaseLagu=first\nDatabaseLagu=second\n");
    Tfmodule module(folder.path());
    EXPECT_EQ(module.ServerLaguHost, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(module.DatabaseLagu, QStringLiteral("first"));
}

TEST(Settings, IntegersThatAreNotNumbersGiveTheDefault)
{
    struct Case
    {
        const char *text;
        bool ok;
        qint32 value;
    };
    // Hex takes 0x or 0X with digits in any case and wraps to 32 bits signed, so 0xFFFFFFFF gives
    // -1, while decimal does not wrap and 2147483648 fails. A hex value over 32 bits, a sign after
    // 0x, a fraction, trailing text and empty text fail too.
    const Case cases[] = {
        {"1", true, 1},           {"2", true, 2},
        {" 42 ", true, 42},       {"-7", true, -7},
        {"0x10", true, 16},       {"0XfF", true, 255},
        {"0xFFFFFFFF", true, -1}, {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0}, {"abc", false, 0},
        {"1.5", false, 0},        {"", false, 0},
        {"0x", false, 0},         {"0x-1", false, 0},
        {"12abc", false, 0},      {"0x100000000", false, 0},
    };
    for (const Case &c : cases) {
        qint32 value = 99;
        EXPECT_EQ(SettingsFile::parseInteger(QString::fromLatin1(c.text), &value), c.ok) << c.text;
        // On failure the output is left untouched, which is how a bad value keeps a field at its
        // default, as the MonitorPerintah=yes case shows.
        EXPECT_EQ(value, c.ok ? c.value : 99) << c.text;
    }

    WorkingFolder folder("[PlayerKaraoke]\nMonitorPerintah=yes\n");
    EXPECT_EQ(Tfmodule(folder.path()).monitor, 0);
}

TEST(Settings, LongValuesAreCutAndOtherTextStandsAsWritten)
{
    const QByteArray longName(3000, 'x');
    // 3000 characters exceed MaxValueLength, so the value is cut to that length; the second value
    // keeps its ';', '=' and inner space, and its UTF-8 bytes are decoded.
    WorkingFolder folder(QByteArray("[PlayerKaraoke]\nDatabaseLagu=" + longName +
                                    "\nServerLaguHost=host;with=odd chars \xE6\xAD\x8C\n")
                             .constData());
    Tfmodule module(folder.path());
    EXPECT_EQ(module.DatabaseLagu.size(), SettingsFile::MaxValueLength);
    EXPECT_EQ(module.ServerLaguHost, QStringLiteral("host;with=odd chars \u6B4C"));
}

TEST(Settings, PullPathIsTheGivenWorkingFolderWithOneSlash)
{
    WorkingFolder folder(nullptr);
    // A trailing slash or a trailing /./ is normalised, so PullPath ends in exactly one slash.
    EXPECT_EQ(Tfmodule(folder.path() + QStringLiteral("/")).PullPath, folder.path() + QStringLiteral("/"));
    EXPECT_EQ(Tfmodule(folder.path() + QStringLiteral("/./")).PullPath, folder.path() + QStringLiteral("/"));
}

TEST(ConnectionStrings, AreBuiltExactlyFromTheirPieces)
{
    WorkingFolder folder("[PlayerKaraoke]\nServerLaguHost=10.1.1.5\nDatabaseLagu=dblagu\n"
                         "[Transaksi]\nServerTransaksi=10.1.1.9:3307\nDatabaseTransaksi=dbtrans\n");
    Tfmodule module(folder.path());
    module.PassDBLagu = module.PassTransaksi = QStringLiteral("pw");
    module.UserDBLagu = QStringLiteral("lagu");
    module.UserTransaksi = QStringLiteral("kasir");
    // The authentification string reuses the songs server and account with its own fixed database
    // name; the transactions server keeps its :3307 port inside Server=.
    EXPECT_EQ(module.songsConnectionString(),
              QStringLiteral("Driver={MySQL ODBC 5.1 Driver};Server=10.1.1.5;"
                             "Database=dblagu;User=lagu;Password=pw;Option=3;"));
    EXPECT_EQ(module.authentificationConnectionString(),
              QStringLiteral("Driver={MySQL ODBC 5.1 Driver};Server=10.1.1.5;Database=authentification;"
                             "User=lagu;Password=pw;Option=3;"));
    EXPECT_EQ(module.transactionsConnectionString(),
              QStringLiteral("Driver={MySQL ODBC 5.1 Driver};Server=10.1.1.9:3307;Database=dbtrans;"
                             "User=kasir;Password=pw;Option=3;"));
}

// A venue's own account serves all three connections; without one, or with an empty
// user, the built-in account stays. A password with ";" stays one value.
TEST(Settings, AVenuesOwnAccountReplacesTheBuiltInOne)
{
    struct Case
    {
        const char *ini;
        QString user;
        QString password;
    };
    // Only User and Password in a [Database] section, matched in any case, replace the account; an
    // empty User keeps the built-in pair and ignores the password given with it.
    const Case cases[] = {
        {"[Database]\nUser=tablet_vip\nPassword=s3cret;x\n", "tablet_vip", "s3cret;x"},
        {"[database]\nuser=tablet\n", "tablet", ""},
        {"[Database]\nUser=\nPassword=ignored\n", Tfmodule::BuiltInUser, Tfmodule::BuiltInPassword},
        {"[PlayerKaraoke]\nUser=elsewhere\n", Tfmodule::BuiltInUser, Tfmodule::BuiltInPassword},
    };
    for (const Case &c : cases) {
        WorkingFolder folder(c.ini);
        Tfmodule module(folder.path());
        for (const QString &text : {module.songsConnectionString(), module.authentificationConnectionString(),
                                    module.transactionsConnectionString()}) {
            // Parsing each string back checks that a password with ';' stays one value and leaves
            // Option=3 after it intact.
            const ConnectionString parsed = ConnectionString::parse(text);
            EXPECT_EQ(parsed.user, c.user) << c.ini;
            EXPECT_EQ(parsed.password, c.password) << c.ini;
            EXPECT_EQ(parsed.option, 3) << c.ini;
        }
    }
}

TEST(ConnectionStrings, EmptyDatabaseNameLeavesNothingBetweenThePieces)
{
    WorkingFolder folder(nullptr);
    Tfmodule module(folder.path());
    EXPECT_TRUE(module.songsConnectionString().contains(QStringLiteral(";Database=;User=")));
    EXPECT_TRUE(module.transactionsConnectionString().contains(QStringLiteral(";Database=;User=")));
}

} // namespace
