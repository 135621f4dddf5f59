// What the installed program relies on: its help file under the install
// prefix, and Qt's own texts in Russian.

#include "helpers.h"

#include "platform/system/translations.h"
#include "testwindows/multiplechoicewindow.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QtTest>

namespace {

// The menu belongs to the box; it is taken down once read.
QStringList actionTexts(QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    delete menu;
    return texts;
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpFileLookedForWhereItIsInstalled()
    {
        platform::Application::setHelpFile(QStringLiteral("Lovehelp.hlp"));
        // Where the system's installation puts it: Linux's data folder, or
        // beside the program (Windows, INSTALLED_DATADIR empty).
        const QString folder = QStringLiteral(INSTALLED_DATADIR);
        const QString installed = QDir(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder)
                                      .filePath(QStringLiteral("Lovehelp.hlp"));
        QVERIFY2(platform::Application::helpFileCandidates().contains(installed),
                 qPrintable(platform::Application::helpFileCandidates().join(QLatin1Char('\n'))));
    }

    void contextMenusInRussian_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("text box of a test") << "QTextEdit";
        QTest::newRow("one-line box") << "QLineEdit";
    }

    // Start-up loads Qt's translation, so a text box's own menu is Russian.
    void contextMenusInRussian()
    {
        QFETCH(QString, box);
        const std::unique_ptr<MainWindow> main = startup::startUp();
        QStringList texts;
        if (box == QLatin1String("QTextEdit")) {
            auto *test = windowOf<multiplechoice::MultipleChoiceWindow>(main.get());
            QVERIFY(test);
            auto *textBox = test->findChild<QTextEdit *>();
            QVERIFY(textBox);
            texts = actionTexts(textBox->createStandardContextMenu());
        } else {
            QLineEdit line(QStringLiteral("текст"));
            texts = actionTexts(line.createStandardContextMenu());
        }
        for (const QString &expected : {QStringLiteral("&Копировать"), QStringLiteral("Выделить всё")})
            QVERIFY2(texts.contains(expected), qPrintable(texts.join(QLatin1String(" | "))));
    }

    void loadingAgainIsHarmless()
    {
        QVERIFY(platform::Translations::loadQtRussian());
        QVERIFY(platform::Translations::loadQtRussian());
        QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "Select All"), QStringLiteral("Выделить всё"));
    }
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
