#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// A regular TrueType face made over, in memory, into the face Qt draws bold
// text with: Qt thickens its outlines (it is marked semibold, so Qt still
// makes up the rest of the weight), and every glyph with ink is as much wider
// as thickening makes its ink, so that the letters of a word stand as far
// apart as in the regular face.
class SyntheticBold
{
public:
    // For a screen of the given scale. Empty when the data is not a
    // TrueType face with outlines that this can read.
    static QByteArray fromRegular(const QByteArray &regular, qreal scale = 1.0);

    // How much wider Qt's thickening makes a glyph, in font units: FreeType
    // widens by 1/24 of the size it is asked for, and on a scaled screen Qt
    // asks for the unscaled size and scales the outline; a regular face's
    // advances know nothing of it.
    static int growth(int unitsPerEm, qreal scale);

    // OS/2 weight class of the made-over face: below bold, for Qt to thicken.
    static constexpr int weightClass = 600;

    // The same face under another family and style name (for Windows and
    // Qt): a family of the program's own, which no face of the system's
    // joins. Empty when the data is not a face this can read.
    static QByteArray renamed(const QByteArray &face, const QString &family, const QString &style);
};

} // namespace platform
