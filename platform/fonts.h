#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The windows were laid out for Windows fonts: Tahoma, MS Sans Serif, Arial
// and Times New Roman. On Linux we load Wine's Tahoma and MS Sans Serif and
// map the others onto metric-compatible free faces; on Windows the system's
// own are drawn, with the stand-ins System names. Either way the layouts
// keep their sizes.
class Fonts
{
public:
    // Starts reading the system's font configuration on another core, to be
    // ready when the first window needs fonts; call before QApplication.
    static void prepareInBackground();
    // The small bitmap-like face the splash needs; cheap, loaded first.
    // Waits for prepareInBackground() if that is still at work.
    static void loadSplashFont();
    // Everything else; loaded while the splash is on screen.
    static void loadAll();

    // The family a laid-out family is drawn in (the same, unless it had to
    // be a family of the program's own or an outline twin).
    static QString drawnFamily(const QString &laidOut);

    // "Family, 16, bold italic underline": family, size in pixels, style words.
    static QFont fromDescription(const QString &description);
    static QFont pixelFont(const QString &family, int pixelSize, bool bold = false);
};

} // namespace platform
