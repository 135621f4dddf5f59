#pragma once

#include "platform/form.h"

#include <memory>

namespace Ui {
class TForm1;
}

namespace platform {
class Form;
}

// The main window: the hub that opens the tests, help, About and the site.
class TForm1 : public platform::Form
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The windows this one opens; created after it at start-up.
    struct Windows {
        platform::Form *loveScale = nullptr;
        platform::Form *multipleChoice = nullptr;
        platform::Form *yesNo = nullptr;
        platform::Form *about = nullptr;
    };
    void setWindows(const Windows &windows) { m_windows = windows; }

    void N11Click() { openTest(m_windows.loveScale); }
    void N21Click() { openTest(m_windows.multipleChoice); }
    void N2Click() { openTest(m_windows.yesNo); }
    void N3Click() { close(); }
    void N8Click();
    void Label1Click();
    void N6Click();

    const Ui::TForm1 &ui() const { return *m_ui; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void openTest(platform::Form *test);

    std::unique_ptr<Ui::TForm1> m_ui;
    Windows m_windows;
};
