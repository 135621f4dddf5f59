#pragma once

#include "platform/widgets/window.h"

#include <memory>

namespace Ui {
class SplashWindow;
}

// Shown while the program creates its windows.
class SplashWindow : public platform::Window
{
    Q_OBJECT

public:
    explicit SplashWindow(QWidget *parent = nullptr);
    ~SplashWindow() override;

    // Shows the window and returns once it is on screen.
    void showNow();

private:
    std::unique_ptr<Ui::SplashWindow> m_ui;
};
