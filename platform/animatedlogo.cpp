/*
 * Plays a picture of one or more frames in a widget. load() decodes all frames up front into
 * m_frames, with a matching list of delays, and picks the starting frame. A single-shot timer then
 * calls advance(), which steps m_current, repaints and rearms the timer with the new frame's own
 * delay.
 */
#include "platform/animatedlogo.h"

#include "platform/picture.h"

#include <QFileInfo>
#include <QImageReader>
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
    // Stopped first: a failed load leaves no frames, and a late tick would make advance() take a
    // remainder by zero.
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
    QImageReader reader;
    Picture::prepare(reader, source);
    QImage image;
    while (reader.read(&image)) {
        QPixmap frame = QPixmap::fromImage(image);
        frame.setDevicePixelRatio(ratio);
        m_frames.append(frame);
        const int delay = reader.nextImageDelay();
        m_delays.append(delay > 0 ? delay : fallbackDelay);
    }
    if (m_frames.isEmpty())
        return false;
    // With 5 frames, a firstFrame of 9 becomes 4 and -1 becomes 0.
    m_current = qBound(0, firstFrame, int(m_frames.size()) - 1);
    update();
    if (m_frames.size() > 1)
        m_timer.start(m_delays.at(m_current));
    return true;
}

void AnimatedLogo::advance()
{
    // Wraps after the last frame: with 5 frames, (4 + 1) % 5 is 0.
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
