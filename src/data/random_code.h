#pragma once

#include <QString>

// Random codes drawn character by character from an alphabet: the room playlist's entry
// keys and the order check code.
namespace randomcode {

// Ten digits listed twice, so each digit is twice as likely as each letter.
inline const QString PlaylistKeyAlphabet = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");
constexpr int PlaylistKeyLength = 6;

// `length` characters, each picked uniformly from the positions of `alphabet`, after
// reseeding from the clock.
QString make(const QString &alphabet, int length);

// A new 6-character playlist entry key.
QString playlistKey();

} // namespace randomcode
