// The windows as laid out: where every control sits, which font and colour
// it shows, and that no text the program can put on screen is clipped.

#include "helpers.h"

#include "platform/text/fonts.h"
#include "platform/widgets/window.h"
#include "platform/widgets/linklabel.h"
#include "platform/widgets/statusbar.h"
#include "platform/system/system.h"
#include "testwindows/testwindow.h"
#include "testwindows/multiplechoicewindow.h"
#include "core/multiplechoice.h"
#include "testwindows/lovescalewindow.h"
#include "core/lovescale.h"
#include "testwindows/yesnowindow.h"
#include "core/yesno.h"
#include "shell/aboutwindow.h"
#include "shell/splashwindow.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

#include <climits>
#include <span>

namespace {

// The windows by the names the test rows use.
const char *const windowNames[] = {"splash", "main", "love scale", "multiple choice", "yes-no", "about"};

// How much of a control's place is fixed.
enum class Fit {
    // geometry() reads this less strictly for a one-line label: if its text made it wider than the
    // place, the width must equal platform::Window::textWidth() and the left edge or the centre
    // must hold instead.
    Exact,        // left, top, width and height
    TextFromLeft, // sized to its text: left, top and height
    TextCentred,  // sized to its text around its centre: centre, top and height
    Corner,       // only left and top are laid down
    // The row's top and the button's size must match exactly, while the left edge may lie anywhere
    // from 430 to 432.
    AnswerColumn, // an answer button beside its option row
};

// One expected position, in the coordinates of QWidget::geometry(), so x and y count from the
// parent's corner and not from the window's. Which of the four numbers are compared depends on
// fit: Corner ignores w and h, TextFromLeft ignores w, and TextCentred uses x and w together to
// find the centre.
struct Place {
    // The object name looked up anywhere below the window's central widget, so a control inside a
    // panel is found as well.
    const char *control;
    // The object name the direct parent must have. Moving a control into another container changes
    // its coordinates, so both must be updated together here.
    const char *parent;
    int x, y, w, h;
    Fit fit;
};

// Object name of the central widget in each of the six windows. geometry() compares it with the
// name of the real parent, so renaming a central widget fails every row that uses it.
constexpr const char *client = "centralwidget";

// Apart from the panel itself, these are placed from the panel's corner. The panel ends at 161 ×
// 217, one pixel short of the 162 × 218 client area that clientArea_data() expects.
constexpr Place splashPlaces[] = {
    {"panel", client, 0, 0, 161, 217, Fit::Exact},
    {"bevel", "panel", 8, 8, 145, 177, Fit::Exact},
    {"subtitleLabel", "panel", 20, 8, 122, 13, Fit::Exact},
    {"picture", "panel", 16, 24, 129, 137, Fit::Exact},
    {"titleLabel", "panel", 8, 168, 144, 13, Fit::Exact},
    {"loadingLabel", "panel", 32, 192, 97, 16, Fit::Exact},
};

// The labels and links lie over the bevel but are its siblings, not its children, so their numbers
// count from the client area. For example, trademarkLabel ends at 512 + 11 = 523, inside the
// bevel's right edge at 16 + 513 = 529.
constexpr Place mainPlaces[] = {
    {"bevel", client, 16, 0, 513, 225, Fit::Exact},
    {"wisdomLabel", client, 79, 16, 387, 19, Fit::Exact},
    {"wisdomEndLabel", client, 135, 40, 279, 19, Fit::Exact},
    {"firstStepLabel", client, 91, 72, 182, 19, Fit::Exact},
    {"homePageLink", client, 280, 72, 190, 19, Fit::TextFromLeft},
    {"topicsLabel", client, 80, 104, 96, 16, Fit::Exact},
    {"testsLink", client, 80, 128, 146, 16, Fit::Exact},
    {"palmistryLink", client, 80, 152, 71, 16, Fit::Exact},
    {"otherTopicsLink", client, 80, 176, 105, 16, Fit::Exact},
    {"newsHeadingLabel", client, 336, 104, 107, 16, Fit::Exact},
    {"newsLabel", client, 304, 128, 168, 42, Fit::Exact},
    {"logo", client, 392, 192, 25, 25, Fit::Exact},
    {"brandLabel", client, 416, 192, 91, 24, Fit::Exact},
    {"trademarkLabel", client, 512, 192, 11, 13, Fit::Exact},
    {"loveScaleButton", client, 19, 240, 75, 25, Fit::Exact},
    {"multipleChoiceButton", client, 115, 240, 75, 25, Fit::Exact},
    {"yesNoButton", client, 211, 240, 75, 25, Fit::Exact},
    {"quitButton", client, 456, 240, 75, 25, Fit::Exact},
};

// The status bar's top follows from the client height: 302 - 19 = 283. Changing that height means
// changing this row, clientArea_data() and the controls' layout together, because statusBar()
// computes the same position from clientSize().
constexpr Place loveScalePlaces[] = {
    {"questionBox", client, 32, 8, 473, 65, Fit::Exact},
    {"resultBox", client, 32, 88, 473, 89, Fit::Exact},
    {"answerButton1", client, 32, 200, 81, 25, Fit::Exact},
    {"answerButton2", client, 136, 200, 113, 25, Fit::Exact},
    {"answerButton3", client, 272, 200, 97, 25, Fit::Exact},
    {"answerButton4", client, 392, 200, 113, 25, Fit::Exact},
    {"leaveTestButton", client, 32, 240, 97, 25, Fit::Exact},
    {"restartButton", client, 160, 240, 129, 25, Fit::Exact},
    {"quitButton", client, 320, 240, 129, 25, Fit::Exact},
    {"helpButton", client, 480, 240, 25, 25, Fit::Exact},
    {"statusBar", client, 0, 283, 536, 19, Fit::Exact},
};

// The option rows (А … К) are added row by row; see rowPlaces().
constexpr Place multipleChoicePlaces[] = {
    {"sourceLabel", client, 32, 8, 454, 16, Fit::Exact},
    {"questionBox", client, 32, 32, 465, 73, Fit::Exact},
    {"resultPanel", client, 32, 112, 465, 329, Fit::Exact},
    {"resultBox", "resultPanel", 44, 32, 377, 257, Fit::Exact},
    {"leaveTestButton", client, 31, 456, 98, 25, Fit::Exact},
    {"restartButton", client, 152, 456, 153, 25, Fit::Exact},
    {"quitButton", client, 328, 456, 121, 25, Fit::Exact},
    {"helpButton", client, 472, 456, 25, 25, Fit::Exact},
    {"statusBar", client, 0, 500, 536, 19, Fit::Exact},
};

// There is no result box here: questionBox also shows the result, which is why textBoxesFit_data()
// measures the result bands in it.
constexpr Place yesNoPlaces[] = {
    {"sourceLabel", client, 52, 8, 432, 13, Fit::Exact},
    {"questionBox", client, 32, 32, 393, 97, Fit::Exact},
    {"answerButton1", client, 446, 32, 75, 25, Fit::Exact},
    {"answerButton2", client, 446, 72, 75, 25, Fit::Exact},
    {"leaveTestButton", client, 32, 152, 97, 25, Fit::Exact},
    {"restartButton", client, 144, 152, 105, 25, Fit::Exact},
    {"quitButton", client, 264, 152, 123, 25, Fit::Exact},
    {"helpButton", client, 400, 152, 25, 25, Fit::Exact},
    {"statusBar", client, 0, 198, 537, 19, Fit::Exact},
};

// The captions marked Corner carry 0 × 0 because their size is not compared. downloadLink is held
// by its centre, 28 + 147 / 2 = 101.5, so its text may widen evenly to both sides.
constexpr Place aboutPlaces[] = {
    {"panel", client, 8, 8, 204, 209, Fit::Exact},
    {"collectionLabel", "panel", 15, 8, 173, 13, Fit::Exact},
    {"productLink", "panel", 24, 24, 154, 13, Fit::Exact},
    {"versionLabel", "panel", 38, 43, 128, 13, Fit::Exact},
    {"authorCaption", "panel", 15, 72, 0, 0, Fit::Corner},
    {"authorLabel", "panel", 79, 72, 102, 13, Fit::Exact},
    {"emailCaption", "panel", 15, 96, 0, 0, Fit::Corner},
    {"emailLink", "panel", 79, 96, 70, 13, Fit::TextFromLeft},
    {"siteCaption", "panel", 15, 120, 0, 0, Fit::Corner},
    {"siteLink", "panel", 79, 120, 110, 13, Fit::TextFromLeft},
    {"downloadCaption", "panel", 9, 152, 185, 13, Fit::Exact},
    {"downloadLink", "panel", 28, 168, 147, 13, Fit::TextCentred},
    {"downloadLinkEnd", "panel", 69, 184, 64, 13, Fit::Exact},
    {"okButton", client, 8, 224, 204, 25, Fit::Exact},
};

// Row 1 … 10 of the multiple-choice window: its letter, option box and
// answer button, all on the row's line.
constexpr int rowTop(int row) { return 120 + 32 * (row - 1); }

// An expected font, found by the pair of window key and control name. The family is the name the
// design asks for; the tests pass it through Fonts::drawnFamily() before comparing it with the
// control's own.
struct FontSpec {
    const char *window;
    const char *control;
    const char *family;
    int pixelSize;
    bool bold, italic, underline;
};

// A row here also takes its control out of the defaultFont test, which covers the text widgets
// that have no row. Removing a row therefore does not drop the check but turns it into one for the
// 11 px standard font.
constexpr FontSpec fontSpecs[] = {
    {"splash", "loadingLabel", "MS Sans Serif", 13, false, false, true},
    {"main", "wisdomLabel", "Tahoma", 16, false, false, false},
    {"main", "wisdomEndLabel", "Tahoma", 16, false, false, false},
    {"main", "firstStepLabel", "Tahoma", 16, true, false, false},
    {"main", "homePageLink", "Tahoma", 16, true, false, false},
    {"main", "topicsLabel", "Tahoma", 13, false, false, false},
    {"main", "testsLink", "Tahoma", 13, false, false, false},
    {"main", "palmistryLink", "Tahoma", 13, false, false, false},
    {"main", "otherTopicsLink", "Tahoma", 13, false, false, false},
    {"main", "newsHeadingLabel", "Tahoma", 13, true, false, false},
    {"main", "newsLabel", "Tahoma", 12, false, false, false},
    {"main", "brandLabel", "Times New Roman", 21, true, true, false},
    {"love scale", "questionBox", "Tahoma", 13, false, false, false},
    {"love scale", "resultBox", "Tahoma", 12, false, false, false},
    {"multiple choice", "sourceLabel", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "questionBox", "Arial", 13, false, false, false},
    {"multiple choice", "rowLabel1", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "rowLabel2", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "rowLabel3", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "rowLabel4", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "rowLabel5", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "rowLabel6", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "rowLabel7", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "rowLabel8", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "rowLabel9", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "rowLabel10", "MS Sans Serif", 13, false, false, false},
    {"multiple choice", "optionBox1", "Arial", 12, false, false, false},
    {"multiple choice", "optionBox2", "Arial", 12, false, false, false},
    {"multiple choice", "optionBox3", "Arial", 12, false, false, false},
    {"multiple choice", "optionBox4", "Arial", 12, false, false, false},
    {"multiple choice", "optionBox5", "Arial", 12, false, false, false},
    {"multiple choice", "optionBox6", "Arial", 12, false, false, false},
    {"multiple choice", "optionBox7", "Arial", 12, false, false, false},
    {"multiple choice", "optionBox8", "Arial", 12, false, false, false},
    {"multiple choice", "optionBox9", "Arial", 12, false, false, false},
    {"multiple choice", "optionBox10", "Arial", 12, false, false, false},
    {"multiple choice", "resultBox", "Arial", 13, false, false, false},
    {"yes-no", "sourceLabel", "MS Sans Serif", 11, false, false, false},
    {"yes-no", "questionBox", "Tahoma", 13, false, false, false},
    {"about", "collectionLabel", "Tahoma", 11, false, false, false},
    {"about", "productLink", "Tahoma", 11, false, false, false},
    {"about", "authorCaption", "Tahoma", 11, false, false, false},
    {"about", "authorLabel", "Tahoma", 11, false, false, false},
    {"about", "emailCaption", "Tahoma", 11, false, false, false},
    {"about", "siteCaption", "Tahoma", 11, false, false, false},
    {"about", "downloadCaption", "Tahoma", 11, false, false, false},
    {"about", "downloadLink", "MS Sans Serif", 11, false, false, true},
    {"about", "downloadLinkEnd", "MS Sans Serif", 11, false, false, true},
};

// Every other text of the program shows in this one.
constexpr FontSpec standardFont{"", "", "MS Sans Serif", 11, false, false, false};

// Returns a reference into the tables rather than a copy, because defaultFont_data() recognises
// the standard font by its address. A widget with an empty object name matches no row and gets
// standardFont, as the unnamed status-bar panels do.
const FontSpec &fontFor(const QString &window, const QString &control)
{
    for (const FontSpec &wanted : fontSpecs) {
        if (window == QLatin1String(wanted.window) && control == QLatin1String(wanted.control))
            return wanted;
    }
    return standardFont;
}

// Whether a font is drawn in the face its system set up for its family, or
// in one of the stand-ins the system named for it; never in a face Qt
// falls back to on its own (a serif one, where the system keeps the face's
// file out of Qt's sight).
bool drawnAsSetUp(const QFont &font, QString *drawn)
{
    *drawn = QRawFont::fromFont(font).familyName();
    // QFont::family() merely repeats what was asked for, so the comparison is with the family
    // QRawFont resolved. The drawn name is stored before this decision, which lets a caller put it
    // in the failure message.
    return drawn->compare(font.family(), Qt::CaseInsensitive) == 0
        || QFont::substitutes(font.family()).contains(*drawn, Qt::CaseInsensitive);
}

// A push button's frame and padding: a few pixels on either side of its caption.
constexpr int buttonMargins = 2 * 4;

// Turns the tables' char strings into QString; they are plain ASCII, so reading them as Latin-1
// loses nothing.
QString name(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// A control's name for messages; status-bar panels have none of their own.
QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    // The cast gives null for a widget with another kind of parent or none at all, and the class
    // name is used then.
    if (const auto *bar = qobject_cast<const platform::StatusBar *>(w->parentWidget())) {
        // Panels are matched by pointer and numbered from 1 in the name, so bar->panel(1) of
        // "statusBar" becomes "statusBar panel 2".
        for (int i = 0; i < bar->panelCount(); ++i) {
            if (bar->panel(i) == w)
                return QStringLiteral("%1 panel %2").arg(bar->objectName()).arg(i + 1);
        }
    }
    return QString::fromLatin1(w->metaObject()->className());
}

// Labels other than pictures, buttons with a caption, and text boxes.
bool showsText(const QWidget *w)
{
    // A label is decided here and never reaches the later branches. One without a picture counts
    // even when its text is empty, so filters that need text must test for it, as
    // oneLineLabelsFit_data() does.
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->pixmap().isNull();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return !button->text().isEmpty();
    // The pointer becomes a bool: an edit box counts whatever it holds at the moment, since its
    // text changes while the program runs.
    return qobject_cast<const QTextEdit *>(w);
}

// Room a one-line label leaves for its text, and the text's own extent.
struct LineRoom {
    // Both in pixels. The same type serves for the space available and the space needed, so a fit
    // is a comparison of the two members one by one.
    int width, height;
};

// Repeats QLabel's own arithmetic for where text may go, so that a one-line text can be judged
// without drawing it.
LineRoom roomOf(const QLabel *label)
{
    const QFontMetrics fm(label->font());
    int indent = label->indent();
    // A negative indent means QLabel works it out itself: half the width of an "x" when the label
    // has a frame, otherwise nothing. Using the raw -1 would add a pixel of room that does not
    // exist.
    if (indent < 0)
        indent = label->frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2 : 0;
    const QRect r = label->contentsRect();
    // contentsRect() already leaves out the frame. The margin applies on both sides, but the
    // indent is taken off once, as it shifts the text from one edge.
    return {r.width() - 2 * label->margin() - indent, r.height() - 2 * label->margin()};
}

LineRoom extentOf(const QFont &font, const QString &text)
{
    // Measures on one line without wrapping, so the result is meaningful only for labels that do
    // not wrap.
    const QFontMetrics fm(font);
    // Whichever reaches further: the pen's advance or the ink (an italic
    // overhang).
    const int width = qMax(fm.horizontalAdvance(text), fm.boundingRect(text).right() + 1);
    // The height is the font's full ascent and descent, not the ink of this text, so a label must
    // have room for tall and hanging letters even if its present text has none.
    return {width, fm.height()};
}

// Builds the message for a failed fit; the sizes are printed in the order width × height, needed
// first.
QString describe(const QString &text, const LineRoom &need, const LineRoom &room)
{
    return QStringLiteral("\"%1\" needs %2 × %3 px, has %4 × %5")
        .arg(text)
        .arg(need.width)
        .arg(need.height)
        .arg(room.width)
        .arg(room.height);
}

// Counts lines after wrapping, not paragraphs. The document must have been laid out at the wanted
// width beforehand, or the counts belong to an older layout.
int lineCount(const QTextDocument *document)
{
    int lines = 0;
    // A block without a layout counts as no lines instead of being dereferenced.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

} // namespace

// The windows are made and shown once in initTestCase(), which Qt Test runs before any data
// function. The data functions can therefore walk the live windows and put widget pointers into
// rows, and those stay valid because the windows live until the last test has run. A test that
// changes a control must put it back, since the following rows use the same windows.
class LayoutTest : public QObject
{
    Q_OBJECT

private:
    // Owns the main window, through which windowOf() finds the other windows except the splash.
    std::unique_ptr<MainWindow> m_main;
    // Held apart from the main window, so window() has to answer for it separately and
    // cleanupTestCase() destroys it by hand.
    std::unique_ptr<SplashWindow> m_splash;

