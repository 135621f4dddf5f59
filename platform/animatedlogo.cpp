#include "platform/animatedlogo.h"

#include <QImageReader>
#include <QPainter>

namespace platform {

namespace {
constexpr int fallbackDelay = 100; // ms, for frames that give none
}

AnimatedLogo::AnimatedLogo(QWidget *parent)
    : QWidget(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AnimatedLogo::advance);
}

bool AnimatedLogo::load(const QString &fileName, int firstFrame)
{
    m_timer.stop();
    m_frames.clear();
    m_delays.clear();
    QImageReader reader(fileName);
    QImage image;
    while (reader.read(&image)) {
        m_frames.append(QPixmap::fromImage(image));
        const int delay = reader.nextImageDelay();
        m_delays.append(delay > 0 ? delay : fallbackDelay);
    }
    if (m_frames.isEmpty())
        return false;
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
