#pragma once

#include "stream_storage.h"

#include <QString>
#include <memory>

namespace playerlink {

// One request or answer of the player link: an ID text and a payload of named values.
// Shared by whoever holds it (IMessageData); the payload lives as long as the message.
class TMessageData
{
public:
    static std::shared_ptr<TMessageData> create() { return std::make_shared<TMessageData>(); }

    const QString &id() const { return m_id; }
    void setId(const QString &id) { m_id = id; }

    TStreamStorage &data() { return m_data; }
    const TStreamStorage &data() const { return m_data; }

private:
    QString m_id;
    TStreamStorage m_data;
};

using IMessageData = std::shared_ptr<TMessageData>;

} // namespace playerlink
