/*
 * Checks TStreamStorage, the named-record buffer carried in playerlink payloads. Writes append a
 * record and index its name. A buffer set with setStorage starts unindexed, and reads scan its
 * bytes until they find the name, indexing what they pass. The tests cover every value kind, the
 * byte layout, empty and duplicate names, defaults for missing names, clear and assign, cut and
 * damaged buffers, fixed widths and the day count used for date-times.
 */
#include "link/stream_storage.h"
#include "log/failure.h"
#include "wire_bytes.h"

#include <QtEndian>
#include <gtest/gtest.h>

using playerlink::TStreamStorage;

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// One record of each kind, with values chosen to show a negative number, a value above the signed
// 32-bit range, a fraction, a date with milliseconds, non-ASCII text and bytes that include zero
// and 0xff.
void writeAllKinds(TStreamStorage &s)
{
    s.writeInteger(QStringLiteral("int"), -123456);
    s.writeCardinal(QStringLiteral("card"), 4000000000U);
    s.writeBoolean(QStringLiteral("bool"), true);
    s.writeReal(QStringLiteral("real"), -2.5e-3);
    s.writeDateTime(QStringLiteral("when"), QDateTime(QDate(2024, 2, 29), QTime(21, 30, 15, 250)));
    s.writeUnicodeString(QStringLiteral("uni"), text("Lagu \u00fc \u6f22 \U0001F3A4"));
    s.writeUTF8String(QStringLiteral("utf8"), QStringLiteral("5#245#1021"));
    s.writeStream(QStringLiteral("raw"), QByteArray("\x00\x01\xff", 3));
}

void expectAllKinds(const TStreamStorage &s)
{
    EXPECT_EQ(s.readInteger(QStringLiteral("int")), -123456);
    EXPECT_EQ(s.readCardinal(QStringLiteral("card")), 4000000000U);
    EXPECT_TRUE(s.readBoolean(QStringLiteral("bool")));
    EXPECT_DOUBLE_EQ(s.readReal(QStringLiteral("real")), -2.5e-3);
    EXPECT_EQ(s.readDateTime(QStringLiteral("when")), QDateTime(QDate(2024, 2, 29), QTime(21, 30, 15, 250)));
    EXPECT_EQ(s.readString(QStringLiteral("uni")), text("Lagu \u00fc \u6f22 \U0001F3A4"));
    EXPECT_EQ(s.readUTF8String(QStringLiteral("utf8")), QStringLiteral("5#245#1021"));
    EXPECT_EQ(s.readStream(QStringLiteral("raw")), QByteArray("\x00\x01\xff", 3));
}

} // namespace

TEST(StreamStorage, EveryKindReadsBackFromTheIndexAndFromAFreshScan)
{
    TStreamStorage written;
    writeAllKinds(written);
    expectAllKinds(written); // names indexed by the writes

    TStreamStorage received; // as an answer arrives: bytes only, nothing indexed
    // Only the bytes are copied, so every read below has to find its record by scanning.
    received.setStorage(written.storage());
    expectAllKinds(received);
    // In reverse order too: the first read scans to the end, the rest use the index.
    TStreamStorage reversed;
    reversed.setStorage(written.storage());
    // Reading the last record first makes one scan cover the whole buffer.
    EXPECT_EQ(reversed.readStream(QStringLiteral("raw")), QByteArray("\x00\x01\xff", 3));
    expectAllKinds(reversed);
}

TEST(StreamStorage, RecordsAreLaidOutByteForByte)
{
    TStreamStorage s;
    s.writeInteger(QStringLiteral("A"), 0); // zero is still written, L = 4
    s.writeBoolean(QStringLiteral("B"), false);
    s.writeUnicodeString(QStringLiteral("C"), QStringLiteral("hi"));
    s.writeReal(QStringLiteral("D"), 1.0);
    EXPECT_EQ(s.storage(), hexBytes("02000000 4100 0400000000000000 00000000"
                                    "02000000 4200 0100000000000000 00"
                                    "02000000 4300 0400000000000000 68006900"
                                    "02000000 4400 0800000000000000 000000000000f03f"));
}

