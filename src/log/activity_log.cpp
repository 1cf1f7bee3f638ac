/*
 * Keeps the run's log lines in memory and, once a file is opened, also appends each line to that
 * file and syncs it to disk. AddLogLine writes under the mutex, trims the memory copy, and syncs
 * outside the mutex through a shared handle to the file. open and save both create their file
 * through writeNumbered, which picks an unused numbered name. save either closes the open file or
 * writes every kept line at once. A file failure is reported on stderr only the first time it
 * happens.
 */
#include "activity_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace roomdeck {

namespace {

const QString kFolder = QStringLiteral("log");

// Files only: hidden and system entries count as well, folders never do.
int countTextFiles(const QDir &folder)
{
    // writeNumbered starts its numbering one past this count, whatever those files are named.
    return int(folder.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden | QDir::System).size());
}

} // namespace

ActivityLog::ActivityLog(Clock clock, DiskSync sync)
    : m_clock(std::move(clock)), m_sync(std::move(sync)), m_lines{QStringLiteral("MemLog")}
{}

bool ActivityLog::syncToDisk(int fd)
{
    // fdatasync returns 0 once the written data is on the disk; on failure errno says why, which
    // syncFile reports.
    return ::fdatasync(fd) == 0;
}

QString ActivityLog::line(const QTime &time, const QString &tag, const QString &message)
{
    // No space is added after the arrow: tag "Play" at 14:03:07 gives "*14:03:07 =>Play".
    return QLatin1Char('*') + time.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" =>") + tag +
           message;
}

void ActivityLog::AddLogLine(const QString &tag, const QString &message) noexcept
{
    try {
        QString text = line(m_clock(), tag, message);
        // Keeps the descriptor open until this line's sync, whatever save() does meanwhile.
        std::shared_ptr<QFile> written;
        int fd = -1;
        QString path;
        {
            const std::lock_guard lock(m_mutex);
            if (m_file) {
                if (writeToFile(text)) {
                    written = m_file;
                    fd = m_file->handle();
                    path = m_file->fileName();
                }
                // Memory is capped only while a file is open: once the list holds MaxLinesKept
                // lines, the oldest goes for each new one. Without a file every line is kept for
                // save().
                if (m_lines.size() >= MaxLinesKept)
                    m_lines.removeFirst();
            }
            m_lines.append(std::move(text));
        }
        // On the disk before the caller goes on, but outside the mutex: another thread's
        // line never waits for this one's sync.
        if (written)
            syncFile(fd, path);
    } catch (...) {
        // The log is the last resort for failures; it has nobody to report its own to.
    }
}

ActivityLog::~ActivityLog() = default;

bool ActivityLog::writeToFile(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit() + "\r\n";
    if (m_file->write(bytes) == bytes.size() && m_file->flush())
        return true;
    reportFileFailure(m_file->fileName(), m_file->errorString());
    // Clears the error so that a later failure's errorString gives its own reason.
    m_file->unsetError();
    return false;
}

bool ActivityLog::syncFile(int fd, const QString &path)
{
    if (m_sync(fd))
        return true;
    // errno is read right after the failed sync, so with the default syncToDisk it describes that
    // call.
    reportFileFailure(path, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

void ActivityLog::reportFileFailure(const QString &path, const QString &reason)
{
    // The first failure sets the flag, which also makes save() keep the lines afterwards.
    if (m_fileFailed.exchange(true))
        return;
    // Once: a full disk would otherwise repeat it for every line.
    std::fprintf(stderr,
                 "roomdeck: the activity log %s cannot be written (%s); its newest lines stay in memory\n",
                 qPrintable(path), qPrintable(reason));
    std::fflush(stderr);
}

bool ActivityLog::open(const QString &pullPath) noexcept
{
    try {
        const std::lock_guard lock(m_mutex);
        if (m_file)
            return true;
        QDir base(pullPath);
        if (!base.exists(kFolder) && !base.mkdir(kFolder))
            return false;
        QByteArray text;
        for (const QString &l : std::as_const(m_lines))
            text += l.toLocal8Bit() + "\r\n";
        // The lines so far go in through writeNumbered, then the same file is opened again to
        // append; the memory copy is kept as well.
        const QString path = writeNumbered(base.filePath(kFolder), text);
        if (path.isEmpty())
            return false;
        auto file = std::make_shared<QFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        m_file = std::move(file);
        return true;
    } catch (...) {
        return false;
    }
}

QStringList ActivityLog::MemLog() const
{
    const std::lock_guard lock(m_mutex);
    return m_lines;
}

QString ActivityLog::save(const QString &pullPath) noexcept
{
    try {
        const std::lock_guard lock(m_mutex);
        if (m_file) {
            // Everything else is on the disk already, unless a line failed to get there.
            const QString last = line(m_clock(), QStringLiteral("Form Fplayer Destroy"), QString());
            if (writeToFile(last))
                syncFile(m_file->handle(), m_file->fileName());
            // The path is taken before the handle is released; a thread still syncing its line
            // keeps its own reference to the QFile.
            const QString path = QFileInfo(*m_file).filePath();
            m_file.reset();
            if (m_fileFailed) {
                m_lines.append(last);
                return {};
            }
            m_lines.clear();
            return path;
        }
        // After a successful save the list is empty, so a second save() returns an empty text; a
        // fresh log still holds "MemLog" and is saved.
        if (m_lines.join(QString()).isEmpty())
            return {};
        m_lines.append(line(m_clock(), QStringLiteral("Form Fplayer Destroy"), QString()));

        QByteArray text;
        for (const QString &l : std::as_const(m_lines))
            text += l.toLocal8Bit() + "\r\n";

        QDir base(pullPath);
        if (!base.exists(kFolder) && !base.mkdir(kFolder))
            return {};
        QString written = writeNumbered(base.filePath(kFolder), text);
        // On failure the lines, now ending with the closing line, stay for a later attempt.
        if (!written.isEmpty())
            m_lines.clear();
        return written;
    } catch (...) {
        return {};
    }
}

QString ActivityLog::writeNumbered(const QString &folder, const QByteArray &text) const
{
    const QDir dir(folder);
    // Example: a folder holding "Log 1.txt" and "notes.txt" counts 2, so "Log 3.txt" is tried
    // first, then 4 and on while names are taken.
    for (int n = countTextFiles(dir) + 1; n > 0; ++n) {
        QFile file(dir.filePath(QStringLiteral("Log %1.txt").arg(n)));
        if (file.exists())
            continue;
        // NewOnly: a file that appears between the look and the open is not overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // When the name exists now, another writer created it in between and the next number
            // is tried; any other failure ends the search.
            if (file.exists())
                continue;
            return {};
        }
        if (file.write(text) != text.size() || !file.flush()) {
            file.close();
            // A partly written file is removed so no incomplete log is left under that name.
            file.remove();
            return {};
        }
        file.close();
        return QFileInfo(file).filePath();
    }
    return {};
}

} // namespace roomdeck
