// The list editor window, and editing the prefix and suffix lists through
// the two "..." buttons of the main window.

#include "findchild.h"
#include "formeditlist.h"
#include "formmain.h"
#include "isolatedsettings.h"
#include "settingspanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;
using testwidgets::Find;

// Each slot runs on a fresh main window, built in init over isolated settings and deleted in
// cleanup, so no test sees another's edits. The private fields hold what the editor showed while
// it was open, and each test reads them after the modal call has returned.
class TestFormEditList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout();
    void prepareShowsItemsWithCaretAtEnd();
    void okNormalisesTheList();
    void okKeepsTheBoxText();
    void emptyBoxTextShowsEmptyFirstLine();
    void cancelChangesNothing();
    void closeBoxChangesNothing();
    void topmostGivenBack_data();
    void topmostGivenBack();
    void otherSenderDoesNothing();
    void setComboItemsKeepsText();
    void longListSizesBoxByCharacters();
    void boxesShowFourteenRows();

private:
    // Runs `answer` on the editor once it is shown modally by `open`.
    bool EditWith(QToolButton *button, const std::function<void(TFormEditList *)> &answer);
    // Finds a combo box of the main window by its object name, such as "cbPrefix" or "cbSuffix".
    QComboBox *Box(const char *name) const { return Find<QComboBox>(m_form, name); }

    // Created before the window and reset only after the window is deleted, so the window's whole
    // life falls inside these settings.
    std::unique_ptr<TIsolatedSettings> m_settings;
    TFormMain *m_form = nullptr;
    // Set by EditWith's poll while the editor is visible; if the editor never showed, they keep
    // the values of an earlier call.
    bool m_topmostWhileShown = false;
    QString m_shownText;
    QString m_shownCaption;
};

