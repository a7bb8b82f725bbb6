// The details pane below the list: what the current row's GUID says of
// itself, for every kind of GUID, as the pane shows it and as a screen
// reader reads it; its View command, kept in the settings file; its texts in
// every shipped language.

#include "findchild.h"
#include "formmain.h"
#include "guiddetailspane.h"
#include "guidlistmodel.h"
#include "guidlistview.h"
#include "guidsession.h"
#include "isolatedsettings.h"
#include "langmgr.h"
#include "languagemenu.h"

#include <QAccessible>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeZone>

#include <memory>

#include "treepath.h"

using testwidgets::Find;

namespace {

// Formats a moment in the machine's own time zone with milliseconds, so the expected "Local time"
// lines match whatever zone the run uses rather than a fixed offset.
QString Local(qint64 unixMilliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(unixMilliseconds, QTimeZone::systemTimeZone())
        .toString(Qt::ISODateWithMs);
}

// 2022-02-22T19:22:22Z, the moment of RFC 9562's examples.
constexpr qint64 ExampleMs = 1645557742000;

} // namespace

// Each test gets a fresh form over fresh isolated settings, and init shows the details pane, so
// every test starts with the pane visible.
class TestGuidDetails : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyKind_data();
    void everyKind();
    void followsTheCurrentRow();
    void keptInTheSettingsFile();
    void shippedLanguages_data();
    void shippedLanguages();

private:
    // Pastes the text and makes its last row the current one.
    void PasteAndChooseLast(const QString &text);
    QString ReaderValue() const;

    // Created before the form and released after it, so the form never exists without its isolated
    // settings.
    std::unique_ptr<TIsolatedSettings> m_settings;
    TFormMain *m_form = nullptr;
};

void TestGuidDetails::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    // Only this form gets "--nosave"; keptInTheSettingsFile destroys it and builds its own forms
    // without the flag before it reads the settings file.
    m_form = new TFormMain(QStringList{QStringLiteral("--nosave")});
    // A trigger toggles the pane, as keptInTheSettingsFile traces; the check after it makes sure
    // this one left it shown.
    Find<QAction>(m_form, "actGuidDetails")->trigger();
    QVERIFY(Find<TGuidDetailsPane>(m_form, "pnDetails")->PaneShown());
}

void TestGuidDetails::cleanup()
{
    // The form goes first, while the isolated settings it was built over still exist.
    delete m_form;
    m_form = nullptr;
    m_settings.reset();
}

void TestGuidDetails::PasteAndChooseLast(const QString &text)
{
    m_form->Session()->Paste(text);
    const TGuidListModel *list = m_form->Session()->List();
    // A QVERIFY failure here returns only from this helper; the calling test has the failure
    // recorded but goes on with its own checks.
    QVERIFY(list->rowCount() > 0);
    // The pane follows the grid's current row, so making the last pasted row current is what puts
    // its details in the pane.
    m_form->Grid()->setCurrentIndex(list->index(list->rowCount() - 1, TGuidListModel::ColGuid));
}

// What a screen reader (through AT-SPI) reads: the pane's name and text.
QString TestGuidDetails::ReaderValue() const
{
    QAccessibleInterface *iface =
        QAccessible::queryAccessibleInterface(Find<QPlainTextEdit>(m_form, "edDetails"));
    // Name and value are joined with '|' so one comparison checks both; a widget with no
    // accessible interface yields an empty string, which no expected value matches.
    return iface ? iface->text(QAccessible::Name) + u'|' + iface->text(QAccessible::Value) : QString();
}

