// The "Loading" overlay's picture: a missing or unreadable file is reported and leaves
// the caption alone; a good one plays only while the overlay shows.
#include "widgets/busy_overlay.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A one-pixel GIF of two frames, white and black, looping for ever.
const QByteArray TwoFrameGif =
    QByteArray::fromHex("47494638396101000100800000ffffff00000021ff0b4e45545343415045322e300301000000"
                        "21f904000a0000002c0000000001000100000202440100"
                        "21f904000a0000002c00000000010001000002024c0100"
                        "3b");

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(BusyOverlay, MissingOrBrokenPictureIsReportedAndTheCaptionStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char *name;
        QString path;
    };
    const QList<Case> cases = {
        {"missing file", dir.filePath(QStringLiteral("tools/gambar/loading.gif"))},
        {"a folder", dir.path()},
        {"not a picture", writeFile(dir, QStringLiteral("loading.gif"), "GIF89a but then nothing")},
        {"empty path", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BusyOverlay overlay;
        QString error;
        EXPECT_FALSE(overlay.setPicture(c.path, &error));
        EXPECT_FALSE(overlay.hasPicture());
        EXPECT_FALSE(error.isEmpty());
        if (!c.path.isEmpty())
            EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
        EXPECT_EQ(overlay.caption(), QStringLiteral("Loading"));
        EXPECT_FALSE(overlay.setPicture(c.path)) << "the error text is optional";
    }
}

TEST(BusyOverlay, PicturePlaysOnlyWhileShown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeFile(dir, QStringLiteral("loading.gif"), TwoFrameGif);

    BusyOverlay overlay;
    EXPECT_EQ(overlay.size(), QSize(344, 223));
    ASSERT_TRUE(overlay.setPicture(path));
    ASSERT_TRUE(overlay.hasPicture());
    EXPECT_NE(overlay.movie()->state(), QMovie::Running);

    overlay.show();
    EXPECT_EQ(overlay.movie()->state(), QMovie::Running);
    overlay.hide();
    EXPECT_NE(overlay.movie()->state(), QMovie::Running);
    overlay.show();
    EXPECT_EQ(overlay.movie()->state(), QMovie::Running);

    // A later failure drops the old picture rather than pretending the new one loaded.
    EXPECT_FALSE(overlay.setPicture(dir.filePath(QStringLiteral("gone.gif"))));
    EXPECT_FALSE(overlay.hasPicture());
    EXPECT_EQ(overlay.caption(), QStringLiteral("Loading"));
}

} // namespace
