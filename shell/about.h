#pragma once

#include "platform/form.h"

#include <memory>

namespace Ui {
class TForm5;
}

// The About window: the collection, its version, the author and links.
class TForm5 : public platform::Form
{
    Q_OBJECT

public:
    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    void Button1Click() { close(); }

    const Ui::TForm5 &ui() const { return *m_ui; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::TForm5> m_ui;
};