TEST(StreamStorage, EmptyNamesTextsAndStreamsWriteNothing)
{
    TStreamStorage s;
    s.writeUnicodeString(QStringLiteral("u"), QString());
    s.writeUTF8String(QStringLiteral("a"), QString());
    s.writeStream(QStringLiteral("s"), QByteArray());
    s.writeInteger(QString(), 5);
    s.writeUTF8String(QString(), QStringLiteral("x"));
    // None of the five writes added bytes: empty texts and streams, and empty names of any kind,
    // are skipped instead of being stored as zero-length records.
    EXPECT_TRUE(s.storage().isEmpty());
    EXPECT_FALSE(s.exists(QStringLiteral("u")));
    // A name that was never written reads as the empty default.
    EXPECT_EQ(s.readString(QStringLiteral("u")), QString());
    // An empty text leaves the name free for a later write.
    s.writeUTF8String(QStringLiteral("a"), QStringLiteral("later"));
    EXPECT_EQ(s.readUTF8String(QStringLiteral("a")), QStringLiteral("later"));
}

TEST(StreamStorage, MissingNamesGiveEachKindsDefault)
{
    TStreamStorage s;
    s.writeUTF8String(QStringLiteral("string"), QStringLiteral("9#40"));
    // Names compare exactly: "String" is not "string".
    EXPECT_FALSE(s.exists(QStringLiteral("String")));
    EXPECT_EQ(s.readUTF8String(QStringLiteral("String")), QString());
    // Each kind's default for a missing name: 0, false, 0.0, an invalid date-time and an empty
    // stream.
    EXPECT_EQ(s.readInteger(QStringLiteral("none")), 0);
    EXPECT_EQ(s.readCardinal(QStringLiteral("none")), 0U);
    EXPECT_FALSE(s.readBoolean(QStringLiteral("none")));
    EXPECT_EQ(s.readReal(QStringLiteral("none")), 0.0);
    EXPECT_FALSE(s.readDateTime(QStringLiteral("none")).isValid());
    EXPECT_TRUE(s.readStream(QStringLiteral("none")).isEmpty());
}

TEST(StreamStorage, ANameIsWrittenOnlyOnce)
{
    TStreamStorage s;
    s.writeUTF8String(QStringLiteral("Command"), QStringLiteral("Synchronous"));
    const QByteArray before = s.storage();
    // The duplicate write throws roomdeck::Failure, and the buffer keeps its earlier bytes and
    // value.
    try {
        s.writeUTF8String(QStringLiteral("Command"), QStringLiteral("Other"));
        FAIL() << "second write accepted";
    } catch (const roomdeck::Failure &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Value with name \"Command\" already exists"));
    }
    EXPECT_EQ(s.storage(), before);
    EXPECT_EQ(s.readUTF8String(QStringLiteral("Command")), QStringLiteral("Synchronous"));

    // Also for a name that so far lies only in received bytes, not yet in the index.
    TStreamStorage received;
    received.setStorage(record(QStringLiteral("x"), "1") + record(QStringLiteral("y"), "2"));
    // y is only in the received bytes, so the duplicate check has to scan them. Writing the new
    // name z still succeeds afterwards.
    EXPECT_THROW(received.writeStream(QStringLiteral("y"), "3"), roomdeck::Failure);
    received.writeStream(QStringLiteral("z"), "4");
    EXPECT_EQ(received.readStream(QStringLiteral("x")), QByteArray("1"));
    EXPECT_EQ(received.readStream(QStringLiteral("z")), QByteArray("4"));
}

