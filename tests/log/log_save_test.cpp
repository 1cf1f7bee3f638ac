/*
 * Tests ActivityLog::save. It writes every in-memory line, plus a closing "Form Fplayer Destroy"
 * line, to "log/Log N.txt" under the given folder. Lines end in CRLF and are UTF-8 without a BOM,
 * and memory is emptied on success. N is the number of .txt files already in log/ plus one, moved
 * up past any name already taken. When the folder cannot be written, save returns an empty string,
 * throws nothing and keeps its lines. The helpers read and create files directly.
 */
#include "log/activity_log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using roomdeck::ActivityLog;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // Gives an empty array when the file cannot be opened, so a missing file fails the content
    // comparison instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    // A fatal assert inside this void helper leaves only the helper, not the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// PullPath as the program holds it: the working folder with a trailing "/".
QString pullPath(const QTemporaryDir &dir)
{
    return dir.path() + QLatin1Char('/');
}

} // namespace

TEST(LogSave, WritesEveryLineWithCrLfInUtf8WithoutBom)
{
    QTemporaryDir dir;
    ActivityLog log([] { return QTime(21, 7, 5); });
    log.AddLogLine("Form Create");
    log.AddLogLine("Kirim ", "Socket Error # 10061 – Ruang Ü");

    const QString path = log.save(pullPath(dir));

    EXPECT_EQ(path, dir.path() + "/log/Log 1.txt");
    // The dash is the UTF-8 bytes E2 80 93 and "Ü" is C3 9C. The content starts at "MemLog", with
    // no EF BB BF before it. save adds the last line using the same clock.
    EXPECT_EQ(readAll(path),
              QByteArray("MemLog\r\n"
                         "*21:07:05 =>Form Create\r\n"
                         "*21:07:05 =>Kirim Socket Error # 10061 \xE2\x80\x93 Ruang \xC3\x9C\r\n"
                         "*21:07:05 =>Form Fplayer Destroy\r\n"));
    // A successful save clears everything, including the header line.
    EXPECT_TRUE(log.MemLog().isEmpty());
}

TEST(LogSave, NumberIsCountOfTextFilesPlusOneAndNeverOverwrites)
{
    struct Case
    {
        const char *what;
        QStringList files; // existing files in log/, created with the content "old"
        QStringList folders;
        QString expected;
    };
    // Worked cases: Log 1 and notes.txt give 2 + 1 = 3, so 2 is never used. Log 2 and Log 3 give
    // 3, which is taken, so 4. Log 2 to 4 give 4, which is taken, so 5.
    const Case cases[] = {
        {"two earlier logs", {"Log 1.txt", "Log 2.txt"}, {}, "Log 3.txt"},
        {"any .txt counts, so a number is skipped", {"Log 1.txt", "notes.txt"}, {}, "Log 3.txt"},
        {"hidden files count", {".hidden.txt"}, {}, "Log 2.txt"},
        {"folders and other endings do not count", {"Log 1.txt", "readme.md"}, {"old.txt"}, "Log 2.txt"},
        {"a removed log makes count + 1 name an existing file", {"Log 2.txt", "Log 3.txt"}, {}, "Log 4.txt"},
        {"the next free number after a run of taken ones",
         {"Log 2.txt", "Log 3.txt", "Log 4.txt"},
         {},
         "Log 5.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QDir base(dir.path());
        ASSERT_TRUE(base.mkdir("log"));
        for (const QString &f : c.files)
            writeFile(base.filePath("log/" + f), "old");
        for (const QString &f : c.folders)
            ASSERT_TRUE(base.mkdir("log/" + f));

        ActivityLog log;
        EXPECT_EQ(log.save(pullPath(dir)), base.filePath("log/" + c.expected));

        // Every earlier file still reads "old", so no existing name was written over.
        for (const QString &f : c.files)
            EXPECT_EQ(readAll(base.filePath("log/" + f)), "old") << f.toStdString();
        EXPECT_TRUE(readAll(base.filePath("log/" + c.expected)).startsWith("MemLog\r\n"));
    }
}

TEST(LogSave, SecondSaveOfAnEmptiedLogWritesNothing)
{
    QTemporaryDir dir;
    ActivityLog log;
    // The first save creates log/ and one file. The second has nothing left in memory, so it
    // returns empty.
    ASSERT_FALSE(log.save(pullPath(dir)).isEmpty());
    EXPECT_TRUE(log.save(pullPath(dir)).isEmpty());
    // Exactly one file shows the empty second save created none.
    EXPECT_EQ(QDir(dir.path() + "/log").entryList(QDir::Files).size(), 1);
}

TEST(LogSave, UnwritableFolderLosesNoLinesAndThrowsNothing)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *what;
        QString pullPath;
    };
    const Case cases[] = {
        {"base folder missing (only one level is created)", dir.path() + "/missing/"},
        {"a file named log", dir.path() + "/blocked/"},
    };
    // A plain file named "log" sits where the folder would go, so the folder cannot be created
    // there.
    QDir().mkpath(dir.path() + "/blocked");
    writeFile(dir.path() + "/blocked/log", "a file where the folder should be");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ActivityLog log;
        log.AddLogLine("Form Create");
        EXPECT_TRUE(log.save(c.pullPath).isEmpty());
        EXPECT_EQ(log.MemLog().first(), "MemLog");
        // Three lines: the header, "Form Create" and the destroy line the failed save still added.
        EXPECT_EQ(log.MemLog().size(), 3); // kept, with the destroy line
    }
    // save creates only the log/ level, never a missing base folder.
    EXPECT_FALSE(QDir(dir.path() + "/missing").exists());
}
