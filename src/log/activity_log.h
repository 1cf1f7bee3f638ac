#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <mutex>

namespace roomdeck {

// The run's activity log: kept in memory (never shown), written once to a numbered
// file under "log/" when the player window is destroyed. Appending is safe from the
// UI thread and the query worker at the same time.
class ActivityLog
{
public:
    using Clock = std::function<QTime()>;

    // The clock gives the local time stamped on each line; tests pass a fixed one.
    explicit ActivityLog(Clock clock = &QTime::currentTime);
    ActivityLog(const ActivityLog &) = delete;
    ActivityLog &operator=(const ActivityLog &) = delete;

    // Appends "*hh:mm:ss =>" + tag + message. Never fails towards the caller: a line
    // that cannot be built is lost, the caller goes on.
    void AddLogLine(const QString &tag, const QString &message = QString()) noexcept;

    // The lines so far; the first is "MemLog" until the log has been saved.
    [[nodiscard]] QStringList MemLog() const;

    // The saving steps of the window's destruction: appends "Form Fplayer Destroy",
    // writes every line (CR LF, locale encoding, no BOM) to a new file
    // pullPath + "log/Log N.txt" and empties the log. N is one more than the number
    // of "*.txt" files in that folder, or the next free number when that name is
    // taken: an earlier log is never overwritten. Returns the file's path; an empty
    // text when the log was already empty or the file could not be written (the
    // lines are then kept). Never throws.
    QString save(const QString &pullPath) noexcept;

    static QString line(const QTime &time, const QString &tag, const QString &message);

private:
    QString writeNumbered(const QString &folder, const QByteArray &text) const;

    Clock m_clock;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

} // namespace roomdeck
