// How the main window shows itself: the hint's colours, Stay on top in the
// menu and on the window, the GUID column's width, the status line (when
// the desktop cannot open an address, and with a long text), and the
// toolbar's right click.

#include "findchild.h"
#include "formmain.h"
#include "guidlistview.h"
#include "htmlhint.h"
#include "isolatedsettings.h"
#include "palettecolors.h"
#include "statuslabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <memory>

using testwidgets::Find;

namespace {

// The menu as drawn, with the menu entry's own area only.
QImage EntryImage(QMenu *menu, QAction *action)
{
    menu->adjustSize();
    const QImage all = menu->grab().toImage();
    return all.copy(menu->actionGeometry(action));
}

} // namespace

class TestWindowView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void appHintColours();
    void stayOnTopShowsItsCheckMark();
    void helpMenuShowsAnIconOnEveryItem();
    void stayOnTopKeepsTheNativeWindow();
    void guidColumnFollowsTheFormat_data();
    void guidColumnFollowsTheFormat();
    void failedOpenSaysSoInTheStatusLine();
    void longStatusIsCutInTheMiddle_data();
    void longStatusIsCutInTheMiddle();
    void toolbarHasNoContextMenu();

private:
    std::unique_ptr<TIsolatedSettings> m_settings;
    TFormMain *m_form = nullptr;
};

void TestWindowView::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    m_form = new TFormMain;
}

void TestWindowView::cleanup()
{
    delete m_form;
    m_form = nullptr;
    m_settings.reset();
}

void TestWindowView::appHintColours()
{
    auto *hint = Find<TZupHtmlHint>(m_form, "AppHint");
    QCOMPARE(hint, Find<TZupHtmlHint>(m_form, "AppHint"));
    const TZupHtmlHintAppearance *appearance = hint->appearance();
    QCOMPARE(appearance->colorMode(), TZupHtmlHintAppearance::hhcmLight);
    QVERIFY(appearance->showArrow());
    const TZupHtmlHintModeColors *light = appearance->lightModeColors();
    QCOMPARE(light->arrow(), QColor(0xFF, 0xFF, 0xFF));
    QCOMPARE(light->arrowBackground(), QColor(0x16, 0x7D, 0xEF));
    QCOMPARE(light->arrowRectBorder(), QColor(0x0E, 0x68, 0xCB));
    QCOMPARE(light->background(), QColor(0xFF, 0xFF, 0xFF));
    QCOMPARE(light->border(), QColor(0x80, 0x80, 0x80));
    // The pack's red (#FF2222) in the same hue, dark enough to read as text
    // on the white hint.
    QCOMPARE(light->mclLightRed().hslHue(), QColor(0xFF, 0x22, 0x22).hslHue());
    QVERIFY(ContrastRatio(light->mclLightRed(), light->background()) >= 4.5);
    // The window that shows the hints paints with these colours.
    QCOMPARE(hint->hintWindow()->appearance(), appearance);
    QCOMPARE(hint->hintPause(), 500);
    QCOMPARE(hint->hintHidePause(), 30000);
}

void TestWindowView::stayOnTopShowsItsCheckMark()
{
    auto *file = Find<QMenu>(m_form, "mnuFile");
    QAction *onTop = Find<QAction>(m_form, "actStayOnTop");
    QVERIFY(file->actions().contains(onTop));
    QVERIFY(onTop->isCheckable());
    const QImage off = EntryImage(file, onTop);
    onTop->trigger();
    QVERIFY(onTop->isChecked());
    const QImage on = EntryImage(file, onTop);
    QVERIFY2(on != off, "the entry looks the same on and off");
    onTop->trigger();
    QCOMPARE(EntryImage(file, onTop), off);
    // Drawn like the grid toggles' marks: the entry's left part changes.
    QAction *gridLines = Find<QAction>(m_form, "actGridLines");
    auto *view = Find<QMenu>(m_form, "mnuView");
    const QImage gridOn = EntryImage(view, gridLines);
    gridLines->trigger();
    QVERIFY(EntryImage(view, gridLines) != gridOn);
}

// The Help menu is alike all through: every command and link with its icon.
void TestWindowView::helpMenuShowsAnIconOnEveryItem()
{
    auto *help = Find<QMenu>(m_form, "mnuHelp");
    int items = 0;
    for (const QAction *action : help->actions()) {
        if (action->isSeparator())
            continue;
        ++items;
        QVERIFY2(!action->icon().isNull() && action->isIconVisibleInMenu(), qPrintable(action->objectName()));
    }
    QCOMPARE(items, 7);
}

