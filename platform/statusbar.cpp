#include "platform/statusbar.h"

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
    int x = 0;
    for (int width : widths) {
        auto *label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        label->setTextFormat(Qt::PlainText);
        // One pixel of the bar's edge stays visible above the panels.
        label->setGeometry(x, 2, width - 2, height() - 2);
        x += width;
        m_panels.append(label);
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

void StatusBar::setPanelName(int index, const QString &name)
{
    if (QLabel *label = panel(index))
        label->setAccessibleName(name);
}

} // namespace platform