    // Maps a key from windowNames to its window and gives null for an unknown key. The caller does
    // not own the result. Adding a window means extending both this chain and windowNames.
    platform::Window *window(const QString &key) const
    {
        if (key == QLatin1String("splash"))
            return m_splash.get();
        if (key == QLatin1String("main"))
            return m_main.get();
        if (key == QLatin1String("love scale"))
            return windowOf<lovescale::LoveScaleWindow>(m_main.get());
        if (key == QLatin1String("multiple choice"))
            return windowOf<multiplechoice::MultipleChoiceWindow>(m_main.get());
        if (key == QLatin1String("yes-no"))
            return windowOf<yesno::YesNoWindow>(m_main.get());
        if (key == QLatin1String("about"))
            return windowOf<AboutWindow>(m_main.get());
        return nullptr;
    }

    // A control of a window's client area (the test windows are children of
    // the main window, so the search stays inside the client area).
    template<typename T = QWidget>
    T *control(const QString &windowKey, const QString &controlName) const
    {
        const platform::Window *owner = window(windowKey);
        // Null stands for an unknown window as well as for a control that is missing or of another
        // type than T, so each test checks the result before using it.
        return owner ? owner->centralWidget()->findChild<T *>(controlName) : nullptr;
    }

    // One test row for each widget of every window that shows text and
    // passes the filter, tagged "window: control".
    template<typename Filter>
    void addTextWidgetRows(Filter keep) const
    {
        // The columns must be declared before the first row is added, and in the order in which
        // the row's values are streamed below.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QWidget *>("widget");
        for (const char *key : windowNames) {
            // The search goes through all levels and includes hidden widgets, so result panels
            // that are not on screen are covered too.
            const auto widgets = window(name(key))->centralWidget()->findChildren<QWidget *>();
            for (QWidget *w : widgets) {
                if (showsText(w) && keep(name(key), w))
                    QTest::addRow("%s: %s", key, qPrintable(nameOf(w))) << name(key) << w;
            }
        }
    }

