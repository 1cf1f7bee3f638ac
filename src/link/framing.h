#pragma once

#include "message_data.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace playerlink {

// The framing of the player link, the same both ways: ID length n (int64 big-endian,
// bytes), ID (UTF-16LE), payload length m (int64 big-endian), payload (the storage
// buffer as it stands). An answer whose first length is -1 says the server could not
// handle the request, and nothing follows it.

// Lengths beyond these are refused before anything is read or allocated for them, so a
// player that misbehaves cannot exhaust the tablet's memory; command texts are a few
// bytes and answers a few hundred.
constexpr qint64 kMaxIdBytes = Q_INT64_C(16) * 1024 * 1024;
constexpr qint64 kMaxPayloadBytes = Q_INT64_C(16) * 1024 * 1024;

QByteArray encodeFrame(const QString &id, const QByteArray &payload);
QByteArray encodeFrame(const TMessageData &message);
// The eight 0xFF bytes of "could not handle the request".
QByteArray failureFrame();

// Reads one frame from bytes as they arrive, in pieces of any size. Holds no more than
// the bytes that actually arrived, whatever the lengths announce.
class FrameDecoder
{
public:
    enum class Status {
        NeedMore, // the frame is not complete yet
        Complete, // id() and payload() hold the frame
        Failure,  // the frame was the -1 "could not handle" mark
        Malformed // a length out of range; error() says which
    };

    // Takes the next bytes; bytes after the end of the frame are ignored.
    Status feed(QByteArrayView bytes);

    Status status() const { return m_status; }
    bool done() const { return m_status != Status::NeedMore; }
    // The ID as far as it arrived: empty until it is complete.
    const QString &id() const { return m_id; }
    const QByteArray &payload() const { return m_payload; }
    const QString &error() const { return m_error; }
    // Bytes taken so far, those of the frame only.
    qint64 consumed() const { return m_consumed; }

private:
    enum class Stage { IdLength, Id, PayloadLength, Payload };

    void lengthRead(qint64 value);
    void fail(const QString &error);

    Status m_status = Status::NeedMore;
    Stage m_stage = Stage::IdLength;
    QByteArray m_pending; // bytes of the length or ID being read
    qint64 m_need = 8;    // bytes still wanted in this stage
    QString m_id;
    QByteArray m_payload;
    QString m_error;
    qint64 m_consumed = 0;
};

} // namespace playerlink
