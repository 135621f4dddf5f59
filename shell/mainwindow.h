#pragma once

#include "platform/widgets/window.h"

#include <memory>

namespace Ui {
class MainWindow;
}

class AboutWindow;
namespace multiplechoice {
class MultipleChoiceWindow;
}
namespace lovescale {
class LoveScaleWindow;
}
namespace yesno {
class YesNoWindow;
}

// The main window: the hub that opens the tests, help, About and the site.
class MainWindow : public platform::Window
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The windows this one opens. They are made right after this window's
    // first paint, so that a test opens at once when asked for; or earlier,
    // the first time one is needed. A test starts again each time it opens.
    lovescale::LoveScaleWindow *loveScale();
    multiplechoice::MultipleChoiceWindow *multipleChoice();
    yesno::YesNoWindow *yesNo();
    AboutWindow *about();

    void openLoveScale();
    void openMultipleChoice();
    void openYesNo();
    void showHelpContents();
    void openHomePage();
    void showAbout();

    const Ui::MainWindow &ui() const { return *m_ui; }

    // The splash, once hidden, is kept as long as this window: a screen
    // reader still working through start-up's events asks about its
    // controls well after they have left the screen.
    void keepHiddenSplash(std::unique_ptr<QWidget> splash) { m_splash = std::move(splash); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openTest(platform::Window *test);

    std::unique_ptr<Ui::MainWindow> m_ui;
    lovescale::LoveScaleWindow *m_loveScale = nullptr;
    multiplechoice::MultipleChoiceWindow *m_multipleChoice = nullptr;
    yesno::YesNoWindow *m_yesNo = nullptr;
    AboutWindow *m_about = nullptr;
    std::unique_ptr<QWidget> m_splash;
};