void TestGuidDetails::everyKind_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("expected"); // the lines after the GUID's own
    // Versions 1, 6 and 7 all carry the moment ExampleMs, so their local lines are built from it;
    // the time-based versions 1 and 6 show seven fractional digits, version 7 shows three.
    QTest::newRow("version 1") << "C232AB00-9414-11EC-B3C8-9F6BDECED846"
                               << QStringList{"Version: 1 (time)", "Variant: RFC 9562",
                                              "Time (UTC): 2022-02-22T19:22:22.0000000Z",
                                              "Local time: " + Local(ExampleMs),
                                              "ULID: 626ANG150M27PB7J4ZDFFCXP26"};
    QTest::newRow("version 3") << "5df41881-3aed-3515-88a7-2f4a814cf09e"
                               << QStringList{"Version: 3 (MD5)", "Variant: RFC 9562",
                                              "ULID: 2XYGC82EQD6MARH9SF9A0MSW4Y"};
    QTest::newRow("version 4") << "919108f7-52d1-4320-9bac-f847db4148a8"
                               << QStringList{"Version: 4 (random)", "Variant: RFC 9562",
                                              "ULID: 4HJ44FEMPH8CG9QB7R8ZDM2J58"};
    QTest::newRow("version 5") << "2ed6657d-e927-568b-95e1-2665a8aea6a2"
                               << QStringList{"Version: 5 (SHA-1)", "Variant: RFC 9562",
                                              "ULID: 1ETSJQVT97AT5SBR96CPMAX9N2"};
    QTest::newRow("version 6") << "1EC9414C-232A-6B00-B3C8-9F6BDECED846"
                               << QStringList{"Version: 6 (reordered time)", "Variant: RFC 9562",
                                              "Time (UTC): 2022-02-22T19:22:22.0000000Z",
                                              "Local time: " + Local(ExampleMs),
                                              "ULID: 0YS50MR8SADC0B7J4ZDFFCXP26"};
    QTest::newRow("version 7") << "017F22E2-79B0-7CC3-98C4-DC0C0C07398F"
                               << QStringList{"Version: 7 (Unix time)", "Variant: RFC 9562",
                                              "Time (UTC): 2022-02-22T19:22:22.000Z",
                                              "Local time: " + Local(ExampleMs),
                                              "ULID: 01FWHE4YDGFK1SHH6W1G60EECF"};
    QTest::newRow("version 8") << "2489e9ad-2ee2-8e00-8ec9-32d5f69181c0"
                               << QStringList{"Version: 8 (custom)", "Variant: RFC 9562",
                                              "ULID: 14H7MTTBQ2HR08XJ9JTQV930E0"};
    // Nil and max name their version in words and have no time lines.
    QTest::newRow("nil") << "00000000-0000-0000-0000-000000000000"
                         << QStringList{"Version: nil", "Variant: NCS", "ULID: 00000000000000000000000000"};
    QTest::newRow("max") << "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"
                         << QStringList{"Version: max", "Variant: future",
                                        "ULID: 7ZZZZZZZZZZZZZZZZZZZZZZZZZ"};
    // The ULID published as the format's own example: no RFC 9562 layout, so its own time.
    QTest::newRow("ULID") << "01ARZ3NDEKTSV4RRFFQ69G5FAV"
                          << QStringList{"Variant: NCS", "ULID: 01ARZ3NDEKTSV4RRFFQ69G5FAV",
                                         "ULID time (UTC): 2016-07-30T23:54:10.259Z",
                                         "ULID local time: " + Local(1469922850259)};
}

void TestGuidDetails::everyKind()
{
    QFETCH(QString, pasted);
    QFETCH(QStringList, expected);
    PasteAndChooseLast(pasted);
    const QStringList lines = Find<TGuidDetailsPane>(m_form, "pnDetails")->Text().split(u'\n');
    // Only the opening of the GUID's own line is checked; every later line is compared whole and
    // in order against the data column.
    QVERIFY2(lines.first().startsWith(QStringLiteral("GUID: {")), qPrintable(lines.first()));
    QCOMPARE(lines.mid(1), expected);
    // A screen reader gets the fixed name "GUID details" and exactly the pane's text, line breaks
    // included.
    QCOMPARE(ReaderValue(), QStringLiteral("GUID details|") + lines.join(u'\n'));
}

void TestGuidDetails::followsTheCurrentRow()
{
    // The last pasted row, the version 4 one, becomes current first; row 0 holds the version 7
    // one.
    PasteAndChooseLast(
        QStringLiteral("017F22E2-79B0-7CC3-98C4-DC0C0C07398F\n919108f7-52d1-4320-9bac-f847db4148a8"));
    QVERIFY(Find<TGuidDetailsPane>(m_form, "pnDetails")->Text().contains(QStringLiteral("Version: 4")));
    const TGuidListModel *list = m_form->Session()->List();
    m_form->Grid()->setCurrentIndex(list->index(0, TGuidListModel::ColGuid));
    QVERIFY(Find<TGuidDetailsPane>(m_form, "pnDetails")->Text().contains(QStringLiteral("Version: 7")));
    // Removing the rows leaves no current row.
    m_form->Session()->List()->Clear();
    // QTRY_COMPARE keeps processing events until the text matches or its timeout runs out, so the
    // pane may catch up after Clear returns.
    QTRY_COMPARE(Find<TGuidDetailsPane>(m_form, "pnDetails")->Text(), QStringLiteral("No GUID is chosen in the list."));
    // The text can be selected and copied, not changed.
    auto *text = Find<QPlainTextEdit>(m_form, "edDetails");
    // Read-only yet selectable by keyboard and able to take focus, so a keyboard user can reach
    // the text and copy from it.
    QVERIFY(text->isReadOnly());
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QVERIFY(text->focusPolicy() != Qt::NoFocus);
}

