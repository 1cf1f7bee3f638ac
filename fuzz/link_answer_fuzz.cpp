// Fuzz target: everything the tablet decodes from a player's bytes. The input is an
// answer as it comes off the socket, cut into pieces whose sizes the first byte picks;
// a complete answer's payload is then read every way the tablet can read it, and its
// answer text is parsed and read as the answer table reads it. The whole input is also
// taken as a payload and as an answer text on its own, so damaged records are reached
// without a valid frame around them.
#include "link/framing.h"
#include "link/player_answer.h"
#include "link/stream_storage.h"
#include "log/failure.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

// Every field and detail as text and as a number, and one index past them.
void readAnswer(const QString &text)
{
    const PlayerAnswer answer = parsePlayerAnswer(text);
    (void)answer.code();
    for (int i = 0; i <= int(answer.fields().size()) + 4; ++i) {
        try {
            (void)answer.fieldNumber(i);
        } catch (const roomdeck::Failure &) {
        }
        try {
            (void)answer.detailNumber(i);
        } catch (const roomdeck::Failure &) {
        }
    }
}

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
    readAnswer(storage.readUTF8String(QStringLiteral("String")));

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
    readAnswer(QString::fromUtf8(input));
    return 0;
}
