/*
 * Turns one request or answer into its wire bytes and reads such bytes back in pieces of any size.
 * encodeFrame writes two big-endian int64 lengths, each followed by its bytes. For example, the ID
 * "2#b" is 6 bytes in UTF-16LE, so with a 10-byte payload the frame is 8+6+8+10 = 32 bytes.
 * FrameDecoder is a stage machine (ID length, ID, payload length, payload): each feed call fills
 * the current stage and moves on until the status leaves NeedMore.
 */
#include "framing.h"

#include "utf16le.h"

#include <QtEndian>

namespace playerlink {
namespace {

// Both length fields are this size, and the failure mark is one such field.
constexpr qint64 kLengthSize = 8;

void appendLength(QByteArray &out, qint64 value)
{
    char bytes[kLengthSize];
    // Most significant byte first: a length of 6 goes out as seven 0x00 bytes, then 0x06.
    qToBigEndian(value, bytes);
    out.append(bytes, kLengthSize);
}

} // namespace

QByteArray encodeFrame(const QString &id, const QByteArray &payload)
{
    const QByteArray idBytes = toUtf16le(id);
    QByteArray out;
    // The frame's exact size is known up front, so the appends below never reallocate.
    out.reserve(2 * kLengthSize + idBytes.size() + payload.size());
    appendLength(out, idBytes.size());
    out.append(idBytes);
    appendLength(out, payload.size());
    out.append(payload);
    return out;
}

QByteArray encodeFrame(const TMessageData &message)
{
    return encodeFrame(message.id(), message.data().storage());
}

QByteArray failureFrame()
{
    // Read as a signed big-endian int64, eight 0xFF bytes are -1, which lengthRead turns into
    // Failure.
    return QByteArray(kLengthSize, '\xff');
}

FrameDecoder::Status FrameDecoder::feed(QByteArrayView bytes)
{
    while (m_status == Status::NeedMore && !bytes.isEmpty()) {
        // Takes no more than the stage still wants, so bytes past the frame's end are left
        // untouched.
        const qsizetype take = std::min<qint64>(m_need, bytes.size());
        // The payload grows only by bytes that actually arrived, so a huge announced length
        // allocates nothing ahead.
        QByteArray &target = m_stage == Stage::Payload ? m_payload : m_pending;
        target.append(bytes.first(take));
        bytes = bytes.sliced(take);
        m_consumed += take;
        m_need -= take;
        // Stage incomplete: the bytes are used up, and the next feed resumes here.
        if (m_need > 0)
            break;

        switch (m_stage) {
        case Stage::IdLength:
        case Stage::PayloadLength:
            // Exactly 8 bytes are pending here.
            lengthRead(qFromBigEndian<qint64>(m_pending.constData()));
            break;
        case Stage::Id:
            m_id = fromUtf16le(m_pending.constData(), m_pending.size());
            m_stage = Stage::PayloadLength;
            m_need = kLengthSize;
            break;
        case Stage::Payload:
            m_status = Status::Complete;
            break;
        }
        // Each stage starts with an empty buffer, so the next length is read from offset 0.
        m_pending.clear();
    }
    return m_status;
}

void FrameDecoder::lengthRead(qint64 value)
{
    if (m_stage == Stage::IdLength) {
        // A -1 ID length is the whole "could not handle" answer: no further stage is set.
        if (value == -1) {
            m_status = Status::Failure;
        } else if (value > kMaxIdBytes) {
            fail(QStringLiteral("ID length %1 is out of range").arg(value));
        } else if (value > 0) {
            m_stage = Stage::Id;
            m_need = value;
        } else { // 0, or another negative length: no ID
            m_stage = Stage::PayloadLength;
            m_need = kLengthSize;
        }
        return;
    }
    // Unlike the ID length, any negative payload length is refused.
    if (value < 0 || value > kMaxPayloadBytes) {
        fail(QStringLiteral("Payload length %1 is out of range").arg(value));
    } else if (value == 0) {
        // An empty payload completes without a Payload stage, and payload() stays empty.
        m_status = Status::Complete;
    } else {
        m_stage = Stage::Payload;
        m_need = value;
    }
}

void FrameDecoder::fail(const QString &error)
{
    // Once the status is no longer NeedMore, the feed loop stops and any later feed returns this
    // status unchanged.
    m_status = Status::Malformed;
    m_error = error;
}

} // namespace playerlink
