// One whole player exchange (connect, request, answer, close) against the real
// player-sim on loopback, beside the floor that any exchange pays: a bare blocking
// connect, send, receive and close of the same request bytes against a trivial echo
// server. Both servers run as processes of their own.
//
// player-sim is looked for beside this program's build folder (../tools/player-sim/);
// PLAYER_SIM overrides the path.
#include "link/framing.h"
#include "link/timc_client.h"
#include "net/tcp_listener.h"

#include <QByteArray>
#include <QString>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Builds the one request both benchmarks send, so the exchange and the bare floor move the same
// encoded bytes.
playerlink::TMessageData volumeRequest()
{
    playerlink::TMessageData request;
    request.setId(QStringLiteral("27#50"));
    request.data().writeUTF8String(QStringLiteral("Command"), QStringLiteral("Synchronous"));
    return request;
}

// Listening on port 0 lets the system pick a free loopback port, which is read back and given to
// player-sim on its command line.
int freePort()
{
    net::TcpListener listener;
    listener.listen(QStringLiteral("127.0.0.1"), 0);
    return listener.port();
}

sockaddr_in loopback(int port)
{
    // Port 0 here is what start() binds the echo socket to, so that it too gets a free port.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

// One bare exchange: blocking calls only. Returns the bytes received.
ssize_t bareExchange(int port, const QByteArray &bytes)
{
    // Returns -1 if connect or the full send fails; otherwise the count of bytes received.
    // MSG_NOSIGNAL keeps a peer that closed early from raising SIGPIPE.
    const sockaddr_in addr = loopback(port);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ssize_t got = -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0 &&
        ::send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL) == bytes.size()) {
        char buffer[256];
        got = 0;
        // Reading stops once as many bytes as were sent have arrived, or when recv returns 0 (peer
        // closed) or -1; a 40-byte request against the echo server gives 40.
        for (ssize_t n = 0; got < bytes.size() && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            got += n;
    }
    ::close(fd);
    return got;
}

// The trivial echo server: accept, read the request's bytes, send them back, close.
[[noreturn]] void echoServer(int listenFd, qsizetype requestSize)
{
    // At most 256 bytes are read and echoed per connection, since each read is capped at what is
    // left of this buffer.
    char buffer[256];
    for (;;) {
        const int fd = ::accept(listenFd, nullptr, nullptr);
        // A failed accept is simply retried; the loop ends only when ~Servers sends SIGTERM.
        if (fd < 0)
            continue;
        qsizetype got = 0;
        for (ssize_t n = 0; got < requestSize && (n = ::recv(fd, buffer + got, sizeof buffer - got, 0)) > 0;)
            got += n;
        ::send(fd, buffer, got, MSG_NOSIGNAL);
        ::close(fd);
    }
}

bool reachable(int port)
{
    // Up to 500 attempts 10 ms apart, about five seconds, before a server counts as not up.
    for (int i = 0; i < 500; ++i) {
        const sockaddr_in addr = loopback(port);
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0;
        ::close(fd);
        if (ok)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string playerSimPath()
{
    if (const char *path = std::getenv("PLAYER_SIM"))
        return path;
    // For a program at build/bench/link_exchange_bench this gives
    // build/tools/player-sim/player-sim.
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "tools/player-sim/player-sim").string();
}

struct Servers
{
    pid_t playerSim = -1;
    pid_t echo = -1;
    int playerSimPort = 0;
    int echoPort = 0;

    bool start()
    {
        const QByteArray request = playerlink::encodeFrame(volumeRequest());

        // The socket is bound and listening before the fork, so the child inherits it and early
        // connections queue; the parent then closes its own copy.
        const int echoFd = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in any = loopback(0);
        ::bind(echoFd, reinterpret_cast<const sockaddr *>(&any), sizeof any);
        ::listen(echoFd, SOMAXCONN);
        sockaddr_in bound{};
        socklen_t len = sizeof bound;
        ::getsockname(echoFd, reinterpret_cast<sockaddr *>(&bound), &len);
        echoPort = ntohs(bound.sin_port);
        echo = ::fork();
        // echoServer never returns, so the child never runs the benchmarks.
        if (echo == 0)
            echoServer(echoFd, request.size());
        ::close(echoFd);

        playerSimPort = freePort();
        const std::string path = playerSimPath();
        const std::string port = std::to_string(playerSimPort);
        playerSim = ::fork();
        if (playerSim == 0) {
            (void)std::freopen("/dev/null", "w", stdout); // its one log line per exchange
            ::execl(path.c_str(), path.c_str(), "--port", port.c_str(), static_cast<char *>(nullptr));
            // If exec fails the child exits at once instead of continuing as a copy of this
            // program; the parent notices only when reachable() gives up.
            std::_Exit(127);
        }
        return reachable(echoPort) && reachable(playerSimPort);
    }

    ~Servers()
    {
        // A pid of -1, from a fork that failed or never ran, is skipped; waitpid reaps each child
        // after SIGTERM.
        for (const pid_t pid : {playerSim, echo}) {
            if (pid > 0) {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
        }
    }
};

// Benchmark functions receive only their State, so they reach the ports through this pointer, set
// in main once start() succeeds.
Servers *servers = nullptr;

void PlayerExchange(benchmark::State &state)
{
    playerlink::TIMCClient client;
    client.setServerAddress(QStringLiteral("127.0.0.1:%1").arg(servers->playerSimPort));
    for (auto _ : state) {
        // What the command channel builds for every command, then the three steps.
        const playerlink::TMessageData request = volumeRequest();
        client.connectClient(10000);
        const playerlink::IMessageData answer = client.executeConnectedRequest(request);
        client.disconnectClient();
        // A failed or unexpected answer ends the benchmark with an error rather than timing
        // failures.
        if (!client.answerValid() ||
            answer->data().readUTF8String(QStringLiteral("String")) != QLatin1String("9#50")) {
            state.SkipWithError("player-sim did not answer 9#50");
            break;
        }
    }
}
// Wall time is reported, because most of an exchange is spent waiting on another process, not on
// this one's CPU.
BENCHMARK(PlayerExchange)->UseRealTime();

void BareTcpFloor(benchmark::State &state)
{
    // Encoded once, outside the loop, so the floor holds only socket work.
    const QByteArray bytes = playerlink::encodeFrame(volumeRequest());
    for (auto _ : state) {
        if (bareExchange(servers->echoPort, bytes) != bytes.size()) {
            state.SkipWithError("echo server did not echo");
            break;
        }
    }
}
BENCHMARK(BareTcpFloor)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Benchmark flags are parsed and removed from argv before the servers start; on any return,
    // running's destructor stops both children.
    benchmark::Initialize(&argc, argv);
    Servers running;
    if (!running.start()) {
        std::fprintf(stderr, "player-sim (%s) or the echo server did not come up\n", playerSimPath().c_str());
        return 1;
    }
    servers = &running;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
