#pragma once

#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace platform {

// Plays an animated GIF in a loop by itself, starting from a chosen frame.
// QMovie plays GIFs too, but Qt's GIF reader cannot jump to a frame, so a
// movie starts at frame 0, and on a scaled screen its frames would need the
// double-size file's pixel ratio set one by one; decoding the 20 small
// frames once does both.
class AnimatedLogo : public QWidget
{
    Q_OBJECT

public:
    explicit AnimatedLogo(QWidget *parent = nullptr);

    // Frames are numbered from 0. Returns false when the picture cannot be read.
    bool load(const QString &fileName, int firstFrame);

    int frameCount() const { return int(m_frames.size()); }
    int currentFrame() const { return m_current; }
    int frameDelay(int frame) const { return m_delays.value(frame); }
    bool isRunning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void advance();

    QList<QPixmap> m_frames;
    QList<int> m_delays;
    QTimer m_timer;
    int m_current = 0;
};

} // namespace platform