TEST(StreamStorage, NamesListsEveryRecordInOrderWithDuplicates)
{
    TStreamStorage s;
    s.setStorage(record(QStringLiteral("a"), "1") + record(QStringLiteral("b"), "2") +
                 record(QStringLiteral("a"), "3"));
    // names() reports all three records, including the repeated a.
    EXPECT_EQ(s.names(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(s.readStream(QStringLiteral("a")), QByteArray("1")); // the first record counts
    EXPECT_EQ(s.readStream(QStringLiteral("b")), QByteArray("2"));
    EXPECT_EQ(s.names().size(), 3); // reading did not move what the enumeration sees
}

TEST(StreamStorage, ClearAndAssignStartOver)
{
    TStreamStorage a;
    a.writeInteger(QStringLiteral("n"), 7);
    TStreamStorage b;
    b.writeInteger(QStringLiteral("m"), 1);
    // assign copies a's bytes and drops b's own record m along with its index.
    b.assign(a);
    EXPECT_EQ(b.storage(), a.storage());
    EXPECT_FALSE(b.exists(QStringLiteral("m")));
    EXPECT_EQ(b.readInteger(QStringLiteral("n")), 7);
    b.clear();
    EXPECT_TRUE(b.storage().isEmpty());
    EXPECT_FALSE(b.exists(QStringLiteral("n")));
    b.writeInteger(QStringLiteral("n"), 8); // the old index is gone with the bytes
    EXPECT_EQ(b.readInteger(QStringLiteral("n")), 8);
}

TEST(StreamStorage, DamagedBuffersNeverReadPastTheirEnd)
{
    const QByteArray good = record(QStringLiteral("first"), QByteArray("\x2a\x00\x00\x00", 4)) +
                            record(QStringLiteral("second"), "hello");
    // firstEnd is built from a different value of the same 4-byte length, so it equals the size of
    // the first record in good.
    const qsizetype firstEnd = record(QStringLiteral("first"), "1234").size();
    // Every cut of the buffer: whole records still read, the cut one reads as missing.
    for (qsizetype cut = 0; cut <= good.size(); ++cut) {
        TStreamStorage s;
        s.setStorage(good.left(cut));
        SCOPED_TRACE(cut);
        EXPECT_EQ(s.readInteger(QStringLiteral("first")), cut >= firstEnd ? 42 : 0);
        EXPECT_EQ(s.readUTF8String(QStringLiteral("second")),
                  cut == good.size() ? QStringLiteral("hello") : QString());
        EXPECT_EQ(s.names().size(), (cut >= firstEnd) + (cut == good.size()));
    }

    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    QByteArray negativeName = record(QStringLiteral("v"), "1");
    // The name length is the 4-byte field at offset 0. For this one-character name, the 8-byte
    // value length begins at offset 6, right after the name. Each case overwrites one of these two
    // fields.
    qToLittleEndian<qint32>(-2, negativeName.data());
    QByteArray hugeValue = record(QStringLiteral("v"), "1");
    qToLittleEndian<qint64>(Q_INT64_C(0x7fffffffffffffff), hugeValue.data() + 6);
    QByteArray negativeValue = record(QStringLiteral("v"), "1");
    qToLittleEndian<qint64>(-1, negativeValue.data() + 6);
    for (const Case &c : {Case{"negative name length", negativeName}, Case{"value past the end", hugeValue},
                          Case{"negative value length", negativeValue}}) {
        TStreamStorage s;
        s.setStorage(c.bytes + record(QStringLiteral("after"), "x"));
        EXPECT_FALSE(s.exists(QStringLiteral("v"))) << c.what;
        EXPECT_FALSE(s.exists(QStringLiteral("after"))) << c.what; // the scan ended at the damage
    }
}

TEST(StreamStorage, FixedWidthKindsTakeNoMoreThanTheirWidth)
{
    TStreamStorage s;
    s.setStorage(record(QStringLiteral("short"), "\x01\x02") +
                 record(QStringLiteral("long"), QByteArray("\x05\x00\x00\x00\x09", 5)) +
                 record(QStringLiteral("flag"), ""));
    EXPECT_EQ(s.readInteger(QStringLiteral("short")), 0); // shorter than 4: the default
    EXPECT_EQ(s.readInteger(QStringLiteral("long")), 5);  // longer: its first 4 bytes
    EXPECT_FALSE(s.readBoolean(QStringLiteral("flag")));
    // A real needs 8 bytes, so the 5-byte record gives the default 0.0.
    EXPECT_EQ(s.readReal(QStringLiteral("long")), 0.0);
}

TEST(StreamStorage, DateTimesCountDaysFromTheEndOf1899)
{
    struct Case
    {
        QDateTime when;
        double days;
    };
    // Day 0 is 1899-12-30 at midnight. 2000-01-01 is 36526 days later, and noon adds 0.5.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)),
         -1.25}, // before day zero the fraction still counts forward
        {QDateTime(QDate(1900, 1, 1), QTime(18, 0)), 2.75},
    };
    // Both directions are checked for each case. Before day zero the sign covers the whole value:
    // 1899-12-29 06:00 is day -1 plus 0.25 of a day, written -1.25 rather than -0.75.
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(TStreamStorage::toDays(c.when), c.days) << c.when.toString().toStdString();
        EXPECT_EQ(TStreamStorage::fromDays(c.days), c.when) << c.days;
    }
    EXPECT_FALSE(TStreamStorage::fromDays(std::nan("")).isValid());
}
