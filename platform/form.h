#pragma once

#include <QMainWindow>

class QLabel;

namespace platform {

// Base of every window: a fixed client area, the title-bar buttons the
// window asks for, centred placement, modal showing, a close handler and a
// help context that F1 opens. A QMainWindow (for the menu bar) with what the
// layouts expect of every window gathered in one place.
class Form : public QMainWindow
{
    Q_OBJECT

public:
    enum class Border {
        Single, // title bar with system menu, minimise and close; not resizable
        Dialog, // title bar without any buttons
        None,   // no border and no title bar
    };

    explicit Form(QWidget *parent = nullptr);

    void setBorder(Border border);
    // Client area without the menu bar, as laid out.
    void setClientSize(int width, int height);
    QSize clientSize() const;

    int helpContext() const { return m_helpContext; }
    void setHelpContext(int context) { m_helpContext = context; }

    // Shown centred over a blocked owner window; emits activated() first so
    // that the window's first paint already shows its fresh state.
    void showModal();
    void centre();

    // Sizes a one-line label to its text, keeping its left edge, or its
    // centre when the text is centred.
    static void fitToText(QLabel *label);
    static int textWidth(const QLabel *label);

Q_SIGNALS:
    void activated();
    void closed();

protected:
    // After setupUi(): fonts and colours from the layout's pxFont and
    // textColor properties, pictures from picture; push buttons answer
    // Enter when focused. One-line labels too narrow for their text in the
    // fonts at hand are widened when the window is first shown.
    void polishControls();
    // Sizes the label to its text when the window is first shown (at once
    // if it has been).
    void fitWhenShown(QLabel *label);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fitLabels();
    void orderTabStops();

    QList<QLabel *> m_fitToText;
    bool m_fitted = false;
    int m_helpContext = 0;
};

} // namespace platform
