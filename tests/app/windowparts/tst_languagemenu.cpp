// The Language menu and the texts of the window in a chosen language, with
// language files in the "lang" folder beside this test program (built into a
// folder of its own, so no other test sees them).

#include "collapsiblepanel.h"
#include "errorbox.h"
#include "fileio.h"
#include "findchild.h"
#include "flatcombobox.h"
#include "formmain.h"
#include "guidlistmodel.h"
#include "htmlcheckbox.h"
#include "isolatedsettings.h"
#include "langchoice.h"
#include "langmgr.h"
#include "langtext.h"
#include "textcatalogue.h"
#include "texts.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include <memory>

#include "testfiles.h"

using namespace Qt::StringLiterals;
using testwidgets::Find;
using testwidgets::Items;

namespace {

// Builds a language file as the tests write it: a UTF-8 byte-order mark, an [Info] section with
// the English and native names, then a [MAIN] section holding mainLines unchanged. Every line the
// function adds ends in CR LF; mainLines must bring its own line ends, and an empty mainLines
// gives a file with an empty [MAIN] section.
QByteArray LangFile(const QByteArray &english, const QByteArray &native, const QByteArray &mainLines)
{
    return testfiles::Utf8Bom + "[Info]\r\nLangName_InEnglish=" + english + "\r\nLangName_Native=" + native +
           "\r\n\r\n[MAIN]\r\n" + mainLines;
}

// German texts that several tests share. They cover command captions, the settings panel's caption
// and its two state texts, the three copy-range items, a status format whose %x takes the count,
// and a hint written with a backslash and "n". switchingLanguages expects that hint shown with CR
// LF between its two words.
const QByteArray GermanLines = "mnuView.Caption=&Ansicht\r\n"
                               "actGenerate.Caption=GUIDs erzeugen\r\n"
                               "actExit.Caption=Beenden\r\n"
                               "fpSettings.Caption=GUID-Einstellungen\r\n"
                               "colNo=Nr.\r\n"
                               "SettingsPanel_Collapse=Einklappen\r\n"
                               "SettingsPanel_Expand=Ausklappen\r\n"
                               "Copy_First=Erste\r\nCopy_Last=Letzte\r\nCopy_All=Alle\r\n"
                               "Status_Generated=%x GUIDs wurden erzeugt\r\n"
                               "Cancel=Abbrechen\r\n"
                               "chWinCompat.Hint=Erste\\nZweite\r\n";

// Collects the text of each item of a menu in menu order, separators included, so that a test can
// compare a whole menu in one QCOMPARE.
QStringList Captions(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *item : menu->actions())
        captions.append(item->text());
    return captions;
}

// Same walk as Captions, giving each item's check state; the Language menu marks the chosen file
// this way.
QList<bool> Checks(const QMenu *menu)
{
    QList<bool> checks;
    for (const QAction *item : menu->actions())
        checks.append(item->isChecked());
    return checks;
}

} // namespace

// Each slot starts from the empty lang folder and the settings file that init leaves. It then
// builds its own window and reads the results back through the window's language object and
// through controls found by object name.
class TestLanguageMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandsAndRowsMeet();
    void noFilesDisablesTheMenu();
    void menuListsTheFiles();
    void firstStartTakesTheLocalesLanguage();
    void emptyStoredChoiceMeansBuiltInTexts();
    void storedChoiceIsRestored();
    void switchingLanguages();
    void missingKeysKeepTheEarlierLanguage();
    void reloadShowsEditsButNoNewFiles();
    void unreadableFileChangesNothing();
    void tooLargeChoiceIsReported();
    void choiceIsSavedOnClose();
    void noLoadMeansNoLanguageFile();
    void formatLabelKeepsItsRoom();
    void qtTextsFollowTheLanguage();

