#pragma once

// Colours and type of the touch widgets. The tablet sits in a dim karaoke room:
// dark surfaces, bright large text, one warm accent for what the guest acts on.
#include <QColor>
#include <QFont>
#include <QString>

namespace TouchTheme {

inline QColor surface()
{
    return {0x15, 0x17, 0x1e};
}
inline QColor surfaceRaised()
{
    return {0x1f, 0x23, 0x30};
}
inline QColor surfaceHigh()
{
    return {0x2b, 0x30, 0x40};
}
inline QColor border()
{
    return {0x3a, 0x40, 0x53};
}
inline QColor text()
{
    return {0xf2, 0xf4, 0xf8};
}
inline QColor textDim()
{
    return {0x9a, 0xa3, 0xb5};
}
inline QColor accent()
{
    return {0xff, 0x4f, 0x8b};
}
inline QColor accentDeep()
{
    return {0xb8, 0x1d, 0x5a};
}
inline QColor danger()
{
    return {0xe5, 0x48, 0x3c};
}

inline QString fontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

// Pixel sizes, not points: the layouts are fixed in pixels on a fixed screen.
inline QFont font(int pixelSize, bool bold = false)
{
    QFont f(fontFamily());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace TouchTheme
