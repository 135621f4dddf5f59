#pragma once

#include "platform/text/helpfile.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace platform {

// A window of its own that shows the help file's topics, with the topic's
// title, a way back to the contents and back to the topic seen before: a
// QTextBrowser with the buttons and the placement beside the asking window
// that a help window needs.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // The program's title, which the viewer's own title names.
    void setProgramTitle(const QString &title) { m_programTitle = title; }
    // name is what the program calls the file; path where it was found
    // (empty when it was not).
    void openFile(const QString &name, const QString &path);
    void showTopic(int number);
    void showContents() { showTopic(HelpFile::contents); }
    void goBack();
    // Shows the viewer beside the window that asked for help; a viewer
    // already on screen stays where it is. Closed while it has the keyboard,
    // the viewer hands it back to that window.
    void present(QWidget *beside = nullptr);

    // Where a viewer of the given frame size goes beside a window's frame:
    // to its right or left where the screen area has room, narrowed down
    // to minimumWidth if need be; over the window only where there is no
    // room. Returns the viewer's frame.
    static QRect placeBeside(const QRect &window, QSize viewer, const QRect &area);
    static constexpr int gap = 8;
    static constexpr int minimumWidth = 320;

    int currentTopic() const { return m_current; }
    QString heading() const;
    QString bodyText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void display(int number);
    void showMessage(const QString &message);
    void followLink(const QUrl &url);

    QString m_programTitle;
    QPointer<QWidget> m_asker;
    QSize m_preferredSize{480, 460};
    HelpFile m_file;
    QString m_path;
    QString m_error;
    int m_current = -1;
    QList<int> m_history;
    QLabel *m_heading;
    QTextBrowser *m_browser;
    QPushButton *m_contentsButton;
    QPushButton *m_backButton;
};

} // namespace platform
