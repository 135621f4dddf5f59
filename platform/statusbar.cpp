#include "platform/statusbar.h"

#include "platform/accessible.h"

#include <QLabel>

namespace platform {

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
}

void StatusBar::setPanelWidths(const QList<int> &widths)
{
    qDeleteAll(m_panels);
    m_panels.clear();
    m_edges.clear();
    int x = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        auto *label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        label->setTextFormat(Qt::PlainText);
        m_panels.append(label);
        m_edges.append(x);
        x += widths[i];
    }
    layoutPanels();
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanels();
}

// As in the desktop's own status bars, the last panel runs on to the bar's
// right edge; the others keep their widths, with a small gap between them.
void StatusBar::layoutPanels()
{
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        const int left = m_edges[i];
        const bool last = i + 1 == m_panels.size();
        const int right = last ? width() : m_edges[i + 1] - 2;
        // One pixel of the bar's edge stays visible above the panels.
        m_panels[i]->setGeometry(left, 2, right - left, height() - 2);
    }
}

QLabel *StatusBar::panel(int index) const
{
    return m_panels.value(index);
}

void StatusBar::setPanelText(int index, const QString &text)
{
    if (QLabel *label = panel(index))
        label->setText(text);
}

QString StatusBar::panelText(int index) const
{
    const QLabel *label = panel(index);
    return label ? label->text() : QString();
}

void StatusBar::setPanelDescription(int index, const QString &description)
{
    if (QLabel *label = panel(index))
        platform::setAccessibleDescription(label, description);
}

} // namespace platform
