#pragma once

#include "platform/form.h"

#include <memory>

namespace Ui {
class TForm1;
}

class TForm5;
namespace test1 {
class TForm3;
}
namespace test2 {
class TForm2;
}
namespace test3 {
class TForm4;
}

// The main window: the hub that opens the tests, help, About and the site.
class TForm1 : public platform::Form
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The windows this one opens. They are made right after this window's
    // first paint, so that a test opens at once when asked for; or earlier,
    // the first time one is needed. A test window resets itself as it is
    // made, so it opens at its first question.
    test2::TForm2 *loveScale();
    test1::TForm3 *multipleChoice();
    test3::TForm4 *yesNo();
    TForm5 *about();

    void N11Click();
    void N21Click();
    void N2Click();
    void N3Click() { close(); }
    void N8Click();
    void Label1Click();
    void N6Click();

    const Ui::TForm1 &ui() const { return *m_ui; }

    // The splash, once hidden, is kept as long as this window: a screen
    // reader still working through start-up's events asks about its
    // controls well after they have left the screen.
    void keepHiddenSplash(std::unique_ptr<QWidget> splash) { m_splash = std::move(splash); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openTest(platform::Form *test);

    std::unique_ptr<Ui::TForm1> m_ui;
    test2::TForm2 *m_loveScale = nullptr;
    test1::TForm3 *m_multipleChoice = nullptr;
    test3::TForm4 *m_yesNo = nullptr;
    TForm5 *m_about = nullptr;
    std::unique_ptr<QWidget> m_splash;
};
