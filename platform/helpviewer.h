#pragma once

#include "platform/helpfile.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace platform {

// A window of its own that shows the help file's topics, with the topic's
// title, a way back to the contents and back to the topic seen before.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // name is what the program calls the file; path where it was found
    // (empty when it was not).
    void openFile(const QString &name, const QString &path);
    void showTopic(int number);
    void showContents() { showTopic(HelpFile::contents); }
    void goBack();
    void present();

    int currentTopic() const { return m_current; }
    QString heading() const;
    QString bodyText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void display(int number);
    void showMessage(const QString &message);
    void followLink(const QUrl &url);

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
