/*
 * Checks playerlink's frame encoding and its incremental FrameDecoder against known bytes. A
 * frame, as these tests build it, is an 8-byte big-endian ID length, the ID, an 8-byte big-endian
 * payload length and the payload. The decoder takes bytes in any pieces and reports NeedMore,
 * Complete, Failure or Malformed, and id(), payload(), consumed() and error() read what it holds.
 * The known request uses ID 2#b with a Command field set to Synchronous.
 */
#include "link/framing.h"
#include "wire_bytes.h"

#include <QtEndian>
#include <gtest/gtest.h>

using playerlink::FrameDecoder;

namespace {

using Status = FrameDecoder::Status;

// Writes an 8-byte big-endian length field, the form used by both length fields in the frames
// built below.
QByteArray bigEndian(qint64 value)
{
    QByteArray out(8, '\0');
    qToBigEndian(value, out.data());
    return out;
}

playerlink::TMessageData nextRequest()
{
    playerlink::TMessageData request;
    request.setId(QStringLiteral("2#b"));
    request.data().writeUTF8String(QStringLiteral("Command"), QStringLiteral("Synchronous"));
    return request;
}

} // namespace

TEST(Framing, TheNextRequestIsTheFiftyNineBytesOfTheProtocolNotes)
{
    const QByteArray bytes = playerlink::encodeFrame(nextRequest());
    // 59 bytes: 8 for the ID length, 6 for the ID's three characters at two bytes each, 8 for the
    // payload length, and 37 for the payload.
    EXPECT_EQ(bytes.size(), 59);
    EXPECT_EQ(bytes.toHex(' '), nextRequestBytes().toHex(' '));
}

TEST(Framing, AFrameDecodesTheSameHoweverItIsCut)
{
    const QByteArray bytes = nextRequestBytes();
    // Each cut point, from nothing up to the whole frame, is fed in two pieces to a fresh decoder,
    // and only the full frame completes on the first piece.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        FrameDecoder decoder;
        EXPECT_EQ(decoder.feed(bytes.left(cut)), cut == bytes.size() ? Status::Complete : Status::NeedMore);
        // Bytes after the frame are not part of it.
        EXPECT_EQ(decoder.feed(bytes.mid(cut) + "trailing"), Status::Complete) << cut;
        // consumed() stays at 59 although eight trailing bytes were fed, so the decoder takes no
        // more than the frame.
        EXPECT_EQ(decoder.consumed(), 59);
        EXPECT_EQ(decoder.id(), QStringLiteral("2#b"));
        playerlink::TStreamStorage payload;
        payload.setStorage(decoder.payload());
        EXPECT_EQ(payload.readUTF8String(QStringLiteral("Command")), QStringLiteral("Synchronous"));
    }
    FrameDecoder byteByByte;
    for (const char c : bytes)
        byteByByte.feed(QByteArrayView(&c, 1));
    EXPECT_EQ(byteByByte.status(), Status::Complete);
    // The payload starts at byte 22, after the two 8-byte length fields and the 6-byte ID.
    EXPECT_EQ(byteByByte.payload(), bytes.mid(22));
}

TEST(Framing, AnswersOfEveryShape)
{
    const QByteArray payload = record(QStringLiteral("String"), "9#40");
    const qint64 cap = playerlink::kMaxPayloadBytes;
    struct Case
    {
        const char *what;
        QByteArray bytes;
        Status status;
        QString id;
        QByteArray payload;
    };
    // The failure mark stops decoding before the bytes after it are read. A negative ID length
    // other than the mark, such as -5, reads as no ID. An ID length of 3 keeps only 2 bytes,
    // giving a. An ID or payload length over its cap is Malformed from the length field alone. A
    // payload length exactly at the cap is accepted, and its first bytes are already visible while
    // the status is NeedMore.
    const Case cases[] = {
        {"failure mark, nothing after it read",
         playerlink::failureFrame() + bigEndian(4) + "junk",
         Status::Failure,
         {},
         {}},
        {"no ID", bigEndian(0) + bigEndian(payload.size()) + payload, Status::Complete, {}, payload},
        {"empty payload",
         bigEndian(4) + QByteArray("o\0k\0", 4) + bigEndian(0),
         Status::Complete,
         QStringLiteral("ok"),
         {}},
        {"another negative ID length is no ID", bigEndian(-5) + bigEndian(0), Status::Complete, {}, {}},
        {"odd ID length drops the odd byte",
         bigEndian(3) + QByteArray("a\0b", 3) + bigEndian(0),
         Status::Complete,
         QStringLiteral("a"),
         {}},
        {"negative payload length", bigEndian(0) + bigEndian(-2), Status::Malformed, {}, {}},
        {"ID over the cap", bigEndian(playerlink::kMaxIdBytes + 1), Status::Malformed, {}, {}},
        {"payload over the cap", bigEndian(0) + bigEndian(cap + 1), Status::Malformed, {}, {}},
        {"payload at the cap waits for its bytes",
         bigEndian(0) + bigEndian(cap) + "abc",
         Status::NeedMore,
         {},
         "abc"},
    };
    for (const Case &c : cases) {
        FrameDecoder decoder;
        EXPECT_EQ(decoder.feed(c.bytes), c.status) << c.what;
        EXPECT_EQ(decoder.id(), c.id) << c.what;
        EXPECT_EQ(decoder.payload(), c.payload) << c.what;
        // error() carries text exactly when the status is Malformed.
        EXPECT_EQ(decoder.error().isEmpty(), c.status != Status::Malformed) << c.what;
    }
}
