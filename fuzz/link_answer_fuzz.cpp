// Fuzz target: everything the tablet decodes from a player's bytes. The input is an
// answer as it comes off the socket, cut into pieces whose sizes the first byte picks;
// a complete answer's payload is then read every way the tablet can read it. The
// whole input is also taken as a payload on its own, so damaged records are reached
// without a valid frame around them.
#include "link/framing.h"
#include "link/stream_storage.h"
#include "log/failure.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

void readEveryWay(const QByteArray &bytes)
{
    playerlink::TStreamStorage storage;
    storage.setStorage(bytes);
    // Reading a name that is not there walks the whole buffer first.
    (void)storage.exists(QStringLiteral("missing"));
    const QStringList names = storage.names();
    for (const QString &name : names) {
        (void)storage.readInteger(name);
        (void)storage.readCardinal(name);
        (void)storage.readBoolean(name);
        (void)storage.readReal(name);
        (void)storage.readDateTime(name);
        (void)storage.readUnicodeString(name);
        (void)storage.readUTF8String(name);
        (void)storage.readStream(name);
    }
    (void)storage.readUTF8String(QStringLiteral("String"));

    // A storage built from received bytes still takes new values and refuses doubles.
    try {
        storage.writeUTF8String(names.value(0, QStringLiteral("String")), QStringLiteral("x"));
    } catch (const roomdeck::Failure &) {
    }
    playerlink::TStreamStorage copy;
    copy.assign(storage);
    (void)copy.readStream(names.value(names.size() - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    const qsizetype piece = 1 + data[0] % 64;

    playerlink::FrameDecoder decoder;
    for (qsizetype at = 0; at < input.size() && !decoder.done(); at += piece)
        decoder.feed(input.sliced(at, std::min(piece, input.size() - at)));
    if (decoder.status() == playerlink::FrameDecoder::Status::Complete)
        readEveryWay(decoder.payload());
    readEveryWay(input.toByteArray());
    return 0;
}
