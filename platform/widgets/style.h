#pragma once

#include <QProxyStyle>

namespace platform {

// The program's own look, the same under any desktop theme (Plasma, qt6ct,
// dark colour schemes): the windows are laid out pixel by pixel with text
// colours fixed against a light grey, so they take Qt's Fusion style and its
// palette rather than the desktop's. One cost is taken out of start-up: the
// icons of the overflow buttons that menu bars and tool bars create up front
// (and seldom show) are read when first drawn. Reading Qt's icon files at
// creation would load every image plugin installed (see Picture).
class Style : public QProxyStyle
{
    Q_OBJECT

public:
    Style();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Makes a Style the application's style, and its palette the
    // application's, once; call before any widget.
    static void install();
};

} // namespace platform