void TestFormEditList::initTestCase()
{
    // The lists' order is that of an English locale, whatever the machine's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestFormEditList::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    m_form = new TFormMain;
    m_form->show();
    // Fails the test at once if the window never gets on screen, rather than letting later clicks
    // land on a hidden window.
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestFormEditList::cleanup()
{
    delete m_form;
    m_settings.reset();
}

// The click opens the editor modally and does not return until it closes. The timer posted just
// before the click therefore fires inside the editor's own event loop. It polls every 10 ms, up to
// 200 tries, records what the editor shows, then runs `answer`. The result is true only when
// `answer` ran and the editor has closed.
bool TestFormEditList::EditWith(QToolButton *button, const std::function<void(TFormEditList *)> &answer)
{
    auto *editor = Find<TFormEditList>(m_form, "FormEditList");
    bool answered = false;
    int tries = 0;
    std::function<void()> poll;
    // The std::function captures itself by reference, so each try can post the next one.
    poll = [&] {
        if (editor->isVisible()) {
            // Read from the main window, not the editor: topmostGivenBack expects this flag to be
            // off while the list is edited.
            m_topmostWhileShown = m_form->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            m_shownText = editor->Memo()->toPlainText();
            m_shownCaption = editor->windowTitle();
            answered = true;
            answer(editor);
            return;
        }
        // Bounded: the editor shows at once or the test fails.
        if (++tries < 200)
            QTimer::singleShot(10, m_form, poll);
        else
            editor->reject();
    };
    // Zero delay, posted before the click: it is the first thing the modal loop runs.
    QTimer::singleShot(0, m_form, poll);
    button->click();
    return answered && !editor->isVisible();
}

// The editor is shown without a modal loop, so its sizes can be measured directly against fixed
// pixel values.
void TestFormEditList::layout()
{
    auto *editor = Find<TFormEditList>(m_form, "FormEditList");
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QCOMPARE(editor->size(), QSize(305, 336));
    QCOMPARE(editor->minimumSize(), QSize(200, 250));
    QCOMPARE(editor->CancelButton()->size(), QSize(75, 25));
    QCOMPARE(editor->OkButton()->size(), QSize(75, 25));
    QCOMPARE(Find<QWidget>(editor, "pnBottom")->height(), 41);
    // Cancel stands to the left of OK.
    QVERIFY(editor->CancelButton()->x() < editor->OkButton()->x());
    QCOMPARE(editor->Memo()->frameShape(), QFrame::NoFrame);
    QCOMPARE(editor->Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The font is compared only when the main window has a monospace font to give.
    if (!m_form->MonospaceFont().isEmpty())
        QCOMPARE(editor->Memo()->font().family(), m_form->MonospaceFont());
    const Qt::WindowFlags flags = editor->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    editor->hide();
}

// Prepare puts one item per line, each ending in a newline, and keeps leading blanks. "a\n  b\n"
// is 6 characters, so a caret at 6 is at the very end.
void TestFormEditList::prepareShowsItemsWithCaretAtEnd()
{
    auto *editor = Find<TFormEditList>(m_form, "FormEditList");
    editor->Prepare(u"Prefixes"_s, {u"a"_s, u"  b"_s});
    QCOMPARE(editor->windowTitle(), u"Prefixes"_s);
    QCOMPARE(editor->Memo()->toPlainText(), u"a\n  b\n"_s);
    QCOMPARE(editor->Memo()->textCursor().position(), 6);
    QCOMPARE(editor->OkButton()->text(), u"&OK"_s);
    QCOMPARE(editor->CancelButton()->text(), u"&Cancel"_s);
}

// After OK the memo's lines are sorted without regard to case, and empty lines are dropped. A line
// of blanks is kept and sorts first. Of "Alpha" and "ALPHA" only the first, "Alpha", remains. The
// box's own edit text is left as it was.
void TestFormEditList::okNormalisesTheList()
{
    Find<QCheckBox>(m_form, "chSuffix")->click();
    QVERIFY(EditWith(Find<QToolButton>(m_form, "btnEditSuffixList"), [](TFormEditList *editor) {
        editor->Memo()->setPlainText(u"zeta\nAlpha\n\n   \nALPHA\nbeta"_s);
        editor->OkButton()->click();
    }));
    QCOMPARE(m_shownCaption, u"Suffixes"_s);
    QCOMPARE(m_shownText, u"')\n\")]\n\")>\n"_s);
    QCOMPARE(ComboItems(Box("cbSuffix")), (QStringList{u"   "_s, u"Alpha"_s, u"beta"_s, u"zeta"_s}));
    QCOMPARE(Box("cbSuffix")->currentText(), u"\")]"_s);
}

// Typed text that is no item shows up as a line in the editor. After OK the items are only the
// memo's lines, yet the box still shows the typed text.
void TestFormEditList::okKeepsTheBoxText()
{
    Find<QCheckBox>(m_form, "chPrefix")->click();
    Box("cbPrefix")->setEditText(u"Typed("_s);
    QVERIFY(EditWith(Find<QToolButton>(m_form, "btnEditPrefixList"), [](TFormEditList *editor) {
        editor->Memo()->setPlainText(u"only"_s);
        editor->OkButton()->click();
    }));
    QCOMPARE(m_shownCaption, u"Prefixes"_s);
    QVERIFY(m_shownText.contains(u"Typed(\n"_s));
    QCOMPARE(ComboItems(Box("cbPrefix")), QStringList{u"only"_s});
    QCOMPARE(Box("cbPrefix")->currentText(), u"Typed("_s);
}

// An empty box text shows as an empty first line. OK on the unchanged memo leaves the three items
// without that empty line and keeps the text empty.
void TestFormEditList::emptyBoxTextShowsEmptyFirstLine()
{
    Find<QCheckBox>(m_form, "chPrefix")->click();
    Box("cbPrefix")->setEditText(QString());
    QVERIFY(EditWith(Find<QToolButton>(m_form, "btnEditPrefixList"),
                     [](TFormEditList *editor) { editor->OkButton()->click(); }));
    QVERIFY(m_shownText.startsWith(u'\n'));
    QCOMPARE(ComboItems(Box("cbPrefix")), (QStringList{u"[Guid(\""_s, u"<Guid(\""_s, u"HEXTORAW('"_s}));
    QCOMPARE(Box("cbPrefix")->currentText(), QString());
}

// Cancel drops the memo edit; the items and the box text are as before.
void TestFormEditList::cancelChangesNothing()
{
    Find<QCheckBox>(m_form, "chPrefix")->click();
    const QStringList before = ComboItems(Box("cbPrefix"));
    QVERIFY(EditWith(Find<QToolButton>(m_form, "btnEditPrefixList"), [](TFormEditList *editor) {
        editor->Memo()->setPlainText(u"gone"_s);
        editor->CancelButton()->click();
    }));
    QCOMPARE(ComboItems(Box("cbPrefix")), before);
    QCOMPARE(Box("cbPrefix")->currentText(), u"[Guid(\""_s);
}

// Closing through the window's close box acts like Cancel.
void TestFormEditList::closeBoxChangesNothing()
{
    Find<QCheckBox>(m_form, "chSuffix")->click();
    const QStringList before = ComboItems(Box("cbSuffix"));
    QVERIFY(EditWith(Find<QToolButton>(m_form, "btnEditSuffixList"), [](TFormEditList *editor) {
        editor->Memo()->setPlainText(u"gone"_s);
        editor->close();
    }));
    QCOMPARE(ComboItems(Box("cbSuffix")), before);
}

// Three rows: on top with OK, on top with Cancel, and not on top with OK.
void TestFormEditList::topmostGivenBack_data()
{
    QTest::addColumn<bool>("stayOnTop");
    QTest::addColumn<bool>("ok");
    QTest::addRow("on top, OK") << true << true;
    QTest::addRow("on top, Cancel") << true << false;
    QTest::addRow("not on top") << false << true;
}

// Whatever the window's stay-on-top state, it is off while the editor shows. Afterwards it is
// given back, whether by OK or by Cancel.
void TestFormEditList::topmostGivenBack()
{
    QFETCH(bool, stayOnTop);
    QFETCH(bool, ok);
    if (stayOnTop)
        Find<QAction>(m_form, "actStayOnTop")->trigger();
    Find<QCheckBox>(m_form, "chPrefix")->click();
    QVERIFY(EditWith(Find<QToolButton>(m_form, "btnEditPrefixList"), [ok](TFormEditList *editor) {
        (ok ? editor->OkButton() : editor->CancelButton())->click();
    }));
    QVERIFY(!m_topmostWhileShown);
    QCOMPARE(m_form->windowFlags().testFlag(Qt::WindowStaysOnTopHint), stayOnTop);
    QVERIFY(m_form->isVisible());
}

// Called directly with a box or with null, EditAffixList opens no editor and leaves the items
// alone.
void TestFormEditList::otherSenderDoesNothing()
{
    const QStringList before = ComboItems(Box("cbPrefix"));
    m_form->findChild<TSettingsPanel *>()->EditAffixList(Box("cbPrefix"));
    m_form->findChild<TSettingsPanel *>()->EditAffixList(nullptr);
    QVERIFY(!Find<TFormEditList>(m_form, "FormEditList")->isVisible());
    QCOMPARE(ComboItems(Box("cbPrefix")), before);
}

// SetComboItems keeps the edit text when the items are replaced. If that text is now an item, the
// current index points to it: "free" is at index 1. With no items left the text still stays.
void TestFormEditList::setComboItemsKeepsText()
{
    QComboBox box;
    box.setEditable(true);
    box.addItems({u"a"_s, u"b"_s});
    box.setEditText(u"free"_s);
    SetComboItems(&box, {u"x"_s, u"free"_s});
    QCOMPARE(box.currentText(), u"free"_s);
    QCOMPARE(box.currentIndex(), 1);
    SetComboItems(&box, {});
    QCOMPARE(box.currentText(), u"free"_s);
    QCOMPARE(box.count(), 0);
}

// A box sizes itself to its widest item, which Qt finds by measuring every
// item; a list too long for that keeps every item and sizes the box by the
// character count of its longest text (capped), and a short list again by
// its items.
void TestFormEditList::longListSizesBoxByCharacters()
{
    QComboBox box;
    box.setEditable(true);
    QStringList many;
    // Each item is "item " plus six zero-padded digits, 11 characters. That is shorter than "a
    // longer item" (13), which sets minimumContentsLength to 13.
    for (int i = 0; i <= LongComboList; ++i)
        many.append(u"item %1"_s.arg(i, 6, 10, QChar(u'0')));
    many.append(u"a longer item"_s);
    SetComboItems(&box, many);
    QCOMPARE(box.count(), many.size());
    QCOMPARE(box.sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QCOMPARE(box.minimumContentsLength(), 13);
    // An item of 500 characters is capped: the length becomes 40, not 500.
    many.append(QString(500, u'w'));
    SetComboItems(&box, many);
    QCOMPARE(box.minimumContentsLength(), 40);
    // A short list goes back to sizing by its items.
    SetComboItems(&box, {u"x"_s, u"y"_s});
    QCOMPARE(box.sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);
}

void TestFormEditList::boxesShowFourteenRows()
{
    // Both affix boxes drop down 14 rows.
    QCOMPARE(Box("cbPrefix")->maxVisibleItems(), 14);
    QCOMPARE(Box("cbSuffix")->maxVisibleItems(), 14);
}

// Builds the application object and runs every private slot in order, with init and cleanup around
// each.
QTEST_MAIN(TestFormEditList)
#include "tst_formeditlist.moc"
