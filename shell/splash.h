#pragma once

#include "platform/form.h"

#include <memory>

namespace Ui {
class TSplashForm;
}

// Shown while the program creates its windows.
class TSplashForm : public platform::Form
{
    Q_OBJECT

public:
    explicit TSplashForm(QWidget *parent = nullptr);
    ~TSplashForm() override;

    // Shows the window and returns once it is on screen.
    void showNow();

private:
    std::unique_ptr<Ui::TSplashForm> m_ui;
};