    // The values are streamed in the order of the columns in geometry_data(): window, control,
    // parent, place, fit. A change to one side needs the same change on the other.
    static void addPlaces(const char *windowKey, std::span<const Place> places)
    {
        for (const Place &p : places) {
            QTest::addRow("%s: %s", windowKey, p.control)
                << name(windowKey) << name(p.control) << name(p.parent) << QRect(p.x, p.y, p.w, p.h)
                << int(p.fit);
        }
    }

    // Sets a text box's text, measures it, and puts the old text back.
    struct Measured {
        // Height of the whole document at the viewport's width, including the document's own
        // margins.
        qreal documentHeight;
        // The part of the box that can show text, without its frame; a document taller than this
        // would need scrolling.
        int viewportHeight;
        // Lines after wrapping, summed over all paragraphs.
        int lines;
    };
    // The box must be visible and laid out when this is called, because the viewport's size
    // decides both where the text wraps and how much of it fits.
    static Measured measure(QTextEdit *box, const QString &text)
    {
        const QString before = box->toPlainText();
        // The guard fires after the return value has been built, so the numbers describe the new
        // text although the box leaves with the old one. It restores plain text, so formatting
        // would not survive.
        const auto restore = qScopeGuard([&] { box->setPlainText(before); });
        box->setPlainText(text);
        QTextDocument *document = box->document();
        document->setTextWidth(box->viewport()->width());
        // The braces are evaluated from left to right: size() first completes the layout for the
        // new text, and lineCount() then reads the finished lines. Swapping the members would lose
        // that order.
        return {document->size().height(), box->viewport()->height(), lineCount(document)};
    }

private Q_SLOTS:
    // If a check in here fails, Qt Test skips the test functions, so they may rely on all six
    // windows being there.
    void initTestCase()
    {
        m_main = startProgram();
        // Start-up has removed its splash; this one is made the same way.
        platform::System::setUpSplashFaces();
        m_splash = std::make_unique<SplashWindow>();
        for (const char *key : windowNames) {
            platform::Window *shown = window(name(key));
            // Stops at a key that window() does not know, before the pointer is used, and prints
            // the key.
            QVERIFY2(shown, key);
            // Shown, so that every control has been laid out at its real size.
            shown->show();
            // Showing is asynchronous on many platforms; without the wait the first tests could
            // read sizes from before the layout.
            QVERIFY(QTest::qWaitForWindowExposed(shown));
        }
    }

