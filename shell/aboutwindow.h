#pragma once

#include "platform/widgets/window.h"

#include <memory>

namespace Ui {
class AboutWindow;
}

// The About window: the collection, its version, the author and links.
class AboutWindow : public platform::Window
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);
    ~AboutWindow() override;

    const Ui::AboutWindow &ui() const { return *m_ui; }

protected:
    void opening() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::AboutWindow> m_ui;
};
