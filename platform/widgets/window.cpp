#include "platform/widgets/window.h"

#include "platform/widgets/application.h"
#include "platform/text/fonts.h"
#include "platform/widgets/picture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <utility>

namespace platform {

Window::Window(QWidget *parent)
    : QMainWindow(parent)
{
    setBorder(Border::Single);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (m_helpTopic != 0)
            Application::showHelpTopic(m_helpTopic, this);
    });
}

void Window::setBorder(Border border)
{
    Qt::WindowFlags flags;
    switch (border) {
    case Border::Single:
        flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        break;
    case Border::Dialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    case Border::None:
        flags = Qt::SplashScreen | Qt::FramelessWindowHint;
        break;
    }
    setWindowFlags(flags);
}

void Window::setClientSize(int width, int height)
{
    if (QWidget *client = centralWidget())
        client->setFixedSize(width, height);
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setFixedSize(width, height + menuHeight);
}

QSize Window::clientSize() const
{
    return centralWidget() ? centralWidget()->size() : size();
}

void Window::centre()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void Window::showModal()
{
    setWindowModality(Qt::WindowModal);
    opening();
    centre();
    // Normal, never maximised, wherever a window of the program is shown.
    showNormal();
    raise();
    activateWindow();
}

int Window::textWidth(const QLabel *label)
{
    // The advance, or the ink where a glyph reaches past it.
    const QFontMetrics metrics = label->fontMetrics();
    const QString text = label->text();
    return qMax(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1) + 2 * label->margin();
}

void Window::fitToText(QLabel *label)
{
    const int width = textWidth(label);
    QRect g = label->geometry();
    if (label->alignment() & Qt::AlignHCenter) {
        const int centre = g.left() + g.width() / 2;
        g.setLeft(centre - width / 2);
    }
    g.setWidth(width);
    label->setGeometry(g);
}

void Window::polishControls()
{
    // Menu items and buttons name their pictures as a property ("picture")
    // rather than as icons, which the generated code would read with format
    // guessing (see Picture).
    const auto actions = findChildren<QAction *>();
    for (QAction *action : actions) {
        if (const QVariant picture = action->property("picture"); picture.isValid())
            action->setIcon(Picture::icon(picture.toString()));
    }
    const auto widgets = findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (auto *button = qobject_cast<QPushButton *>(w))
            button->setAutoDefault(true);
        // Asking a widget for a property it lacks searches every property of
        // its classes by name; most widgets here carry none of ours.
        if (w->dynamicPropertyNames().isEmpty())
            continue;
        if (const QVariant picture = w->property("picture"); picture.isValid()) {
            const QIcon icon = Picture::icon(picture.toString());
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                button->setIcon(icon);
            else if (auto *label = qobject_cast<QLabel *>(w); label && !icon.isNull())
                label->setPixmap(icon.pixmap(icon.availableSizes().constFirst(), label->devicePixelRatioF()));
        }
        const QVariant font = w->property("pxFont");
        if (font.isValid())
            w->setFont(Fonts::fromDescription(font.toString()));
        const QVariant colour = w->property("textColor");
        if (colour.isValid()) {
            QPalette pal = w->palette();
            const QColor c(colour.toString());
            pal.setColor(QPalette::WindowText, c);
            pal.setColor(QPalette::Text, c);
            w->setPalette(pal);
        }
    }
}

void Window::fitWhenShown(QLabel *label)
{
    if (m_fitted)
        fitToText(label);
    else
        m_fitToText.append(label);
}

void Window::showEvent(QShowEvent *event)
{
    // Measuring a text loads its font, which takes a while the first time:
    // the windows made hidden at start-up pay for it when first opened.
    if (!m_fitted)
        fitLabels();
    QMainWindow::showEvent(event);
}

void Window::fitLabels()
{
    m_fitted = true;
    for (QLabel *label : std::as_const(m_fitToText))
        fitToText(label);
    m_fitToText.clear();
    // The free faces run a pixel wider here and there than the ones the
    // windows were laid out for: widen a one-line label rather than clip it.
    const auto labels = findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->window() == this && !label->wordWrap() && !label->text().isEmpty()
            && textWidth(label) > label->width())
            fitToText(label);
    }
}

} // namespace platform
