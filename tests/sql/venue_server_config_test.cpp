// sql/venue-server.cnf, the example configuration of a venue's server: the MariaDB server
// of this machine accepts every setting in it (a misspelt one would stop a venue's server
// from starting) and takes the values the file explains.
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(VenueServerConfig, TheServerAcceptsEverySettingWithItsValue)
{
    QProcess server;
    server.start(QStringLiteral("mariadbd"),
                 {QStringLiteral("--defaults-file=" ROOMDECK_SOURCE_DIR "/sql/venue-server.cnf"),
                  QStringLiteral("--help"), QStringLiteral("--verbose")});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(server.waitForFinished(60000));
    const QString printed = QString::fromUtf8(server.readAllStandardOutput());
    const QString errors = QString::fromUtf8(server.readAllStandardError());
    EXPECT_EQ(server.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("unknown variable"))) << errors.toStdString();

    const struct
    {
        const char *variable;
        const char *value;
    } expected[] = {
        {"max-connections", "2500"},
        {"thread-handling", "one-thread-per-connection"},
        {"back-log", "1000"},
        {"thread-cache-size", "256"},
        {"max-connect-errors", "100000"},
        {"table-open-cache", "4000"},
        {"innodb-buffer-pool-size", "1073741824"},
        {"innodb-flush-log-at-trx-commit", "1"},
        {"character-set-server", "utf8mb4"},
        {"collation-server", "utf8mb4_unicode_ci"},
        {"skip-name-resolve", "TRUE"},
    };
    for (const auto &setting : expected) {
        // The variables' table: the name, blanks, the value.
        const QRegularExpression line(QStringLiteral("^%1\\s+%2$")
                                          .arg(QRegularExpression::escape(QLatin1String(setting.variable)),
                                               QRegularExpression::escape(QLatin1String(setting.value))),
                                      QRegularExpression::MultilineOption);
        EXPECT_TRUE(line.match(printed).hasMatch()) << setting.variable << " " << setting.value;
    }
}

} // namespace