private:
    // Builds a window with no arguments, so it reads whatever settings file and lang folder init
    // and the test have left.
    std::unique_ptr<TFormMain> NewForm();
    // Writes the bytes exactly as given; a BOM is present only when the caller put one in, as
    // LangFile does.
    void WriteLang(const QString &name, const QByteArray &bytes);
    // Writes the settings with a UTF-8 BOM in front, and creates the folder first, since a removed
    // settings file may have taken nothing else with it.
    void WriteSettings(const QByteArray &bytes);
    // Full path of a language file, in the same form the window's CurrentFile reports, so the two
    // can be compared directly.
    QString LangPath(const QString &name) const { return m_langDir + u'/' + name; }

    // Every window of this test keeps its settings file in a folder of its own.
    TIsolatedSettings m_isolated;
    // Absolute path of the lang folder beside the test program.
    QString m_langDir;
    // Path reported by m_isolated; initTestCase checks that a window really writes there.
    QString m_settingsPath;
    // Texts that reached the error box during the current slot, gathered through the hook
    // installed by init.
    QStringList m_errors;
};

void TestLanguageMenu::initTestCase()
{
    // applicationDirPath gives the path without a trailing slash, so one "/lang" is appended.
    m_langDir = QCoreApplication::applicationDirPath() + QStringLiteral("/lang");
    // Where this program's window keeps its settings.
    QDir(m_langDir).removeRecursively();
    m_settingsPath = m_isolated.SettingsFile();
    {
        // A first window that is opened and closed writes its settings, and the QVERIFY confirms
        // that m_settingsPath is where that happens.
        TFormMain form;
        form.close();
    }
    QVERIFY(QFile::exists(m_settingsPath));
}

void TestLanguageMenu::init()
{
    // Each slot starts with an empty lang folder and no leftover settings, so nothing chosen by an
    // earlier slot carries over.
    QDir(m_langDir).removeRecursively();
    QVERIFY(QDir().mkpath(m_langDir));
    QFile::remove(m_settingsPath);
    // An existing settings file means no first-start choice.
    WriteSettings("[MAIN]\r\nLanguageIni=\r\n");
    m_errors.clear();
    // Messages meant for the error box are appended to m_errors, so tests can count and read them;
    // cleanup removes the hook again.
    SetErrorBoxHook([this](const QString &message) { m_errors.append(message); });
}

void TestLanguageMenu::cleanup()
{
    // The hook captures this test object, so it is removed before anything else is torn down.
    SetErrorBoxHook(nullptr);
    QDir(m_langDir).removeRecursively();
    QFile::remove(m_settingsPath);
}

std::unique_ptr<TFormMain> TestLanguageMenu::NewForm()
{
    return std::make_unique<TFormMain>();
}

void TestLanguageMenu::WriteLang(const QString &name, const QByteArray &bytes)
{
    testfiles::WriteFile(LangPath(name), bytes);
}

void TestLanguageMenu::WriteSettings(const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(m_settingsPath).absolutePath());
    testfiles::WriteFile(m_settingsPath, testfiles::Utf8Bom + bytes);
}