void TestWindowView::stayOnTopKeepsTheNativeWindow()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QWindow *handle = m_form->windowHandle();
    const WId id = m_form->winId();
    const QRect geometry = m_form->geometry();
    QAction *onTop = Find<QAction>(m_form, "actStayOnTop");
    onTop->trigger();
    QCOMPARE(m_form->windowHandle(), handle);
    QCOMPARE(m_form->winId(), id);
    QVERIFY(handle->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(m_form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->geometry(), geometry);
    onTop->trigger();
    QCOMPARE(m_form->windowHandle(), handle);
    QCOMPARE(m_form->winId(), id);
    QVERIFY(!handle->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!m_form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestWindowView::guidColumnFollowsTheFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("wider");
    QTest::addRow("Hex xx-xx fits") << 3 << false;
    QTest::addRow("IMPLEMENT_OLECREATE scrolls") << 9 << true;
    QTest::addRow("DEFINE_GUID scrolls") << 10 << true;
    QTest::addRow("static const GUID scrolls") << 11 << true;
}

void TestWindowView::guidColumnFollowsTheFormat()
{
    QFETCH(int, format);
    QFETCH(bool, wider);
    m_form->resize(760, 560);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    TGuidListView *grid = m_form->Grid();
    const auto room = [grid] { return grid->viewport()->width() - grid->columnWidth(TGuidListModel::ColNo); };
    // An empty list has nothing to scroll to, whatever the format.
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(format);
    QCOMPARE(grid->columnWidth(TGuidListModel::ColGuid), room());
    Find<QSpinBox>(m_form, "spinCount")->setValue(3);
    Find<QAction>(m_form, "actGenerate")->trigger();
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(format);
    // The column and the scroll bar follow once the view has laid out again.
    if (wider)
        QTRY_VERIFY(grid->horizontalScrollBar()->maximum() > 0);
    else
        QTRY_COMPARE(grid->horizontalScrollBar()->maximum(), 0);

    const int column = grid->columnWidth(TGuidListModel::ColGuid);
    // Every row fits: the longest the format can render, in the column's font.
    const QFont font = grid->model()->index(0, TGuidListModel::ColGuid).data(Qt::FontRole).value<QFont>();
    for (int row = 0; row < 3; ++row) {
        const QString text = grid->model()->index(row, TGuidListModel::ColGuid).data().toString();
        QVERIFY(QFontMetrics(font).horizontalAdvance(text) < column);
    }
    if (wider) {
        QVERIFY(column > room());
        QCOMPARE(column, grid->GuidColumnTextWidth());
        QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
    } else {
        QCOMPARE(column, room());
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    }
    // A prefix widens the column with it.
    Find<QComboBox>(m_form, "cbFormat")->setCurrentIndex(9);
    const int before = grid->columnWidth(TGuidListModel::ColGuid);
    m_form->findChild<QAbstractButton *>(QStringLiteral("chPrefix"))->click();
    QVERIFY(grid->columnWidth(TGuidListModel::ColGuid) > before);
}

void TestWindowView::failedOpenSaysSoInTheStatusLine()
{
    m_form->SetStatus(QStringLiteral("before"));
    // A scheme the program never hands over.
    m_form->OpenAddress(QStringLiteral("  javascript:alert(1)  "));
    QCOMPARE(m_form->Status(), QStringLiteral("Cannot open \"javascript:alert(1)\""));
    // Nothing to open is no failure.
    m_form->SetStatus(QStringLiteral("before"));
    m_form->OpenAddress(QStringLiteral("   "));
    QCOMPARE(m_form->Status(), QStringLiteral("before"));
}

void TestWindowView::longStatusIsCutInTheMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << QStringLiteral("Saved to \"/tmp/ids.txt\"") << false;
    // Characters the hint would read as mark-up are shown as they are.
    QTest::newRow("long path") << QStringLiteral("Saved to \"/home/user/%1/<b>guids & more</b>.txt\"")
                                      .arg(QStringLiteral("very long folder name/").repeated(12))
                               << true;
}

void TestWindowView::longStatusIsCutInTheMiddle()
{
    QFETCH(QString, text);
    QFETCH(bool, cut);
    m_form->resize(500, 400);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    m_form->SetStatus(text);
    auto *status = Find<TStatusLabel>(m_form, "lblStatus");
    // The window keeps its width, and the whole text is there to read.
    QCOMPARE(m_form->width(), 500);
    QCOMPARE(m_form->Status(), text);
    const QString shown = status->ShownText();
    QVERIFY(status->fontMetrics().horizontalAdvance(shown) <= status->contentsRect().width());
    if (!cut) {
        QCOMPARE(shown, text);
        QVERIFY(status->toolTip().isEmpty());
        return;
    }
    // Both ends stay: the start of the message and the file's name.
    QVERIFY2(shown.startsWith(QStringLiteral("Saved to \"/")), qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral(".txt\"")), qPrintable(shown));
    QVERIFY(shown.contains(QChar(0x2026)));
    QCOMPARE(HintPlainText(status->toolTip()), text);
}

// Its menu offered only to hide the toolbar, with no way back.
void TestWindowView::toolbarHasNoContextMenu()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    QVERIFY(!m_form->createPopupMenu());
    auto *toolBar = Find<QToolBar>(m_form, "tbMain");
    const QPoint inside = toolBar->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, toolBar->mapToGlobal(inside));
    QApplication::sendEvent(toolBar, &event);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(toolBar->isVisible());
}

QTEST_MAIN(TestWindowView)
#include "tst_windowview.moc"
