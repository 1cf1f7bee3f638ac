// The player link's encoding and decoding, without the socket.
#include "link/framing.h"
#include "link/message_data.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray answerFrame()
{
    playerlink::TMessageData answer;
    answer.data().writeUTF8String(QStringLiteral("String"), QStringLiteral("11#1021;245;30;50"));
    return playerlink::encodeFrame(answer);
}

// A payload of 100 Integer records named v0 … v99.
QByteArray hundredNames(QStringList &names)
{
    playerlink::TStreamStorage storage;
    for (int i = 0; i < 100; ++i) {
        names << QStringLiteral("v%1").arg(i);
        storage.writeInteger(names.last(), i);
    }
    return storage.storage();
}

void EncodeNextRequest(benchmark::State &state)
{
    for (auto _ : state) {
        playerlink::TMessageData request;
        request.setId(QStringLiteral("2#b"));
        request.data().writeUTF8String(QStringLiteral("Command"), QStringLiteral("Synchronous"));
        benchmark::DoNotOptimize(playerlink::encodeFrame(request));
    }
}
BENCHMARK(EncodeNextRequest);

void DecodeAnswer(benchmark::State &state)
{
    const QByteArray bytes = answerFrame();
    for (auto _ : state) {
        playerlink::FrameDecoder decoder;
        decoder.feed(bytes);
        playerlink::TMessageData answer;
        answer.data().setStorage(decoder.payload());
        benchmark::DoNotOptimize(answer.data().readUTF8String(QStringLiteral("String")));
    }
}
BENCHMARK(DecodeAnswer);

// Fresh bytes each time, names read last to first: the first read scans the whole
// payload, the other 99 find their names in the index that scan filled.
void Read100NamesFirstScan(benchmark::State &state)
{
    QStringList names;
    const QByteArray bytes = hundredNames(names);
    for (auto _ : state) {
        playerlink::TStreamStorage storage;
        storage.setStorage(bytes);
        qint64 sum = 0;
        for (qsizetype i = names.size() - 1; i >= 0; --i)
            sum += storage.readInteger(names.at(i));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(Read100NamesFirstScan);

void Read100NamesIndexed(benchmark::State &state)
{
    QStringList names;
    playerlink::TStreamStorage storage;
    storage.setStorage(hundredNames(names));
    for (const QString &name : names)
        storage.readInteger(name);
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString &name : names)
            sum += storage.readInteger(name);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(Read100NamesIndexed);

} // namespace

BENCHMARK_MAIN();
