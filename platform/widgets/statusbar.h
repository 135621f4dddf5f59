#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace platform {

// A status bar of fixed-width sunken panels laid out from the left; the
// last one takes the rest of the bar. QStatusBar has no panels of a set
// width: it stretches and reorders its widgets, and keeps a size grip.
class StatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent = nullptr);

    void setPanelWidths(const QList<int> &widths);
    int panelCount() const { return int(m_panels.size()); }
    QLabel *panel(int index) const;

    void setPanelText(int index, const QString &text);
    QString panelText(int index) const;
    // A panel's text is what a screen reader reads as its name; this says
    // what the panel is for.
    void setPanelDescription(int index, const QString &description);

private:
    QHBoxLayout *m_layout;
    QList<QLabel *> m_panels;
};

} // namespace platform
