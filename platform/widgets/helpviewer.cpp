/*
 * Shows the numbered topics of a help file in a window of its own and places that window beside
 * the one that asked. openFile only loads the file and resets the state; nothing appears until
 * showTopic fills the window and present brings it up. Topic links and the contents button go
 * through showTopic, which records the topic being left, while goBack takes one off that record;
 * both then draw through display. A failed load stays in m_error and turns each later showTopic
 * into a message, until openFile succeeds.
 */
#include "platform/widgets/helpviewer.h"

#include "platform/text/fonts.h"
#include "platform/widgets/addresses.h"
#include "core/helptexts.h"
#include "platform/text/text.h"

#include <QFileInfo>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

HelpViewer::HelpViewer(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_heading(new QLabel(this))
    , m_browser(new QTextBrowser(this))
    , m_contentsButton(new QPushButton(text(helptexts::contents), this))
    , m_backButton(new QPushButton(text(helptexts::back), this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    // With autoDefault a focused button answers to Enter as well as Space; outside a dialog Qt
    // leaves it off.
    auto *close = new QPushButton(text(helptexts::close), this);
    for (QPushButton *b : {m_contentsButton, m_backButton, close})
        b->setAutoDefault(true);

    // A face with real bold and italic, at a size made for reading.
    setFont(Fonts::pixelFont(QStringLiteral("Tahoma"), 13));
    m_heading->setFont(Fonts::pixelFont(QStringLiteral("Tahoma"), 16, true));
    m_heading->setWordWrap(true);
    // A title with < or & in it appears as written instead of being taken for markup.
    m_heading->setTextFormat(Qt::PlainText);

    // The browser must not load a clicked link itself: followLink decides between a topic and an
    // outside address.
    m_browser->setOpenLinks(false);
    m_browser->setAccessibleName(text(helptexts::textName));
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(m_contentsButton, &QPushButton::clicked, this, &HelpViewer::showContents);
    connect(m_backButton, &QPushButton::clicked, this, &HelpViewer::goBack);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_contentsButton);
    buttons->addWidget(m_backButton);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_heading);
    layout->addWidget(m_browser, 1);

    resize(m_preferredSize);
    m_backButton->setEnabled(false);
}

void HelpViewer::openFile(const QString &name, const QString &path)
{
    // The same file keeps its topic and history; a path that failed before is tried again.
    if (!path.isEmpty() && path == m_path && m_error.isEmpty())
        return; // already loaded
    m_path = path;
    m_error.clear();
    m_history.clear();
    // Without this the first showTopic would put a topic number of the previous file into the new
    // history.
    m_current = -1;
    if (path.isEmpty())
        m_error = QStringLiteral("Не найден файл справки «%1».").arg(name);
    else if (!m_file.load(path))
        m_error = QStringLiteral("Не удалось прочитать файл справки «%1».").arg(QFileInfo(path).absoluteFilePath());
}

void HelpViewer::showTopic(int number)
{
    if (!m_error.isEmpty()) {
        showMessage(m_error);
        return;
    }
    // Topics 1, 2, 2, 3 shown in turn leave 1, 2 in the history: the first has no predecessor and
    // the repeat adds nothing.
    if (m_current >= 0 && m_current != number)
        m_history.append(m_current);
    display(number);
}

void HelpViewer::goBack()
{
    if (m_history.isEmpty())
        return;
    // Not through showTopic, which would record the topic being left and make Back swing between
    // two topics. The entry is off the list before display sets the button's state.
    display(m_history.takeLast());
}

void HelpViewer::display(int number)
{
    // A number the file lacks becomes current too, so Back can return to its message.
    m_current = number;
    m_backButton->setEnabled(!m_history.isEmpty());
    m_contentsButton->setEnabled(true);
    if (!m_file.contains(number)) {
        m_heading->setText(QStringLiteral("Раздел не найден"));
        m_browser->setPlainText(QStringLiteral("В файле справки нет раздела %1.").arg(number));
    } else {
        const HelpFile::Topic topic = m_file.topic(number);
        m_heading->setText(topic.title);
        m_browser->setHtml(topic.html);
    }
    // Reads the heading set just above, so it has to come after both branches.
    setWindowTitle((m_heading->text() + text(helptexts::titleJoin) + m_programTitle).trimmed());
}