void TestGuidDetails::keptInTheSettingsFile()
{
    // The view command, in the View menu and the list's own, shows and hides it.
    QAction *toggle = Find<QAction>(m_form, "actGuidDetails");
    QVERIFY(Find<QMenu>(m_form, "mnuView")->actions().contains(toggle));
    QVERIFY(Find<QMenu>(m_form, "pmGridView")->actions().contains(toggle));
    // This "--nosave" form is removed so that only the forms below, built without the flag, read
    // and write the settings file.
    delete m_form;
    m_form = nullptr;

    // Traced: on the first pass the new form is expected to start hidden, one trigger shows it and
    // the file then holds GuidDetails=1; the second form reads that, starts shown, the trigger
    // hides it and the file then holds GuidDetails=0.
    for (const bool shown : {true, false}) {
        {
            // The inner braces end this form's life before its settings file is opened and read.
            TFormMain form;
            QCOMPARE(Find<TGuidDetailsPane>(&form, "pnDetails")->PaneShown(), !shown);
            Find<QAction>(&form, "actGuidDetails")->trigger();
            QCOMPARE(Find<TGuidDetailsPane>(&form, "pnDetails")->PaneShown(), shown);
            QCOMPARE(Find<TGuidDetailsPane>(&form, "pnDetails")->isHidden(), !shown);
            form.close();
        }
        QFile file(m_settings->SettingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes are searched, so the key and value must appear exactly as "GuidDetails=1"
        // or "GuidDetails=0".
        QVERIFY(file.readAll().contains(shown ? "GuidDetails=1" : "GuidDetails=0"));
    }
    // A third form reads the 0 left by the second pass and starts with the pane hidden.
    TFormMain reread;
    QVERIFY(!Find<TGuidDetailsPane>(&reread, "pnDetails")->PaneShown());
}

void TestGuidDetails::shippedLanguages_data()
{
    QTest::addColumn<QString>("file");
    // French puts a space before the colon, so each language's own spelling of the line start is
    // given.
    QTest::addColumn<QString>("version"); // how the version line begins
    QTest::addColumn<QString>("name");
    const QDir dir(TreePath(QUORVALE_LANG_SOURCE_DIR));
    QTest::newRow("Dutch") << "Dutch.ini"
                           << "Versie: 7"
                           << "GUID-details";
    QTest::newRow("English") << "English.ini"
                             << "Version: 7"
                             << "GUID details";
    QTest::newRow("French") << "French.ini"
                            << "Version : 7"
                            << "Détails du GUID";
    QTest::newRow("German") << "German.ini"
                            << "Version: 7"
                            << "GUID-Details";
    QTest::newRow("Italian") << "Italian.ini"
                             << "Versione: 7"
                             << "Dettagli del GUID";
    QTest::newRow("Polish") << "Polish.ini"
                            << "Wersja: 7"
                            << "Szczegóły GUID";
    QTest::newRow("Portuguese_BR") << "Portuguese_BR.ini"
                                   << "Versão: 7"
                                   << "Detalhes do GUID";
    QTest::newRow("Spanish") << "Spanish.ini"
                             << "Versión: 7"
                             << "Detalles del GUID";
    // Eight rows are listed above; a ninth language file in the folder fails this count until it
    // gets a row of its own.
    QCOMPARE(dir.entryList({QStringLiteral("*.ini")}, QDir::Files).size(), 8);
}

void TestGuidDetails::shippedLanguages()
{
    QFETCH(QString, file);
    QFETCH(QString, version);
    QFETCH(QString, name);
    PasteAndChooseLast(QStringLiteral("017F22E2-79B0-7CC3-98C4-DC0C0C07398F"));
    // The file comes from the same folder the data function counts, and SetLang follows before any
    // text is read.
    m_form->Language()->Manager()->LoadLanguageFile(TreePath(QUORVALE_LANG_SOURCE_DIR) + u'/' + file);
    m_form->SetLang();
    // The version line is the second line, so a leading line break anchors the match at its start;
    // the whole pane text is the failure message.
    QVERIFY2(Find<TGuidDetailsPane>(m_form, "pnDetails")->Text().contains(u'\n' + version),
             qPrintable(Find<TGuidDetailsPane>(m_form, "pnDetails")->Text()));
    // Only the name part before '|' is checked against the language's own words.
    QVERIFY(ReaderValue().startsWith(name + u'|'));
    // The command's caption comes from the file too, with an access key.
    const QString caption = Find<QAction>(m_form, "actGuidDetails")->text();
    QVERIFY2(caption.contains(u'&'), qPrintable(caption));
    // Every file but English must carry its own caption: with the access-key '&' removed it may
    // not equal the English words, which catches a caption left untranslated.
    if (file != u"English.ini")
        QVERIFY2(QString(caption).remove(u'&') != QStringLiteral("GUID details"), qPrintable(caption));
}

// QTEST_MAIN creates the application object and runs each private slot in turn, with init before
// and cleanup after every test function and each _data slot feeding its test.
QTEST_MAIN(TestGuidDetails)
#include "tst_guiddetails.moc"
