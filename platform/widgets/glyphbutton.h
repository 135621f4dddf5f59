#pragma once

#include <QToolButton>

namespace platform {

// A flat 25 × 25 button that shows a small picture and no caption: a
// QToolButton with the size, flatness and picture the layouts fix set once.
class GlyphButton : public QToolButton
{
    Q_OBJECT

public:
    explicit GlyphButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace platform