void TestLanguageMenu::commandsAndRowsMeet()
{
    // Every command of the menus and the toolbar is built with its catalogue
    // row's texts, and every row reaches its control: what a translator reads
    // in English.ini is what the window shows.
    auto form = NewForm();
    // The loaded [MAIN] texts. init leaves the lang folder empty, so here this section holds only
    // the built-in texts that the key loop below compares with the catalogue.
    TLangSection *section = form->Language()->MainSection();
    QVERIFY(section);
    QList<QAction *> commands;
    // Takes every command of every menu except the Language menu, whose items are file names and
    // not catalogue rows, and then adds the toolbar's commands.
    for (const QMenu *menu : form->findChildren<QMenu *>()) {
        if (menu != form->Language()->Menu())
            commands.append(menu->actions());
    }
    for (const QToolBar *bar : form->findChildren<QToolBar *>())
        commands.append(bar->actions());
    QSet<QString> shownNames;
    // Each named command must show its catalogue row's caption, and its tool tip must match the
    // hint row when there is one.
    for (const QAction *command : std::as_const(commands)) {
        const QString name = command->objectName();
        if (command->isSeparator() || command->menu() || name.isEmpty())
            continue; // a separator, a submenu or the toolbar's spacer
        shownNames.insert(name);
        // The panel starts expanded, so the command shows the collapse text.
        if (name == u"actSwitchPanel") {
            // Two free texts, one for each state of the panel.
            QCOMPARE(command->text(), CatalogueText(u"SettingsPanel_Collapse"));
            continue;
        }
        const QString caption = CatalogueText(name + QStringLiteral(".Caption"));
        QVERIFY2(!caption.isEmpty(), qPrintable(name));
        QCOMPARE(command->text(), caption);
        // Without a hint row, the tool tip is not checked.
        if (const QString hint = CatalogueText(name + QStringLiteral(".Hint")); !hint.isEmpty())
            QCOMPARE(command->toolTip(), hint);
    }
    // ... and every command row of the catalogue is in a menu or on the toolbar.
    for (const TCatalogueRow &row : TextCatalogue()) {
        // Only rows of the Action kind must appear among the shown commands; every other row is
        // checked through its key in the loop below.
        if (row.Kind == TCatalogueKind::Action)
            QVERIFY2(shownNames.contains(QString::fromUtf8(row.Name)), row.Name);
    }

    // A line break is the same break written either way.
    const auto shownText = [](const QString &text) {
        // ProcessLangText turns the written form of a text into the shown form. CR LF is then
        // folded to LF on both sides, so a break stored either way compares equal.
        return ProcessLangText(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    };
    QStringList unbound;
    // A key without a dot is a free text and is read straight from the section. A key like
    // "actExit.Caption" splits at its dot, index 7, into the component "actExit" and the property
    // "Caption". A "?" default makes a missing text fail the comparison.
    for (const auto &[key, english] : CatalogueTexts()) {
        const QString shown = shownText(english);
        const qsizetype dot = key.indexOf(u'.');
        if (dot < 0) {
            QCOMPARE(section->GetString(key, QStringLiteral("?")), shown);
            continue;
        }
        const auto it = section->Components().find(key.left(dot));
        // Keys whose control has no entry are gathered rather than failed at once, so the final
        // comparison lists all of them together.
        if (it == section->Components().end()) {
            unbound.append(key);
            continue;
        }
        const QString stored = it->second.Properties.value(key.mid(dot + 1), QStringLiteral("?"));
        QVERIFY2(shownText(stored) == shown, qPrintable(key));
    }
    // The reset command is the only row whose control this window may lack.
    unbound.removeAll(QStringLiteral("actReset.Caption"));
    unbound.removeAll(QStringLiteral("actReset.Hint"));
    // An empty list means every remaining key found its control.
    QCOMPARE(unbound, QStringList());
}

void TestLanguageMenu::noFilesDisablesTheMenu()
{
    // This file has no [Info] section, so it is not listed. The menu stays empty and disabled, and
    // the built-in caption "E&xit" stays.
    WriteLang(QStringLiteral("NoInfo.ini"), testfiles::Utf8Bom + "[MAIN]\r\nactExit.Caption=X\r\n");
    auto form = NewForm();
    QVERIFY(form->Language()->Menu()->actions().isEmpty());
    QVERIFY(!form->Language()->Menu()->isEnabled());
    QCOMPARE(Find<QAction>(form.get(), "actExit")->text(), QStringLiteral("E&xit"));
}

void TestLanguageMenu::menuListsTheFiles()
{
    WriteLang(QStringLiteral("German.ini"), LangFile("German", "Deutsch", GermanLines));
    WriteLang(QStringLiteral("English.ini"), LangFile("English", "English", ""));
    // The "&" in the file name and in both language names checks escaping; "b&w.ini" sorts first
    // by path.
    WriteLang(QStringLiteral("b&w.ini"), LangFile("Black & White", "Black & White", ""));
    auto form = NewForm();
    QMenu *menu = form->Language()->Menu();
    QVERIFY(menu->isEnabled());
    // In path order; a name with "&" is shown as it is written, and each
    // item takes the first letter no item above it has taken as its key.
    QCOMPARE(Captions(menu), QStringList({"&Black && White", "&English", "&German - Deutsch"}));
    // No item is checked, because init stored an empty choice.
    QCOMPARE(Checks(menu), QList<bool>({false, false, false}));
    // The reload command is in no menu but has its shortcut.
    auto *reload = Find<QAction>(form.get(), "actUpdateMenuLang");
    // The loop below shows that this command sits in no menu, the Language menu included.
    QCOMPARE(reload->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    for (const QMenu *m : form->findChildren<QMenu *>())
        QVERIFY(!m->actions().contains(reload));
}

void TestLanguageMenu::firstStartTakesTheLocalesLanguage()
{
    // Without a settings file the window treats this as a first start and picks a file from the
    // user's locale.
    QFile::remove(m_settingsPath);
    // The name is asked from the same function the window uses, so the test passes whatever the
    // machine's language is.
    const QString name = LangFileNameForPrimaryLanguage(UserPrimaryLanguage());
    WriteLang(name, LangFile("Mine", "Mine", "actExit.Caption=Mine\r\n"));
    // A second file, so that the check marks can show which of the two was chosen.
    WriteLang(QStringLiteral("Zzz.ini"), LangFile("Zzz", "Zzz", "actExit.Caption=Zzz\r\n"));
    auto form = NewForm();
    QCOMPARE(form->Language()->CurrentFile(), LangPath(name));
    // This expectation assumes that the locale's file name sorts before "Zzz.ini".
    QCOMPARE(Checks(form->Language()->Menu()), QList<bool>({true, false}));
    QCOMPARE(Find<QAction>(form.get(), "actExit")->text(), QStringLiteral("Mine"));
}

void TestLanguageMenu::emptyStoredChoiceMeansBuiltInTexts()
{
    // Whatever the locale: every name it could choose is there.
    WriteLang(LangFileNameForPrimaryLanguage(UserPrimaryLanguage()),
              LangFile("Mine", "Mine", "actExit.Caption=Mine\r\n"));
    WriteLang(QStringLiteral("English.ini"), LangFile("English", "English", "actExit.Caption=Mine\r\n"));
    auto form = NewForm();
    // The empty LanguageIni written by init counts as a choice: built-in texts are used, even with
    // the locale's file and English.ini both present.
    QCOMPARE(form->Language()->CurrentFile(), QString());
    QVERIFY(!Checks(form->Language()->Menu()).contains(true));
    QCOMPARE(Find<QAction>(form.get(), "actExit")->text(), QStringLiteral("E&xit"));
}

void TestLanguageMenu::storedChoiceIsRestored()
{
    WriteLang(QStringLiteral("English.ini"), LangFile("English", "English", ""));
    WriteLang(QStringLiteral("German.ini"), LangFile("German", "Deutsch", GermanLines));
    // The stored value is a bare file name; the window looks for it in the lang folder.
    WriteSettings("[MAIN]\r\nLanguageIni=German.ini\r\n");
    auto form = NewForm();
    QCOMPARE(form->Language()->CurrentFile(), LangPath(QStringLiteral("German.ini")));
    // English.ini sorts before German.ini, so German is the second item.
    QCOMPARE(Checks(form->Language()->Menu()), QList<bool>({false, true}));
    QCOMPARE(Find<QAction>(form.get(), "actGenerate")->text(), QStringLiteral("GUIDs erzeugen"));
    // The combo's items are rebuilt from Copy_First, Copy_Last and Copy_All.
    QCOMPARE(Items(Find<QComboBox>(form.get(), "cbCopyRange")), QStringList({"Erste", "Letzte", "Alle"}));
}

void TestLanguageMenu::switchingLanguages()
{
    WriteLang(QStringLiteral("English.ini"), LangFile("English", "English", ""));
    WriteLang(QStringLiteral("German.ini"), LangFile("German", "Deutsch", GermanLines));
    auto form = NewForm();
    QMenu *menu = form->Language()->Menu();
    auto *copyRange = Find<QComboBox>(form.get(), "cbCopyRange");
    auto *panel = Find<TZupCollapsiblePanel>(form.get(), "fpSettings");
    auto *switchPanel = Find<QAction>(form.get(), "actSwitchPanel");
    // A non-default index and a collapsed panel are set before the switch, to show that a language
    // change keeps the user's state and picks the texts that belong to it.
    copyRange->setCurrentIndex(1);
    switchPanel->trigger();
    QVERIFY(!panel->isExpanded());

    // Index 1 is German.ini, because English.ini sorts first.
    menu->actions().at(1)->trigger();
    QCOMPARE(Checks(menu), QList<bool>({false, true}));
    QCOMPARE(form->Language()->CurrentFile(), LangPath(QStringLiteral("German.ini")));
    QCOMPARE(Find<QAction>(form.get(), "actGenerate")->text(), QStringLiteral("GUIDs erzeugen"));
    QCOMPARE(Items(copyRange), QStringList({"Erste", "Letzte", "Alle"}));
    QCOMPARE(copyRange->currentIndex(), 1);
    // The collapsed caption is fpSettings.Caption with " (...)" added.
    QCOMPARE(panel->collapsedCaption(), QStringLiteral("GUID-Einstellungen (...)"));
    // The panel is collapsed, so the command offers the German expand text.
    QCOMPARE(switchPanel->text(), QStringLiteral("Ausklappen"));
    QCOMPARE(Find<QMenu>(form.get(), "pmGridView")->title(), QStringLiteral("&Ansicht"));
    // The column header follows colNo as well.
    QCOMPARE(form->Session()
                 ->List()
                 ->headerData(TGuidListModel::ColNo, Qt::Horizontal, Qt::DisplayRole)
                 .toString(),
             QStringLiteral("Nr."));
    // The backslash-n written in the file is shown as CR LF.
    QCOMPARE(Find<TZupHtmlCheckBox>(form.get(), "chWinCompat")->toolTip(), QStringLiteral("Erste\r\nZweite"));
    // Texts used outside the window's own controls.
    QCOMPARE(GetString(QStringLiteral("Cancel"), QStringLiteral("Cancel")), QStringLiteral("Abbrechen"));
    Find<QSpinBox>(form.get(), "spinCount")->setValue(3);
    Find<QAction>(form.get(), "actGenerate")->trigger();
    // The %x of Status_Generated is replaced by the count, 3.
    QCOMPARE(form->Status(), QStringLiteral("3 GUIDs wurden erzeugt"));
    switchPanel->trigger();
    // Expanding again picks the German collapse text, not the built-in one.
    QCOMPARE(switchPanel->text(), QStringLiteral("Einklappen"));

    // And back: the English file repeats no text, so the German ones stay
    // (texts accumulate), but the check marks follow the click.
    menu->actions().at(0)->trigger();
    QCOMPARE(Checks(menu), QList<bool>({true, false}));
    QCOMPARE(form->Language()->CurrentFile(), LangPath(QStringLiteral("English.ini")));
    // The user's index survives the second switch as well.
    QCOMPARE(copyRange->currentIndex(), 1);
}

void TestLanguageMenu::missingKeysKeepTheEarlierLanguage()
{
    WriteLang(QStringLiteral("German.ini"), LangFile("German", "Deutsch", GermanLines));
    WriteLang(QStringLiteral("Partial.ini"), LangFile("Partial", "Partial", "actGenerate.Caption=Make\r\n"));
    auto form = NewForm();
    QMenu *menu = form->Language()->Menu();
    // Menu order is German, then Partial. Loading German first and Partial second leaves every
    // text that Partial lacks in German.
    menu->actions().at(0)->trigger();
    menu->actions().at(1)->trigger();
    QCOMPARE(Checks(menu), QList<bool>({false, true}));
    QCOMPARE(Find<QAction>(form.get(), "actGenerate")->text(), QStringLiteral("Make"));
    QCOMPARE(Find<QAction>(form.get(), "actExit")->text(), QStringLiteral("Beenden"));
    QCOMPARE(Items(Find<QComboBox>(form.get(), "cbCopyRange")), QStringList({"Erste", "Letzte", "Alle"}));
}

void TestLanguageMenu::reloadShowsEditsButNoNewFiles()
{
    WriteLang(QStringLiteral("German.ini"), LangFile("German", "Deutsch", GermanLines));
    auto form = NewForm();
    // German is the only listed file, so it is index 0.
    form->Language()->Menu()->actions().at(0)->trigger();
    // The rewritten file drops most texts. After the reload, Copy_First and Copy_All keep their
    // earlier German values, because loaded texts accumulate.
    WriteLang(QStringLiteral("German.ini"),
              LangFile("German", "Deutsch", "actExit.Caption=Schließen\r\nCopy_Last=Die letzte\r\n"));
    WriteLang(QStringLiteral("Added.ini"), LangFile("Added", "Added", ""));

    // The reload reads the current file again but not the folder, so Added.ini stays out of the
    // menu.
    Find<QAction>(form.get(), "actUpdateMenuLang")->trigger();
    QCOMPARE(Find<QAction>(form.get(), "actExit")->text(), QStringLiteral("Schließen"));
    QCOMPARE(Items(Find<QComboBox>(form.get(), "cbCopyRange")), QStringList({"Erste", "Die letzte", "Alle"}));
    QCOMPARE(Captions(form->Language()->Menu()), QStringList({"&German - Deutsch"}));
    QCOMPARE(Checks(form->Language()->Menu()), QList<bool>({true}));
}

void TestLanguageMenu::unreadableFileChangesNothing()
{
    WriteLang(QStringLiteral("German.ini"), LangFile("German", "Deutsch", GermanLines));
    WriteLang(QStringLiteral("Huge.ini"), LangFile("Huge", "Huge", ""));
    auto form = NewForm();
    QMenu *menu = form->Language()->Menu();
    // German is loaded first, so there is something for the failed choice to leave in place.
    menu->actions().at(0)->trigger();

    // Listed at start, too large to read by the time it is chosen.
    testfiles::GrowFile(LangPath(QStringLiteral("Huge.ini")), 65 * 1024 * 1024);
    menu->actions().at(1)->trigger();
    // One error box naming the file. The check mark, CurrentFile and the texts all stay with
    // German.
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.first().contains(QStringLiteral("Huge.ini")), qPrintable(m_errors.first()));
    QCOMPARE(Checks(menu), QList<bool>({true, false}));
    QCOMPARE(form->Language()->CurrentFile(), LangPath(QStringLiteral("German.ini")));
    QCOMPARE(Find<QAction>(form.get(), "actExit")->text(), QStringLiteral("Beenden"));
}

// The chosen file grew past the read limit: the window starts with the
// built-in texts and says, on stderr and in the status line, which file it
// did not read and why; the choice itself is kept.
void TestLanguageMenu::tooLargeChoiceIsReported()
{
    WriteLang(QStringLiteral("German.ini"), LangFile("German", "Deutsch", GermanLines));
    WriteLang(QStringLiteral("Huge.ini"), LangFile("Huge", "Huge", GermanLines));
    // Just over the limit without writing 64 MiB.
    testfiles::GrowFile(LangPath(QStringLiteral("Huge.ini")), MaxReadFileSize + 1);
    WriteSettings("[MAIN]\r\nLanguageIni=Huge.ini\r\n");
    const QString path = LangPath(QStringLiteral("Huge.ini"));
    // The same pattern matches both the warning and the status line. escape keeps characters of
    // the path such as "." literal.
    const QRegularExpression said(u"Language file not read: .*"_s + QRegularExpression::escape(path) +
                                  u".*too large"_s);
    // The warning is set up before the window is built, because it comes while the window loads; a
    // warning that never comes fails the test.
    QTest::ignoreMessage(QtWarningMsg, said);
    auto form = NewForm();
    // At start the problem goes to the status line, not to an error box, whereas a choice made
    // from the menu opens one.
    QVERIFY(m_errors.isEmpty());
    QVERIFY2(said.match(form->Status()).hasMatch(), qPrintable(form->Status()));
    // Huge.ini is already too large when the folder is listed, so it has no menu item.
    QCOMPARE(Captions(form->Language()->Menu()), QStringList{u"&German - Deutsch"_s});
    QCOMPARE(Find<QAction>(form.get(), "actExit")->text(), CatalogueText(u"actExit.Caption"));
    // The choice stays as stored, and close writes it back unchanged.
    QCOMPARE(form->Language()->CurrentFile(), path);
    QVERIFY(form->close());
    QVERIFY(testfiles::ReadFile(m_settingsPath).contains("LanguageIni=Huge.ini"));
}

void TestLanguageMenu::choiceIsSavedOnClose()
{
    WriteLang(QStringLiteral("German.ini"), LangFile("German", "Deutsch", GermanLines));
    {
        auto form = NewForm();
        form->Language()->Menu()->actions().at(0)->trigger();
        // close must succeed, because the choice is written to the settings file when the window
        // closes.
        QVERIFY(form->close());
    }
    // The settings keep the bare file name, not the full path.
    QVERIFY(testfiles::ReadFile(m_settingsPath).contains("LanguageIni=German.ini"));
    {
        auto form = NewForm();
        QCOMPARE(form->Language()->CurrentFile(), LangPath(QStringLiteral("German.ini")));
        QCOMPARE(Find<QAction>(form.get(), "actExit")->text(), QStringLiteral("Beenden"));
    }

    // A stored name that is no longer in the folder: built-in texts, and an
    // empty choice written back.
    QFile::remove(LangPath(QStringLiteral("German.ini")));
    {
        // The stored name no longer exists, so the window starts without a language file.
        auto form = NewForm();
        QCOMPARE(form->Language()->CurrentFile(), QString());
        QVERIFY(form->close());
    }
    // The CR LF right after "=" shows that the value is empty, not merely one that begins with
    // something.
    QVERIFY(testfiles::ReadFile(m_settingsPath).contains("LanguageIni=\r\n"));
}

void TestLanguageMenu::noLoadMeansNoLanguageFile()
{
    WriteLang(QStringLiteral("German.ini"), LangFile("German", "Deutsch", GermanLines));
    WriteSettings("[MAIN]\r\nLanguageIni=German.ini\r\n");
    // With these two arguments, the choice stored in the settings is not applied and is not
    // overwritten on close.
    TFormMain form(QStringList{QStringLiteral("--noload"), QStringLiteral("--nosave")});
    QCOMPARE(form.Language()->CurrentFile(), QString());
    QVERIFY(!Checks(form.Language()->Menu()).contains(true));
    QCOMPARE(Find<QAction>(&form, "actExit")->text(), QStringLiteral("E&xit"));
    // Nothing is written back over the stored choice.
    QVERIFY(form.close());
    QVERIFY(testfiles::ReadFile(m_settingsPath).contains("LanguageIni=German.ini"));
}

void TestLanguageMenu::formatLabelKeepsItsRoom()
{
    // A label caption much longer than the built-in one, so the layout has to make room for it.
    WriteLang(QStringLiteral("Long.ini"),
              LangFile("Long", "Long", "cbFormat.LabelCaption=A much longer caption of the format box:\r\n"));
    auto form = NewForm();
    // The window must be shown and exposed for the geometries compared below to be real.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Long.ini is the only file, so it is index 0.
    form->Language()->Menu()->actions().at(0)->trigger();
    auto *format = Find<TZupFlatComboBox>(form.get(), "cbFormat");
    auto *spin = Find<QSpinBox>(form.get(), "spinCount");
    QCOMPARE(format->boundLabel()->text(), QStringLiteral("A much longer caption of the format box:"));
    // Once the panel has laid out again, the label sits between the count
    // box and the format box, overlapping neither.
    QWidget *label = format->boundLabel();
    const auto fitsBetween = [&] {
        const QRect place = label->geometry();
        return place.width() >= label->sizeHint().width() && place.left() > spin->geometry().right() &&
               place.right() < format->geometry().left();
    };
    // QTRY_VERIFY polls, because the panel may lay itself out again only after later events.
    QTRY_VERIFY(fitsBetween());
}

// Qt's own windows (file dialog, message boxes) speak the chosen language
// too; Debian ships their texts in qt6-translations-l10n, which the build
// installs.
void TestLanguageMenu::qtTextsFollowTheLanguage()
{
    // A new button box on each call takes its Cancel text from the translations installed at that
    // moment.
    const auto cancelText = [] {
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        return buttons.button(QDialogButtonBox::Cancel)->text();
    };
    WriteLang(QStringLiteral("English.ini"), LangFile("English", "English", ""));
    WriteLang(QStringLiteral("German.ini"), LangFile("German", "Deutsch", GermanLines));
    auto form = NewForm();
    QMenu *menu = form->Language()->Menu();
    menu->actions().at(1)->trigger();
    QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
    menu->actions().at(0)->trigger();
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    // German is chosen again before the window goes, so the last check tests what destroying the
    // window undoes, not the English switch.
    menu->actions().at(1)->trigger();
    form.reset();
    // The window's translations go with it.
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
}

// QTEST_MAIN supplies main() with a QApplication, which the widgets of the window need.
QTEST_MAIN(TestLanguageMenu)
#include "tst_languagemenu.moc"