    void cleanupTestCase()
    {
        // Done before the loop, so window("splash") returns null there and the check for null
        // skips it.
        m_splash.reset();
        for (const char *key : windowNames) {
            if (QWidget *opened = window(name(key)); opened && opened != m_main.get())
                opened->hide();
        }
    }

    // --- Where things are ---

    void clientArea_data()
    {
        // These are sizes without the menu bar; clientArea() adds its height where there is one.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSize>("size");
        QTest::newRow("splash") << name("splash") << QSize(162, 218);
        QTest::newRow("main") << name("main") << QSize(545, 283);
        QTest::newRow("love scale") << name("love scale") << QSize(536, 302);
        QTest::newRow("multiple choice") << name("multiple choice") << QSize(536, 519);
        QTest::newRow("yes-no") << name("yes-no") << QSize(537, 217);
        QTest::newRow("about") << name("about") << QSize(219, 259);
    }

    void clientArea()
    {
        QFETCH(QString, window);
        QFETCH(QSize, size);
        // QFETCH has declared a local variable named window that hides the method, hence the
        // this->.
        const platform::Window *shown = this->window(window);
        QCOMPARE(shown->centralWidget()->size(), size);
        QCOMPARE(shown->clientSize(), size);
        // Only the main window has a menu bar; it sits above the client
        // area, and the window is as high as both together.
        const QWidget *menu = shown->menuWidget();
        const QString menuName = window == QLatin1String("main") ? name("menuBar") : QString();
        // Works in both directions: the main window must have its menu bar, and a window with no
        // menu compares as an empty name.
        QCOMPARE(menu ? menu->objectName() : QString(), menuName);
        const int menuHeight = menu ? menu->height() : 0;
        QVERIFY(!menu || menuHeight > 0);
        // With a menu bar 20 px high, for example, the main window would have to be 545 × 303 and
        // its client area would start at y = 20. For the others menuHeight is 0 and both sizes are
        // equal.
        QCOMPARE(shown->size(), QSize(size.width(), size.height() + menuHeight));
        QCOMPARE(shown->centralWidget()->pos(), QPoint(0, menuHeight));
    }