void HelpViewer::showMessage(const QString &message)
{
    m_current = -1;
    m_heading->setText(QStringLiteral("Справка недоступна"));
    m_browser->setPlainText(message);
    m_contentsButton->setEnabled(false);
    m_backButton->setEnabled(false);
    setWindowTitle(QStringLiteral("Справка %1").arg(m_programTitle).trimmed());
}

QString HelpViewer::heading() const
{
    return m_heading->text();
}

QString HelpViewer::bodyText() const
{
    return m_browser->toPlainText();
}

void HelpViewer::followLink(const QUrl &url)
{
    // "topic:12" has the path "12" and shows topic 12; a topic link without a valid number does
    // nothing.
    if (url.scheme() == u"topic") {
        bool ok = false;
        const int number = url.path().toInt(&ok);
        if (ok)
            showTopic(number);
        return;
    }
    Addresses::open(url.toString(), this);
}

QRect HelpViewer::placeBeside(const QRect &window, QSize viewer, const QRect &area)
{
    // Has to precede the clamp, whose upper limit would fall below its lower one for a viewer
    // taller than the area.
    viewer = viewer.boundedTo(area.size());
    const int top = std::clamp(window.top(), area.top(), area.bottom() + 1 - viewer.height());
    // On an area 1920 wide from 0, a window covering 0 to 1499 leaves 1919 - 1499 - 8 = 412: a 480
    // wide viewer is narrowed to 412 and starts at 1508, ending at 1919.
    const int roomRight = area.right() - window.right() - gap;
    const int roomLeft = window.left() - area.left() - gap;
    const int room = std::max(roomRight, roomLeft);
    if (room >= minimumWidth) {
        const int width = std::min(viewer.width(), room);
        const int left = roomRight >= width ? window.right() + 1 + gap : window.left() - gap - width;
        return {left, top, width, viewer.height()};
    }
    // No room on either side: over the window, at the screen's edge on the
    // side with more room, so that it covers as little as it can.
    const int left = roomRight >= roomLeft ? area.right() + 1 - viewer.width() : area.left();
    return {left, top, viewer.width(), viewer.height()};
}

void HelpViewer::present(QWidget *beside)
{
    if (!beside)
        beside = QApplication::activeWindow();
    // If the viewer itself is active, the window remembered earlier stays the one to return to.
    if (beside && beside != this)
        m_asker = beside->window();
    if (!isVisible()) {
        const QScreen *screen = beside ? beside->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // The frame the window manager puts round the viewer is taken
            // to be the one round the window beside it.
            QMargins frame;
            if (beside) {
                const QRect outer = beside->frameGeometry();
                const QRect inner = beside->geometry();
                frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                 outer.right() - inner.right(), outer.bottom() - inner.bottom());
            }
            const QRect area = screen->availableGeometry();
            const QRect window = beside ? beside->frameGeometry() : QRect(area.center(), QSize(1, 1));
            // Placement works on frame sizes: margins of 4, 30, 4, 4 make 480 by 460 into 488 by
            // 494. They come off again below because resize excludes the frame, while move
            // includes it.
            const QSize outerSize = m_preferredSize.grownBy(frame);
            const QRect place = placeBeside(window, outerSize, area);
            resize(place.size().shrunkBy(frame));
            move(place.topLeft());
        }
    }
    // A minimised viewer counts as visible and skipped the placement; this restores it where it
    // was.
    showNormal();
    raise();
    activateWindow();
}

void HelpViewer::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // Once the viewer is gone the window manager gives the keyboard to a
    // window of its choosing, or to none: the window help was asked from
    // takes it back itself.
    if (event->isAccepted() && isActiveWindow() && m_asker) {
        // Runs from the event loop, after the close has finished. With m_asker as context, the
        // call is dropped if that window is destroyed first.
        QTimer::singleShot(0, m_asker, [asker = m_asker] {
            if (asker && asker->isVisible() && !asker->isMinimized() && !asker->isActiveWindow())
                asker->activateWindow();
        });
    }
}

void HelpViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through closeEvent, so the keyboard is handed back as with the close button.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace platform
