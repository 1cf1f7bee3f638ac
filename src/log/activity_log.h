#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QFile;

namespace roomdeck {

// The run's activity log. Once open() has named its file, every line reaches that file
// as it is added (and the disk, so a crash, a kill or a power cut keeps all lines up to
// the last), and only the newest lines stay in memory. Until then the lines wait in
// memory, and save() writes them all at once. Appending is safe from any thread; a
// thread waits for the disk only on behalf of its own line, never of another thread's.
// A file that stops taking lines (disk full, I/O error) is reported once on stderr.
class ActivityLog
{
public:
    using Clock = std::function<QTime()>;
    // Brings what was written to the descriptor onto the disk; false when it cannot.
    using DiskSync = std::function<bool(int fd)>;

    // The clock gives the local time stamped on each line; tests pass a fixed one, and
    // a disk sync they can hold.
    explicit ActivityLog(Clock clock = &QTime::currentTime, DiskSync sync = &syncToDisk);
    ~ActivityLog();
    ActivityLog(const ActivityLog &) = delete;
    ActivityLog &operator=(const ActivityLog &) = delete;

    // Appends "*hh:mm:ss =>" + tag + message. Never fails towards the caller: a line
    // that cannot be built is lost, the caller goes on.
    void AddLogLine(const QString &tag, const QString &message = QString()) noexcept;

    // The lines so far (once a file is open, the newest MaxLinesKept of them); the first
    // is "MemLog" until the log has been saved.
    [[nodiscard]] QStringList MemLog() const;
    static constexpr int MaxLinesKept = 1000;

    // Names the run's file, pullPath + "log/Log N.txt" numbered as save() does, writes
    // the lines so far to it and from now on each new line as it comes. A log that is
    // open already stays with its file. False when the file cannot be made (the lines
    // then stay in memory for save()). Never throws.
    bool open(const QString &pullPath) noexcept;

    // The saving steps of the window's destruction: appends "Form Fplayer Destroy",
    // writes every line (CR LF, locale encoding, no BOM) to a new file
    // pullPath + "log/Log N.txt" and empties the log. With a file open, the last line
    // goes to it and it is closed; when a line failed to reach it, the file is not the
    // whole log: save() then returns an empty text and keeps the lines. N is one more than the number
    // of "*.txt" files in that folder, or the next free number when that name is
    // taken: an earlier log is never overwritten. Returns the file's path; an empty
    // text when the log was already empty or the file could not be written (the
    // lines are then kept). Never throws.
    QString save(const QString &pullPath) noexcept;

    static QString line(const QTime &time, const QString &tag, const QString &message);
    static bool syncToDisk(int fd);

private:
    QString writeNumbered(const QString &folder, const QByteArray &text) const;
    // Hands one line to the open file (the page cache); the caller syncs afterwards.
    bool writeToFile(const QString &text);
    bool syncFile(int fd, const QString &path);
    void reportFileFailure(const QString &path, const QString &reason);

    Clock m_clock;
    DiskSync m_sync;
    mutable std::mutex m_mutex;
    QStringList m_lines;
    // Shared with a thread that syncs its line after leaving the mutex, so that a
    // save() meanwhile cannot close the descriptor under it.
    std::shared_ptr<QFile> m_file;
    std::atomic<bool> m_fileFailed = false;
};

} // namespace roomdeck
