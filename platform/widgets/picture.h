#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace platform {

// The program's own pictures, read as the format their names give.
//
// Left to guess, QImageReader loads every image plugin installed (TIFF,
// WebP, SVG, …) to ask whether it reads PNG before it falls back on the PNG
// reader built into Qt: a good part of start-up spent on nothing. Naming the
// format skips the asking; a JPEG or GIF still loads just its own plugin.
class Picture
{
public:
    struct Frame
    {
        QImage image;
        int delay = 0; // ms before the next frame; 0 when the picture gives none
    };

    // "logo.gif" -> "logo@2x.gif", the same drawing at twice the size.
    static QString doubleSizeName(const QString &fileName);

    // A null image when the file is missing or not a picture of its kind.
    static QImage read(const QString &fileName);
    // Every frame of an animation (one for a still picture); empty when the
    // file is missing, and as far as it reads when it breaks off.
    static QList<Frame> frames(const QString &fileName);

    // fileName, and its double-size drawing where there is one, as an icon:
    // what QIcon(fileName) gives, without the guessing. Each picture is read
    // once: the help glyph serves three windows.
    static QIcon icon(const QString &fileName);
};

} // namespace platform
