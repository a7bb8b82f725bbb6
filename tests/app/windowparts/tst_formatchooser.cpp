// The format chooser's drop-down: one row per format, long samples wrapped
// in full instead of cut short.

#include "flatcombobox.h"
#include "formatchooser.h"
#include "formmain.h"
#include "guid.h"
#include "isolatedsettings.h"
#include "outputformchoice.h"
#include "settings.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

class TestFormatChooser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wrapText_data();
    void wrapText();
    void sampleCellShowsWholeSample_data();
    void sampleCellShowsWholeSample();
    void popupShowsEveryRowWhole();

private:
    QTreeView *Popup() const;

    std::unique_ptr<TIsolatedSettings> m_settings;
    TFormMain *m_form = nullptr;
};

void TestFormatChooser::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    m_form = new TFormMain;
}

void TestFormatChooser::cleanup()
{
    delete m_form;
    m_settings.reset();
}

QTreeView *TestFormatChooser::Popup() const
{
    auto *popup = m_form->findChild<QTreeView *>(QStringLiteral("cbFormatPopup"));
    if (!popup)
        qFatal("missing cbFormatPopup");
    return popup;
}

// Widths in characters of a fixed-pitch face, so the breaks are exact.
void TestFormatChooser::wrapText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chars");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("fits") << QStringLiteral("0x01,0x02") << 9 << QStringList{QStringLiteral("0x01,0x02")};
    QTest::addRow("after comma") << QStringLiteral("0x01,0x02,0x03") << 10
                                 << QStringList{QStringLiteral("0x01,0x02,"), QStringLiteral("0x03")};
    QTest::addRow("blank at end does not count")
        << QStringLiteral("ab, cd") << 3 << QStringList{QStringLiteral("ab, "), QStringLiteral("cd")};
    QTest::addRow("blanks stay together")
        << QStringLiteral("ab  cd") << 2 << QStringList{QStringLiteral("ab  "), QStringLiteral("cd")};
    QTest::addRow("too wide piece") << QStringLiteral("abcdefg,h") << 3
                                    << QStringList{QStringLiteral("abc"), QStringLiteral("def"),
                                                   QStringLiteral("g,h")};
    QTest::addRow("no room") << QStringLiteral("ab") << 0
                             << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::addRow("empty") << QString() << 5 << QStringList{QString()};
}

void TestFormatChooser::wrapText()
{
    QFETCH(QString, text);
    QFETCH(int, chars);
    QFETCH(QStringList, lines);
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QCOMPARE(metrics.horizontalAdvance(QStringLiteral("0x,( ")),
             metrics.horizontalAdvance(QStringLiteral("00000")));
    QCOMPARE(WrapSampleText(text, metrics, metrics.horizontalAdvance(QString(chars, u'0'))), lines);
}

void TestFormatChooser::sampleCellShowsWholeSample_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("wraps");
    for (int i = 0; i < GuidFormatCount; ++i)
        QTest::addRow("%d", i) << i << (i == 9 || i == 10 || i == 11);
}

// What the cell draws is the whole sample, each line within the column, and
// the row is tall enough for all of its lines.
void TestFormatChooser::sampleCellShowsWholeSample()
{
    QFETCH(int, format);
    QFETCH(bool, wraps);
    QTreeView *popup = Popup();
    const QModelIndex cell = popup->model()->index(format, 1);
    QCOMPARE(cell.data().toString(), GuidFormatSample(format));
    auto *delegate = qobject_cast<TFormatSampleDelegate *>(popup->itemDelegateForIndex(cell));
    QVERIFY(delegate);

    QStyleOptionViewItem option;
    option.initFrom(popup);
    option.widget = popup;
    option.rect = popup->visualRect(cell);
    const QStringList lines = delegate->Lines(option, cell);
    QCOMPARE(lines.join(QString()), GuidFormatSample(format));
    QCOMPARE(lines.size() > 1, wraps);

    const QFontMetrics metrics(cell.data(Qt::FontRole).value<QFont>());
    QVERIFY(popup->columnWidth(1) >= 480);
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line.trimmed()) < 480, qPrintable(line));
    const int rowHeight = popup->visualRect(cell).height();
    QVERIFY(rowHeight >= int(lines.size()) * metrics.lineSpacing());
    QCOMPARE(delegate->sizeHint(option, cell).height() > 2 * metrics.height() - 2, wraps);
    QCOMPARE(popup->visualRect(popup->model()->index(format, 0)).height(), rowHeight);
}

// Opened, the drop-down holds every row at its full height.
void TestFormatChooser::popupShowsEveryRowWhole()
{
    auto *box = m_form->findChild<QComboBox *>(QStringLiteral("cbFormat"));
    QVERIFY(box);
    // The built-in rows alone: the user's forms below them scroll at the
    // stored height.
    m_form->OutputForms()->Set({}, QString());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    box->showPopup();
    QTreeView *popup = Popup();
    QTRY_VERIFY(popup->isVisible());
    const QModelIndex last = popup->model()->index(GuidFormatCount - 1, 1);
    QCOMPARE(popup->verticalScrollBar()->maximum(), 0);
    QVERIFY(popup->visualRect(last).bottom() < popup->viewport()->height());
    const QModelIndex longest = popup->model()->index(11, 1);
    QVERIFY(popup->visualRect(longest).height() > popup->visualRect(popup->model()->index(3, 1)).height());
    // And no blank room below the last one: the list is no taller than its
    // rows, however tall the stored height.
    const int blank = popup->viewport()->height() - (popup->visualRect(last).bottom() + 1);
    QVERIFY2(blank <= 4, qPrintable(QString::number(blank)));
    box->hidePopup();
    // That was no choice of the user's: the stored height stays.
    QCOMPARE(static_cast<TZupFlatComboBox *>(box)->dropDownHeight(), DefaultFormatListHeight);
}

QTEST_MAIN(TestFormatChooser)
#include "tst_formatchooser.moc"