    void geometry_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        // The enum travels as an int, and geometry() casts it back.
        QTest::addColumn<int>("fit");
        addPlaces("splash", splashPlaces);
        addPlaces("main", mainPlaces);
        addPlaces("love scale", loveScalePlaces);
        addPlaces("multiple choice", multipleChoicePlaces);
        for (int row = 1; row <= 10; ++row) {
            const QString letter = QStringLiteral("rowLabel%1").arg(row);
            const QString box = QStringLiteral("optionBox%1").arg(row);
            const QString button = QStringLiteral("answerButton%1").arg(row);
            // The letter's size is left open, hence the zeros; Fit::Corner never reads them.
            QTest::addRow("multiple choice: row %d letter", row)
                << name("multiple choice") << letter << name(client) << QRect(32, rowTop(row), 0, 0)
                << int(Fit::Corner);
            QTest::addRow("multiple choice: row %d option", row)
                << name("multiple choice") << box << name(client) << QRect(56, rowTop(row), 369, 25)
                << int(Fit::Exact);
            // The x of 432 is the right end of the range geometry() accepts for this column; the
            // real check of x is written there, not taken from this value.
            QTest::addRow("multiple choice: row %d answer", row)
                << name("multiple choice") << button << name(client) << QRect(432, rowTop(row), 65, 25)
                << int(Fit::AnswerColumn);
        }
        addPlaces("yes-no", yesNoPlaces);
        addPlaces("about", aboutPlaces);
    }

