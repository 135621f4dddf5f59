#pragma once

#include <QMainWindow>

class QLabel;

namespace platform {

// Base of every window: a fixed client area, the title-bar buttons the
// window asks for, centred placement, modal showing and a help topic that
// F1 opens. A QMainWindow (for the menu bar) with what the
// layouts expect of every window gathered in one place.
class Window : public QMainWindow
{
    Q_OBJECT

public:
    enum class Border {
        Single, // title bar with system menu, minimise and close; not resizable
        Dialog, // title bar without any buttons
        None,   // no border and no title bar
    };

    explicit Window(QWidget *parent = nullptr);

    void setBorder(Border border);
    // Client area without the menu bar, as laid out.
    void setClientSize(int width, int height);
    QSize clientSize() const;

    // The help topic F1 opens; 0 for none.
    int helpTopic() const { return m_helpTopic; }
    void setHelpTopic(int topic) { m_helpTopic = topic; }

    // Shown centred over a blocked owner window, after opening() has made
    // it ready, so that its first paint already shows its fresh state.
    void showModal();
    void centre();

    // Sizes a one-line label to its text, keeping its left edge, or its
    // centre when the text is centred.
    static void fitToText(QLabel *label);
    static int textWidth(const QLabel *label);

protected:
    // Called each time showModal() opens the window, before it shows.
    virtual void opening() {}

    // After setupUi(): fonts and colours from the layout's pxFont and
    // textColor properties, pictures from picture; push buttons answer
    // Enter when focused. One-line labels too narrow for their text in the
    // fonts at hand are widened when the window is first shown.
    void polishControls();
    // Sizes the label to its text when the window is first shown (at once
    // if it has been).
    void fitWhenShown(QLabel *label);

    void showEvent(QShowEvent *event) override;

private:
    void fitLabels();

    QList<QLabel *> m_fitToText;
    bool m_fitted = false;
    int m_helpTopic = 0;
};

} // namespace platform
