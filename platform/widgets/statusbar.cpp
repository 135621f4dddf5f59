#include "platform/widgets/statusbar.h"

#include "platform/widgets/accessible.h"

#include <QHBoxLayout>
#include <QLabel>

namespace platform {

namespace {

// The gap between two panels.
constexpr int gap = 2;

} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    // One pixel of the bar's edge stays visible above the panels.
    m_layout->setContentsMargins(0, 2, 0, 0);
    m_layout->setSpacing(gap);
    // The window sizes the bar; its panels never resize it.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
}

// As in the desktop's own status bars, the last panel runs on to the bar's
// right edge; the others keep their widths, with a small gap between them.
void StatusBar::setPanelWidths(const QList<int> &widths)
{
    qDeleteAll(m_panels); // each leaves the layout as it goes
    m_panels.clear();
    for (qsizetype i = 0; i < widths.size(); ++i) {
        auto *label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        label->setTextFormat(Qt::PlainText);
        // The panels sit where the bar puts them, whatever margins a style
        // gives framed widgets in layouts.
        label->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        const bool last = i + 1 == widths.size();
        if (last) {
            // Takes what the others leave, however long its text.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            // A width runs from a panel's left edge to the next one's.
            label->setFixedWidth(widths[i] - gap);
        }
        m_layout->addWidget(label, last ? 1 : 0);
        m_panels.append(label);
    }
    // Placed now rather than when the bar is first shown: the panels of a
    // hidden window have their places too.
    m_layout->activate();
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
