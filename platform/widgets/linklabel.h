#pragma once

#include <QLabel>
#include <QPointer>

namespace platform {

// A label that acts as a hyperlink: hand cursor, navy at rest, blue from the
// first mouse move over it until the mouse leaves; a click opens its
// address. Two labels can be paired to light up as one link. QLabel's own
// links (rich text) colour by the palette, not by the mouse, and cannot
// pair two labels.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget *parent = nullptr);

    static QColor restColour() { return QColor(0, 0, 128); }
    static QColor litColour() { return QColor(0, 0, 255); }

    QString address() const { return m_address; }
    void setAddress(const QString &address);

    void setPartner(LinkLabel *partner);
    bool isLit() const { return m_lit; }
    QColor textColour() const;

    // What a click does: opens the address, or says beside the link that
    // it could not.
    void follow();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setLit(bool lit);
    void paint(bool lit);

    QString m_address;
    QPointer<LinkLabel> m_partner;
    bool m_lit = false;
    bool m_pressed = false;
};

} // namespace platform
