#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The windows were laid out for Windows fonts. We load metric-compatible
// free fonts and map the Windows family names onto them, so that layouts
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

    // "Family, 16, bold italic underline": family, size in pixels, style words.
    static QFont fromDescription(const QString &description);
    static QFont pixelFont(const QString &family, int pixelSize, bool bold = false);
};

} // namespace platform