    void geometry()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        QFETCH(int, fit);
        const QWidget *w = this->control(window, control);
        QVERIFY2(w, qPrintable(control));
        // Checked first because the coordinates that follow are relative to this parent and mean
        // nothing under another one.
        QCOMPARE(w->parentWidget()->objectName(), parent);
        const QRect g = w->geometry();
        switch (Fit(fit)) {
        case Fit::Exact:
            // Only a label that came out wider gets this leeway. One narrower than its place, or
            // any other kind of control, falls through to the exact comparison below.
            if (const auto *label = qobject_cast<const QLabel *>(w); label && g.width() > place.width()) {
                // A one-line label whose text runs wider in our fonts grows
                // to its text, from its left or around its centre.
                QVERIFY(!label->wordWrap());
                QCOMPARE(g.width(), platform::Window::textWidth(label));
                QCOMPARE(g.top(), place.top());
                QCOMPARE(g.height(), place.height());
                // One pixel of tolerance, since positions are whole pixels while a centre may fall
                // on a half. wisdomLabel is laid out around 79 + 387 / 2 = 272.5; grown to 400 px
                // it may start at x = 72 or 73.
                if (label->alignment() & Qt::AlignHCenter)
                    QVERIFY(qAbs((g.x() + g.width() / 2.0) - (place.x() + place.width() / 2.0)) <= 1.0);
                else
                    QCOMPARE(g.x(), place.x());
                break;
            }
            QCOMPARE(g, place);
            break;
        case Fit::TextFromLeft:
            // The width is free here, but the containment check after the switch still limits it
            // to what the parent can hold.
            QCOMPARE(g.topLeft(), place.topLeft());
            QCOMPARE(g.height(), place.height());
            break;
        case Fit::TextCentred: {
            QCOMPARE(g.top(), place.top());
            QCOMPARE(g.height(), place.height());
            // Computed in floating point, because integer division would drop the half pixel of an
            // odd width. For downloadLink the target is 101.5, so a width of 150 px passes at x =
            // 26 or 27.
            const qreal centre = g.x() + g.width() / 2.0;
            const qreal laidOut = place.x() + place.width() / 2.0;
            QVERIFY2(qAbs(centre - laidOut) <= 1.0,
                     qPrintable(QStringLiteral("centre at %1, laid out at %2").arg(centre).arg(laidOut)));
            break;
        }
        case Fit::Corner:
            QCOMPARE(g.topLeft(), place.topLeft());
            break;
        case Fit::AnswerColumn:
            QVERIFY2(g.x() >= 430 && g.x() <= 432, qPrintable(QStringLiteral("x = %1").arg(g.x())));
            QCOMPARE(g.y(), place.y());
            QCOMPARE(g.size(), place.size());
            break;
        }
        // Nothing may stick out of the control that holds it, however its
        // width came about.
        QVERIFY2(w->parentWidget()->rect().contains(g),
                 qPrintable(QStringLiteral("%1 outside its parent %2")
                                .arg(QDebug::toString(g), QDebug::toString(w->parentWidget()->rect()))));
    }

    void statusBar_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("widths");
        // Nominal widths without the stretch of the last panel: here they sum to 510 in a bar 536
        // px wide, so the last one takes up the other 26.
        QTest::newRow("love scale") << name("love scale") << QList<int>{160, 300, 50};
        QTest::newRow("multiple choice") << name("multiple choice") << QList<int>{160, 280, 50};
        QTest::newRow("yes-no") << name("yes-no") << QList<int>{160, 270, 50};
    }

    void statusBar()
    {
        QFETCH(QString, window);
        QFETCH(QList<int>, widths);
        const auto *bar = control<platform::StatusBar>(window, QStringLiteral("statusBar"));
        QVERIFY(bar);
        const QSize clientSize = this->window(window)->clientSize();
        // Along the bottom of the client area, across its whole width.
        QCOMPARE(bar->geometry(), QRect(0, clientSize.height() - 19, clientSize.width(), 19));
        // Must hold before the loop, which indexes widths and panels with the same i.
        QCOMPARE(bar->panelCount(), widths.size());
        int left = 0;
        for (int i = 0; i < widths.size(); ++i) {
            const QLabel *panel = bar->panel(i);
            QVERIFY(panel);
            const QRect g = panel->geometry();
            // Each panel starts where the ones before it end; its own border
            // may take up to 2 px of its width.
            QCOMPARE(g.x(), left);
            // For the love scale the last panel starts at 160 + 300 = 460 and must end at pixel
            // 535, which makes it 76 px wide instead of its nominal 50.
            if (i + 1 == widths.size()) {
                // The last panel runs on to the bar's right edge.
                QCOMPARE(g.right(), bar->width() - 1);
                QVERIFY(g.width() >= widths[i]);
            } else {
                QVERIFY2(g.width() >= widths[i] - 2 && g.width() <= widths[i],
                         qPrintable(QStringLiteral("panel %1 is %2 wide").arg(i + 1).arg(g.width())));
            }
            QVERIFY2(bar->rect().contains(g) && g.height() > 0,
                     qPrintable(QStringLiteral("panel %1 at %2").arg(i + 1).arg(QDebug::toString(g))));
            // Adds the nominal width, not the measured one. A panel 2 px narrower because of its
            // border must not shift the expected start of the next.
            left += widths[i];
        }
    }

    // --- Fonts and colours ---

    void explicitFonts_data()
    {
        // The tests look up the full FontSpec again through fontFor(), so two names are enough in
        // a row; the pair must be unique in the table, as the first match wins.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        for (const FontSpec &wanted : fontSpecs)
            QTest::addRow("%s: %s", wanted.window, wanted.control) << name(wanted.window) << name(wanted.control);
    }

    void explicitFonts()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        const QWidget *w = this->control(window, control);
        QVERIFY2(w, qPrintable(control));
        const FontSpec &wanted = fontFor(window, control);
        const QFont f = w->font();
        // Compares with what Fonts::drawnFamily() makes of the table's name, since the family set
        // on the control may differ from the one the design names.
        QCOMPARE(f.family(), platform::Fonts::drawnFamily(name(wanted.family)));
        // pixelSize() is -1 for a font whose size was set in points, so such a font fails here
        // even if it looks the same size.
        QCOMPARE(f.pixelSize(), wanted.pixelSize);
        QCOMPARE(f.bold(), wanted.bold);
        QCOMPARE(f.italic(), wanted.italic);
        QCOMPARE(f.underline(), wanted.underline);
        QString drawn;
        // The checks above look at the font that was requested; this one looks at the face that
        // really gets drawn.
        QVERIFY2(drawnAsSetUp(f, &drawn), qPrintable(QStringLiteral("drawn in %1").arg(drawn)));
    }

    // A bold label's letters are drawn with clearly heavier strokes than the
    // same text in the regular face, not only spaced wider.
    void boldLooksBold_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        for (const FontSpec &wanted : fontSpecs) {
            if (wanted.bold)
                QTest::addRow("%s: %s", wanted.window, wanted.control) << name(wanted.window) << name(wanted.control);
        }
    }

    void boldLooksBold()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        // The cast also yields null for a control that is not a label, so the next check covers a
        // wrong type as well as a missing control.
        const auto *label = qobject_cast<const QLabel *>(this->control(window, control));
        QVERIFY2(label, qPrintable(control));
        // Ink: how dark the text comes out, black on white.
        const auto ink = [text = label->text()](QFont font) {
            // The image is sized for the font being measured, with 8 px to spare in width and
            // twice the pixel size in height, so heavier or slanted letters are not cut off. Its
            // differing size does not disturb the result, because white adds nothing to the sum.
            QImage image(QFontMetrics(font).horizontalAdvance(text) + 8, 2 * font.pixelSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.drawText(image.rect(), Qt::AlignCenter, text);
            // Painting must be finished before the pixels are read.
            painter.end();
            qint64 sum = 0;
            for (int y = 0; y < image.height(); ++y) {
                // A black pixel adds 255, a white one 0 and a grey edge something between, so
                // smoothed strokes count in proportion to their darkness.
                for (int x = 0; x < image.width(); ++x)
                    sum += 255 - qGray(image.pixel(x, y));
            }
            return sum;
        };
        // A copy of the label's font with just the weight changed. Family, size and slant stay the
        // same, so the difference in ink comes from the weight alone.
        QFont regular = label->font();
        regular.setBold(false);
        const qint64 bold = ink(label->font());
        const qint64 plain = ink(regular);
        // Bold must have more than a quarter more ink: a regular sum of 40000 asks for over 50000.
        // Multiplying first matters, because 5 / 4 by itself would be 1 in integers. An empty text
        // gives 0 > 0 and fails.
        QVERIFY2(bold > plain * 5 / 4, qPrintable(QStringLiteral("bold %1, regular %2").arg(bold).arg(plain)));
    }

    void defaultFont_data()
    {
        // Compares addresses, not values: a control with a row in fontSpecs stays out of this test
        // even if that row happens to equal the standard font, as the yes-no sourceLabel does.
        addTextWidgetRows([](const QString &window, const QWidget *w) {
            return &fontFor(window, w->objectName()) == &standardFont;
        });
    }

    void defaultFont()
    {
        QFETCH(QWidget *, widget);
        const QFont f = widget->font();
        QCOMPARE(f.family(), platform::Fonts::drawnFamily(name(standardFont.family)));
        QCOMPARE(f.pixelSize(), standardFont.pixelSize);
        // One message for all three flags; toString() spells out the whole font, which shows which
        // of them was set.
        QVERIFY2(!f.bold() && !f.italic() && !f.underline(), qPrintable(f.toString()));
        QString drawn;
        QVERIFY2(drawnAsSetUp(f, &drawn), qPrintable(QStringLiteral("drawn in %1").arg(drawn)));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("colour");
        const QColor navy(0, 0, 128);
        QTest::newRow("main: firstStepLabel") << name("main") << name("firstStepLabel") << QColor(0x80, 0x00, 0x80);
        QTest::newRow("main: newsHeadingLabel") << name("main") << name("newsHeadingLabel") << QColor(0xff, 0x00, 0x00);
        for (const char *link : {"homePageLink", "testsLink", "palmistryLink", "otherTopicsLink"})
            QTest::addRow("main: %s", link) << name("main") << name(link) << navy;
        for (const char *link : {"productLink", "emailLink", "siteLink", "downloadLink", "downloadLinkEnd"})
            QTest::addRow("about: %s", link) << name("about") << name(link) << navy;
    }

    void colours()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QColor, colour);
        const auto *label = this->control<QLabel>(window, control);
        QVERIFY2(label, qPrintable(control));
        if (const auto *link = qobject_cast<const platform::LinkLabel *>(label)) {
            // The colours in the rows belong to a link that is not lit, so this has to hold before
            // the comparison means anything.
            QVERIFY(!link->isLit());
            QCOMPARE(link->textColour(), colour);
        } else {
            // An ordinary label is asked through its foreground role, the palette entry QLabel
            // uses for its text.
            QCOMPARE(label->palette().color(label->foregroundRole()), colour);
        }
    }

    // --- No clipped text ---

    void oneLineLabelsFit_data()
    {
        // Takes the labels with the text they hold at this moment. Wrapping labels are left out
        // because extentOf() measures a single line; wrappedNewsFits() handles the news text.
        addTextWidgetRows([](const QString &, const QWidget *w) {
            const auto *label = qobject_cast<const QLabel *>(w);
            // Status-bar panels change their text; they have their own check.
            return label && !label->wordWrap() && !label->text().isEmpty()
                && !qobject_cast<const platform::StatusBar *>(label->parentWidget());
        });
    }

    void oneLineLabelsFit()
    {
        QFETCH(QWidget *, widget);
        const auto *label = qobject_cast<const QLabel *>(widget);
        // roomOf() and extentOf() both use the label's own font, so a substituted, wider family
        // shows up here as a text that no longer fits.
        const LineRoom room = roomOf(label);
        const LineRoom need = extentOf(label->font(), label->text());
        QVERIFY2(need.width <= room.width && need.height <= room.height,
                 qPrintable(describe(label->text(), need, room)));
    }

    void wrappedNewsFits()
    {
        const auto *label = control<QLabel>(QStringLiteral("main"), QStringLiteral("newsLabel"));
        QVERIFY(label);
        QVERIFY(label->wordWrap());
        const QRect room = label->contentsRect();
        // The height given is practically unlimited, so the returned rectangle shows what the text
        // wants rather than what it was allowed. Half of INT_MAX leaves headroom for adding to the
        // edges. The width can still exceed the room when a single word is too long to wrap.
        const QRect need = QFontMetrics(label->font())
                               .boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                             int(Qt::TextWordWrap | label->alignment()), label->text());
        QVERIFY2(need.width() <= room.width() && need.height() <= room.height(),
                 qPrintable(QStringLiteral("needs %1 × %2 px, has %3 × %4")
                                .arg(need.width())
                                .arg(need.height())
                                .arg(room.width())
                                .arg(room.height())));
    }

    void statusPanelTextsFit_data()
    {
        // The texts are put together here instead of being read from the bars, because the bars
        // hold just the current state and not the widest one.
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("text");
        // The longest each panel shows: the last question's number and the
        // highest total.
        const QString points = platform::text(quiz::pointsPrefix);
        const QString question = platform::text(quiz::questionPrefix);
        QTest::newRow("love scale: count")
            << name("love scale") << 0 << QStringLiteral("Всего вопросов: 14");
        QTest::newRow("love scale: question") << name("love scale") << 1 << question + QStringLiteral("14");
        // The highest total is 14 questions at 4 points for the first answer: 14 * 4 = 56.
        QTest::newRow("love scale: points") << name("love scale") << 2 << points + QStringLiteral("56");
        QTest::newRow("multiple choice: count")
            << name("multiple choice") << 0 << QStringLiteral("Всего вопросов: 20");
        QTest::newRow("multiple choice: question") << name("multiple choice") << 1 << question + QStringLiteral("20");
        // Computed from the question data, so the widest total follows when the points of an
        // answer change.
        QTest::newRow("multiple choice: points")
            << name("multiple choice") << 2
            << points + QString::number(quiz::highestReachable(multiplechoice::data::questions));
        QTest::newRow("yes-no: count") << name("yes-no") << 0 << QStringLiteral("Всего вопросов: 23");
        // This window has a question prefix of its own, so the shared one would measure the wrong
        // text.
        QTest::newRow("yes-no: question")
            << name("yes-no") << 1 << platform::text(yesno::questionPrefix) + QStringLiteral("23");
        QTest::newRow("yes-no: points") << name("yes-no") << 2 << points + QStringLiteral("23");
    }

    void statusPanelTextsFit()
    {
        QFETCH(QString, window);
        QFETCH(int, panel);
        QFETCH(QString, text);
        const auto *bar = control<platform::StatusBar>(window, QStringLiteral("statusBar"));
        QVERIFY(bar);
        const QLabel *label = bar->panel(panel);
        QVERIFY(label);
        const LineRoom room = roomOf(label);
        // Measures the row's text in the panel's font without setting it, so the panel keeps its
        // text and later rows see it unchanged.
        const LineRoom need = extentOf(label->font(), text);
        QVERIFY2(need.width <= room.width && need.height <= room.height, qPrintable(describe(text, need, room)));
    }

    void buttonCaptionsFit_data()
    {
        addTextWidgetRows([](const QString &, const QWidget *w) { return qobject_cast<const QPushButton *>(w); });
    }

    void buttonCaptionsFit()
    {
        QFETCH(QWidget *, widget);
        const auto *button = qobject_cast<const QPushButton *>(widget);
        // The ampersand marks the keyboard shortcut and is not drawn as a letter, so counting it
        // would make the caption look too wide.
        const QString caption = QString(button->text()).remove(u'&');
        const QFontMetrics fm(button->font());
        // The margins are added to the needed width but taken from the available height. A 75 × 25
        // button thus leaves 67 px for its caption and 17 px for the height of a line.
        const LineRoom need{fm.horizontalAdvance(caption) + buttonMargins, fm.height()};
        const LineRoom room{button->width(), button->height() - buttonMargins};
        QVERIFY2(need.width <= room.width && need.height <= room.height, qPrintable(describe(caption, need, room)));
    }

    void textBoxesFit_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("oneLine");
        using platform::text;
        const QString love = name("love scale");
        // The tag counts from 1 while the array counts from 0.
        for (std::size_t i = 0; i < lovescale::data::statements.size(); ++i)
            QTest::addRow("love scale: statement %d", int(i + 1))
                << love << name("questionBox") << text(lovescale::data::statements[i]) << false;
        QTest::newRow("love scale: congratulation")
            << love << name("questionBox") << text(lovescale::data::congratulation) << false;
        QTest::newRow("love scale: invitation") << love << name("resultBox") << text(lovescale::data::invitation) << false;
        QTest::newRow("love scale: key") << love << name("resultBox") << text(lovescale::data::key) << false;

        const QString choice = name("multiple choice");
        for (std::size_t i = 0; i < multiplechoice::data::questions.size(); ++i) {
            const quiz::Question &q = multiplechoice::data::questions[i];
            QTest::addRow("multiple choice: question %d", int(i + 1))
                << choice << name("questionBox") << text(q.text) << false;
            // Goes just as far as the rows this question uses. Row r is shown in optionBox r and
            // stored at index r - 1, and it must stay on one line, hence the true in the last
            // column.
            for (int row = 1; row <= q.rows; ++row)
                QTest::addRow("multiple choice: question %d option %d", int(i + 1), row)
                    << choice << QStringLiteral("optionBox%1").arg(row)
                    << text(q.options[std::size_t(row - 1)].text) << true;
        }
        QTest::newRow("multiple choice: congratulation")
            << choice << name("questionBox") << text(multiplechoice::data::congratulation) << false;
        for (const quiz::Band &band : multiplechoice::data::bands)
            QTest::addRow("multiple choice: result %d-%d", band.from, band.to)
                << choice << name("resultBox") << text(band.text) << false;

        const QString yesNo = name("yes-no");
        for (std::size_t i = 0; i < yesno::data::questions.size(); ++i)
            QTest::addRow("yes-no: question %d", int(i + 1))
                << yesNo << name("questionBox") << text(yesno::data::questions[i].text) << false;
        // Results and questions share questionBox in this window, so the box has to be tall enough
        // for the longest of either.
        for (const quiz::Band &band : yesno::data::bands)
            QTest::addRow("yes-no: result %d-%d", band.from, band.to)
                << yesNo << name("questionBox") << text(band.text) << false;
    }

    void textBoxesFit()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, oneLine);
        // Not const, because measure() replaces the text for a moment.
        auto *edit = control<QTextEdit>(window, box);
        QVERIFY2(edit, qPrintable(box));
        // The result box lives on a panel that is hidden until the result.
        QWidget *holder = edit->parentWidget();
        // isHidden() tells whether the holder itself was hidden, regardless of its ancestors, and
        // is thus what setHidden() can put back. For a box directly in the client area this is
        // false and nothing changes.
        const bool hidden = holder->isHidden();
        const auto restore = qScopeGuard([&] { holder->setHidden(hidden); });
        // A hidden widget gets its resize event only when it is shown, so before this the viewport
        // may still have a stale size and the text would wrap in the wrong places.
        holder->show();
        // True only if all ancestors are visible too, so this relies on initTestCase() having left
        // the windows open.
        QVERIFY(edit->isVisible());

        const Measured m = measure(edit, text);
        QVERIFY2(m.documentHeight <= m.viewportHeight,
                 qPrintable(QStringLiteral("%1 needs %2 px of height, has %3 (%4 lines)")
                                .arg(box)
                                .arg(m.documentHeight)
                                .arg(m.viewportHeight)
                                .arg(m.lines)));
        // Separate from the height check: an option that wraps is wrong even if both lines would
        // fit into the box.
        if (oneLine)
            QVERIFY2(m.lines == 1, qPrintable(QStringLiteral("%1 wraps onto %2 lines").arg(box).arg(m.lines)));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots of the class.
// The moc output is included below because a class with Q_OBJECT is defined in this source file
// rather than in a header.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
