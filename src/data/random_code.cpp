#include "random_code.h"

#include <chrono>
#include <random>

namespace randomcode {

QString make(const QString &alphabet, int length)
{
    if (alphabet.isEmpty())
        return {};
    // Reseeded from the nanosecond clock: keys drawn in quick succession (the same song
    // added twice at once) still differ; a coarser clock would repeat them.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::mt19937_64 generator(
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::uniform_int_distribution<qsizetype> position(0, alphabet.size() - 1);
    QString code;
    code.reserve(length);
    while (code.size() < length)
        code += alphabet.at(position(generator));
    return code;
}

QString playlistKey()
{
    return make(PlaylistKeyAlphabet, PlaylistKeyLength);
}

} // namespace randomcode
