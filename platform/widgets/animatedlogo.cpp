/*
 * Decodes the picture up front into two parallel lists, pixmaps and delays, both indexed by
 * m_current. load() starts a single-shot timer; each timeout runs advance(), which steps the
 * index, repaints and restarts the timer with the new frame's own delay.
 */
#include "platform/widgets/animatedlogo.h"

#include "platform/widgets/picture.h"

#include <QFileInfo>
#include <QPainter>

namespace platform {

namespace {
constexpr int fallbackDelay = 100; // ms, for frames that give none
} // namespace

AnimatedLogo::AnimatedLogo(QWidget *parent)
    : QWidget(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AnimatedLogo::advance);
}

bool AnimatedLogo::load(const QString &fileName, int firstFrame)
{
    // Stopped first, so that after a failed load no timeout runs advance() on an empty list, where
    // its modulo would divide by zero.
    m_timer.stop();
    m_frames.clear();
    m_delays.clear();
    // On a scaled screen the double-size drawing, where there is one, stays sharp.
    QString source = fileName;
    qreal ratio = 1;
    if (devicePixelRatioF() > 1) {
        const QString sharper = Picture::doubleSizeName(fileName);
        if (QFileInfo::exists(sharper)) {
            source = sharper;
            ratio = 2;
        }
    }
    const QList<Picture::Frame> frames = Picture::frames(source);
    for (const Picture::Frame &frame : frames) {
        QPixmap pixmap = QPixmap::fromImage(frame.image);
        // At ratio 2, a frame 200 pixels wide is drawn 100 units wide.
        pixmap.setDevicePixelRatio(ratio);
        m_frames.append(pixmap);
        m_delays.append(frame.delay > 0 ? frame.delay : fallbackDelay);
    }
    if (m_frames.isEmpty())
        return false;
    // With 20 frames, 25 becomes 19 and -1 becomes 0.
    m_current = qBound(0, firstFrame, int(m_frames.size()) - 1);
    update();
    if (m_frames.size() > 1)
        m_timer.start(m_delays.at(m_current));
    return true;
}

void AnimatedLogo::advance()
{
    m_current = (m_current + 1) % int(m_frames.size());
    update();
    m_timer.start(m_delays.at(m_current));
}

void AnimatedLogo::paintEvent(QPaintEvent *)
{
    if (m_frames.isEmpty())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_frames.at(m_current));
}

} // namespace platform
