#pragma once

#include "testwindows/testwindow.h"

#include <memory>

namespace Ui {
class LoveScaleWindow;
}

namespace lovescale {

// The love scale test "Любишь или любит?": fourteen statements, four
// answers each, and a key the reader compares the total with.
class LoveScaleWindow : public quiz::TestWindow
{
    Q_OBJECT

public:
    explicit LoveScaleWindow(QWidget *mainWindow);
    ~LoveScaleWindow() override;

    const Ui::LoveScaleWindow &ui() const { return *m_ui; }

private:
    std::unique_ptr<Ui::LoveScaleWindow> m_ui;
};

} // namespace lovescale
