#pragma once

#include <QToolButton>

namespace platform {

// A flat 25 × 25 button that shows a small picture and no caption.
class GlyphButton : public QToolButton
{
    Q_OBJECT

public:
    explicit GlyphButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace platform
