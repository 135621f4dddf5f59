#pragma once

#include <QProxyStyle>

namespace platform {

// The desktop's own style, with one cost taken out of start-up: the icons of
// the overflow buttons that menu bars and tool bars create up front (and
// seldom show) are read when first drawn. Reading Qt's icon files at
// creation would load every image plugin installed (see Picture).
class Style : public QProxyStyle
{
    Q_OBJECT

public:
    Style();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Makes a Style the application's style, once; call before any widget.
    static void install();
};

} // namespace platform
