#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

namespace platform {

// The windows were laid out for Windows fonts: Tahoma, MS Sans Serif, Arial
// and Times New Roman. Each system sets up the faces it draws them in
// (System::setUpSplashFaces(), System::setUpFaces()), so that the layouts
// keep their sizes; the windows ask here for their fonts, and the systems'
// set-ups share the pieces below.
class Fonts
{
public:
    // The family a laid-out family is drawn in (the same, unless a system
    // draws it in a family of the program's own or an outline twin).
    static QString drawnFamily(const QString &laidOut);

    // "Family, 16, bold italic underline": family, size in pixels, style words.
    static QFont fromDescription(const QString &description);
    static QFont pixelFont(const QString &family, int pixelSize, bool bold = false);

    // For the systems' set-ups.
    // Draws a laid-out family in another one.
    static void drawAs(const QString &laidOut, const QString &family);
    // A face file's data; empty when it cannot be read.
    static QByteArray readFace(const QString &path);
    // Registers a face with Qt, from its file or its data; false when
    // there is none or Qt refuses it.
    static bool addFaceFile(const QString &path);
    static bool addFace(const QByteArray &face);
    // The bold face made over from a regular one (SyntheticBold) for the
    // primary screen's scale; empty when the regular one cannot be read.
    static QByteArray madeOverBold(const QByteArray &regular);
    // Whether a bold face has been made over in this run: not where the
    // system's Tahoma is missing and a drawn bold face stands in.
    static bool boldMadeOver();
    // Whether a bold face's outlines are bold: its stems wider than the
    // regular face's. Wine's Tahoma Bold has bold widths on regular outlines.
    static bool hasBoldOutlines(const QByteArray &regular, const QByteArray &bold);
    // Whether the primary screen is scaled (a device pixel ratio over 1).
    static bool screenScaled();
};

} // namespace platform
