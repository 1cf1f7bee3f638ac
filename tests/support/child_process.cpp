/*
 * Runs a program to its end with its standard input, output and error on pipes, started with
 * posix_spawnp. One poll loop feeds the input and reads both outputs until the child exits or the
 * time limit passes, then kills it. Pipe closes whatever ends are still open when it goes out of
 * scope.
 */
#include "child_process.h"

#include <QElapsedTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Pipe
{
    int fds[2] = {-1, -1};
    // O_CLOEXEC keeps the parent's ends out of the child; the ends dup2'ed onto 0, 1 and 2 lose
    // the flag there.
    Pipe() { ::pipe2(fds, O_CLOEXEC); }
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    void closeEnd(int end)
    {
        if (fds[end] >= 0)
            ::close(fds[end]);
        // The -1 turns a later close, such as the destructor's, into a no-op.
        fds[end] = -1;
    }
};

} // namespace

ChildResult runChild(const QString &program, const QStringList &args, const QByteArray &input, int timeoutMs)
{
    ChildResult result;
    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fds[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err.fds[1], 2);

    std::vector<std::string> words{program.toStdString()};
    for (const QString &arg : args)
        words.push_back(arg.toStdString());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    // On failure rc holds the error number itself; finished stays false and exitCode -1.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.err = QByteArray("cannot start ") + argv[0] + ": " + ::strerror(rc);
        return result;
    }
    // The parent drops the child's ends, so a read sees end of stream once the child's copies are
    // closed.
    in.closeEnd(0);
    out.closeEnd(1);
    err.closeEnd(1);

    // Feed the input and drain both outputs together, so neither side ever blocks; done
    // when the child has ended (something it started may keep the pipes open).
    for (int fd : {out.fds[0], err.fds[0], in.fds[1]})
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    qsizetype written = 0;
    // Nothing to send: the child sees end of input at once.
    if (input.isEmpty())
        in.closeEnd(1);
    const auto drain = [&] {
        for (Pipe *pipe : {&out, &err}) {
            char buffer[16384];
            ssize_t n = 0;
            while (pipe->fds[0] >= 0 && (n = ::read(pipe->fds[0], buffer, sizeof buffer)) > 0)
                (pipe == &out ? result.out : result.err).append(buffer, n);
            // Zero means end of stream, so that pipe is closed and poll then skips it. A read with
            // nothing ready fails with EAGAIN and keeps it open.
            if (n == 0)
                pipe->closeEnd(0);
        }
    };
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    for (;;) {
        pollfd fds[3] = {{out.fds[0], POLLIN, 0}, {err.fds[0], POLLIN, 0}, {in.fds[1], POLLOUT, 0}};
        ::poll(fds, 3, 20);
        drain();
        if (in.fds[1] >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(in.fds[1], input.constData() + written, size_t(input.size() - written));
            if (n > 0)
                written += n;
            // Writing the last byte, or a write failure other than EAGAIN, closes stdin so the
            // child sees its input end.
            if ((n < 0 && errno != EAGAIN) || written == input.size())
                in.closeEnd(1);
        }
        if (::waitpid(pid, &status, WNOHANG) == pid)
            break;
        if (clock.elapsed() >= timeoutMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // On time-out, finished stays false and exitCode stays -1, with the output read so
            // far.
            return result;
        }
    }
    // Picks up what arrived between the last drain and the exit.
    drain();
    result.finished = WIFEXITED(status);
    // A child ended by a signal has no exit status, so the code is -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
