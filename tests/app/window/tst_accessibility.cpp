// What a screen reader meets in every window: a plain-text name for every
// control that takes the focus, descriptions without hint mark-up, and the
// roles and states of the controls the program paints itself.

#include "collapsiblepanel.h"
#include "collapsiblepanelheader.h"
#include "findchild.h"
#include "formabout.h"
#include "formeditlist.h"
#include "formmain.h"
#include "formoutputforms.h"
#include "guidlistview.h"
#include "hintmarkup.h"
#include "isolatedsettings.h"
#include "langmgr.h"
#include "outputformchoice.h"
#include "textwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

#include "treepath.h"

using testwidgets::Find;

namespace {

const QString ShippedDir = TreePath(QUORVALE_LANG_SOURCE_DIR);

// Roles a reader announces as something to operate, by name.
bool IsControl(QAccessible::Role role)
{
    // Every role listed here counts as a control; any other role, such as StaticText, Graphic or
    // Separator, falls to false and so escapes the hidden-name and colon checks in CheckTree.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// Tags, entities or an access-key mark that a reader would read out.
bool HasMarkup(const QString &text)
{
    // Any ampersand counts as mark-up, even a lone one, because a reader would say it; any other
    // text counts only when HintPlainText returns something different from it.
    return text.contains(u'&') || HintPlainText(text) != text;
}

// Builds one line of the failure report: the object's name (empty when the interface has no
// QObject), the role as a bare number and the accessible name in quotes.
QString Describe(QAccessibleInterface *iface)
{
    const QObject *object = iface->object();
    return QStringLiteral("%1 (role %2, \"%3\")")
        .arg(object ? object->objectName() : QString())
        .arg(int(iface->role()))
        .arg(iface->text(QAccessible::Name));
}

// Walks the tree a screen reader sees below `iface`.
void CheckTree(QAccessibleInterface *iface, int depth, QStringList &problems)
{
    // Null children are skipped, and the walk stops below depth 24, so a tree deeper than that is
    // checked only to that depth.
    if (!iface || depth > 24)
        return;
    const QAccessible::State state = iface->state();
    const QString name = iface->text(QAccessible::Name);
    // The three missing-name checks are chained with else, so one node reports at most one of
    // them: first a focusable visible node, then a visible Graphic, then a hidden control.
    if (state.focusable && !state.invisible && name.trimmed().isEmpty())
        problems << QStringLiteral("no name: ") + Describe(iface);
    // A sign that says something, as a warning beside a message does.
    else if (iface->role() == QAccessible::Graphic && !state.invisible && name.trimmed().isEmpty())
        problems << QStringLiteral("no name for a sign: ") + Describe(iface);
    // A hidden control shows up once the window changes its size, and a
    // reader may walk to it before.
    else if (state.invisible && IsControl(iface->role()) && name.trimmed().isEmpty())
        problems << QStringLiteral("no name while hidden: ") + Describe(iface);
    // The mark-up and colon checks run whatever the name checks found, so one node can add several
    // lines to the report.
    if (HasMarkup(name))
        problems << QStringLiteral("mark-up in the name: ") + Describe(iface);
    // Every window names its controls alike: without their captions' colon.
    if (IsControl(iface->role()) && name.trimmed().endsWith(u':'))
        problems << QStringLiteral("a colon ends the name: ") + Describe(iface);
    // The description is checked separately from the name, and its text is appended to the report
    // line so the offending mark-up can be seen.
    if (HasMarkup(iface->text(QAccessible::Description)))
        problems << QStringLiteral("mark-up in the accessible hint text: ") + Describe(iface) +
                        QStringLiteral(": ") + iface->text(QAccessible::Description);
    // The rows of a long list add nothing the first ones do not show.
    const int count = std::min(iface->childCount(), 80);
    // The same problems list is passed down by reference, so every level adds to one report;
    // children past the first 80 are never visited.
    for (int i = 0; i < count; ++i)
        CheckTree(iface->child(i), depth + 1, problems);
}

QStringList TreeProblems(QWidget *window)
{
    QStringList problems;
    // When the window has no accessible interface, CheckTree returns at once and the list stays
    // empty.
    CheckTree(QAccessible::queryAccessibleInterface(window), 0, problems);
    return problems;
}

} // namespace

// Each slot gets a new main window and a new settings object from init, and both are destroyed by
// cleanup, so no test sees state left by another.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyWindowNamesItsControls_data();
    void everyWindowNamesItsControls();
    void namesFollowTheLanguage();
    void comboBoxesAreNamedByTheirLabels_data();
    void comboBoxesAreNamedByTheirLabels();
    void labelHintsDescribeTheirControls();
    void shippedLanguagesNameTheControls_data();
    void shippedLanguagesNameTheControls();
    void panelHeaderIsAToggle();
    void listTableAndFooter();
    void linesAreSeparators();
    void refusedFormIsDescribedInTheList();

private:
    // Created before the form in init and reset after the form is deleted in cleanup, so the
    // form's whole life falls inside it.
    std::unique_ptr<TIsolatedSettings> m_settings;
    // Owned through this raw pointer: deleted and nulled in cleanup.
    TFormMain *m_form = nullptr;
};

void TestAccessibility::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    m_form = new TFormMain(QStringList{QStringLiteral("--nosave")});
    m_form->show();
    // A failed wait ends the test function before its body runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestAccessibility::cleanup()
{
    delete m_form;
    m_form = nullptr;
    m_settings.reset();
}

// Each row's string selects a branch in everyWindowNamesItsControls; a string that matches no
// branch leaves the main window as the one walked, which is what the "main" row relies on.
void TestAccessibility::everyWindowNamesItsControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addRow("main") << "main";
    QTest::addRow("main, panel collapsed") << "collapsed";
    QTest::addRow("list editor") << "editor";
    QTest::addRow("output forms editor") << "output forms";
    QTest::addRow("output forms editor, a template refused") << "refused template";
    QTest::addRow("output forms editor, a name refused") << "refused name";
    QTest::addRow("About") << "about";
    QTest::addRow("parameters") << "parameters";
}

void TestAccessibility::everyWindowNamesItsControls()
{
    QFETCH(QString, window);
    // The generate command runs before any window is chosen, so every row walks its window with
    // the main form in that state.
    m_form->actGenerateExecute();
    QWidget *shown = m_form;
    // Owns the text window only in the "parameters" row; it is destroyed when the function
    // returns.
    std::unique_ptr<QDialog> parameters;
    if (window == u"collapsed") {
        m_form->actSwitchPanelExecute();
    } else if (window == u"editor") {
        Find<TFormEditList>(m_form, "FormEditList")
            ->Prepare(QStringLiteral("Prefixes"), {QStringLiteral("a")});
        shown = Find<TFormEditList>(m_form, "FormEditList");
    } else if (window == u"output forms" || window == u"refused template" || window == u"refused name") {
        // The "refused template" row uses the template "{nope}" and the "refused name" row the
        // name "URN"; refusedFormIsDescribedInTheList shows both being refused, as an unknown
        // placeholder and as a built-in format key.
        const QString text =
            window == u"refused template" ? QStringLiteral("{nope}") : QStringLiteral("{guid}");
        const QString name = window == u"refused name" ? QStringLiteral("URN") : QStringLiteral("Mine");
        m_form->OutputForms()->Editor()->Prepare({{name, text}}, QString(), TGuid{},
                                                 m_form->Session()->RenderOptions());
        shown = m_form->OutputForms()->Editor();
    } else if (window == u"about") {
        shown = Find<QDialog>(m_form, "FormAbout");
    } else if (window == u"parameters") {
        // The returned window is owned by the unique_ptr; only the title and the "-c 5" text are
        // read here.
        parameters.reset(CreateTextWindow(QStringLiteral("-c 5"), QStringLiteral("Run-time parameters"), 400,
                                          300, QString(), 9));
        shown = parameters.get();
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList problems = TreeProblems(shown);
    // Joining with line breaks puts each problem on its own line of the failure message.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // Only windows other than the main form are hidden; the main form is deleted in cleanup. A
    // failed QVERIFY2 returns before this line.
    if (shown != m_form)
        shown->hide();
}

// Controls without a label of their own take their names from the captions
// and hints of the current language.
void TestAccessibility::namesFollowTheLanguage()
{
    // The expected texts below are the built-in English ones, since no language file is loaded in
    // this test.
    const auto nameOf = [this](const char *name) {
        return QAccessible::queryAccessibleInterface(Find<QWidget>(m_form, name))->text(QAccessible::Name);
    };
    // On Linux a combo box's name is its value; its label comes by relation.
    const auto labelOf = [this](const char *name) {
        const auto labels =
            QAccessible::queryAccessibleInterface(Find<QWidget>(m_form, name))->relations(QAccessible::Label);
        // Returns empty unless there is exactly one Label relation, so a box with no label or with
        // two fails the comparison.
        return labels.size() == 1 ? labels.first().first->text(QAccessible::Name) : QString();
    };
    const auto editNameOf = [this](const char *name) {
        // Only for editable boxes: QComboBox::lineEdit() is null when the box is not editable, so
        // this is used just for cbPrefix and cbSuffix.
        return QAccessible::queryAccessibleInterface(Find<QComboBox>(m_form, name)->lineEdit())
            ->text(QAccessible::Name);
    };
    QCOMPARE(labelOf("cbFormat"), QStringLiteral("GUID format"));
    QCOMPARE(nameOf("spinCount"), QStringLiteral("Count"));
    QCOMPARE(labelOf("cbPrefix"), QStringLiteral("Prefix"));
    QCOMPARE(editNameOf("cbPrefix"), QStringLiteral("Prefix"));
    QCOMPARE(labelOf("cbSuffix"), QStringLiteral("Suffix"));
    QCOMPARE(editNameOf("cbSuffix"), QStringLiteral("Suffix"));
    QCOMPARE(labelOf("cbCopyRange"), QStringLiteral("Automatically copy GUIDs after generating"));
    QCOMPARE(nameOf("btnEditPrefixList"), QStringLiteral("Edit prefix list"));
    QCOMPARE(nameOf("btnEditSuffixList"), QStringLiteral("Edit suffix list"));
    QCOMPARE(nameOf("chWinCompat"), QStringLiteral("Create CoCreateGuid compatible GUIDs"));
    const auto descriptionOf = [this](const char *name) {
        return QAccessible::queryAccessibleInterface(Find<QWidget>(m_form, name))
            ->text(QAccessible::Description);
    };
    // The description keeps the hint's line break as "\n".
    QCOMPARE(descriptionOf("chWinCompat"),
             QStringLiteral("The first hex digit in the Data3 field = 4\nCoCreateGuid compatible."));
    QCOMPARE(descriptionOf("chSwapBytes"),
             QStringLiteral(
                 "Reverse byte order in multi-byte members of the GUID\nstructure (Data1, Data2, Data3)"));

    // A hint set later, as a language file sets it, is read as plain text too.
    Find<QWidget>(m_form, "chPrefix")->setToolTip(QStringLiteral("<b>Vor</b>&amp;satz"));
    // The trailing "..." is expected to be dropped from the name: "Liste bearbeiten..." is read as
    // "Liste bearbeiten".
    Find<QToolButton>(m_form, "btnEditPrefixList")->setToolTip(QStringLiteral("Liste bearbeiten..."));
    // The check box's access-key mark must not reach the name that cbPrefix and its text box take
    // from it: "&Vorsatz" is read as "Vorsatz".
    Find<QCheckBox>(m_form, "chPrefix")->setText(QStringLiteral("&Vorsatz"));
    // The names are compared only after SetLang, which runs after the three setters above, so it
    // sees the new texts.
    m_form->SetLang();
    // The tags are dropped and the entity decoded: "<b>Vor</b>&amp;satz" is expected as
    // "Vor&satz".
    QCOMPARE(descriptionOf("chPrefix"), QStringLiteral("Vor&satz"));
    QCOMPARE(labelOf("cbPrefix"), QStringLiteral("Vorsatz"));
    QCOMPARE(editNameOf("cbPrefix"), QStringLiteral("Vorsatz"));
    QCOMPARE(nameOf("btnEditPrefixList"), QStringLiteral("Liste bearbeiten"));
}

void TestAccessibility::comboBoxesAreNamedByTheirLabels_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // The value column holds each box's text in a new window, before any choice is made.
    QTest::addRow("format") << "cbFormat"
                            << "GUID format"
                            << "Hex xx-xx";
    QTest::addRow("kind") << "cbGuidKind"
                          << "GUID kind"
                          << "Random";
    QTest::addRow("prefix") << "cbPrefix"
                            << "Prefix"
                            << "[Guid(\"";
    QTest::addRow("suffix") << "cbSuffix"
                            << "Suffix"
                            << "\")]";
    QTest::addRow("copy range") << "cbCopyRange"
                                << "Automatically copy GUIDs after generating"
                                << "First";
}

namespace {

// The item of a combo box's list that a reader finds selected; null when
// none is.
QAccessibleInterface *SelectedItem(QAccessibleInterface *list)
{
    // Children that are null or column headers are passed over; the first selected item found is
    // returned.
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *item = list->child(i);
        if (item && item->state().selected && item->role() != QAccessible::ColumnHeader)
            return item;
    }
    return nullptr;
}

} // namespace

// A reader announces a combo box by its name, then its value: as the box's
// text, as its list's selected item and as its Value; it says the box opens
// and whether it is open.
void TestAccessibility::comboBoxesAreNamedByTheirLabels()
{
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(QString, value);
    // Find takes a C string, so the row's name is converted to Latin-1 first.
    auto *combo = Find<QComboBox>(m_form, box.toLatin1().constData());
    combo->setEnabled(true);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Value), value);
    QVERIFY(iface->textInterface());
    // text(0, -1) asks for the whole text; its length must match the value too, e.g. 6 for
    // "Random".
    QCOMPARE(iface->textInterface()->text(0, -1), value);
    QCOMPARE(iface->textInterface()->characterCount(), int(value.size()));
    // Its list and, when it is editable, its text box are its children.
    QCOMPARE(iface->childCount(), combo->isEditable() ? 2 : 1);
    // The list view comes first; indexOfChild must give 0 back for it.
    QCOMPARE(iface->child(0)->object(), combo->view());
    QCOMPARE(iface->indexOfChild(iface->child(0)), 0);
    if (combo->isEditable()) {
        QCOMPARE(iface->child(1)->object(), combo->lineEdit());
        // For an editable box the focus child is the text box, not the box itself.
        QCOMPARE(iface->focusChild()->object(), combo->lineEdit());
    }
    // The show-menu action is what lets a reader open the list.
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    QAccessible::State state = iface->state();
    QVERIFY(state.expandable);
    QVERIFY(!state.expanded);
    // The editable state must agree with the box; cbPrefix and cbSuffix are editable, so they have
    // two children.
    QCOMPARE(bool(state.editable), combo->isEditable());
    QAccessibleInterface *selected = SelectedItem(iface->child(0));
    QVERIFY(selected);
    QCOMPARE(selected->text(QAccessible::Name), combo->currentText());

    // The value follows the choice; the name stays.
    combo->setCurrentIndex(1);
    QCOMPARE(iface->text(QAccessible::Value), combo->currentText());
    QCOMPARE(iface->textInterface()->text(0, -1), combo->currentText());
    QCOMPARE(iface->text(QAccessible::Name), name);
    selected = SelectedItem(iface->child(0));
    QVERIFY(selected);
    QCOMPARE(selected->text(QAccessible::Name), combo->currentText());

    combo->showPopup();
    // The popup's state changes through the event loop, so QTRY_VERIFY polls until it is reported.
    QTRY_VERIFY(iface->state().expanded);
    combo->hidePopup();
    QTRY_VERIFY(!iface->state().expanded);
}

void TestAccessibility::labelHintsDescribeTheirControls()
{
    const auto descriptionOf = [this](const char *name) {
        return QAccessible::queryAccessibleInterface(Find<QWidget>(m_form, name))
            ->text(QAccessible::Description);
    };
    QCOMPARE(descriptionOf("spinCount"), QStringLiteral("Number of GUIDs to generate"));
    QCOMPARE(descriptionOf("cbGuidKind"),
             QStringLiteral("Random: GUIDs from the system's random source\nTime-ordered (version 7): the "
                            "time in milliseconds first, so that sorting by GUID\nkeeps the order they "
                            "were made in, also over several runs\n(Swap bytes breaks that order in the "
                            "rendered text)"));
}

void TestAccessibility::shippedLanguagesNameTheControls_data()
{
    QTest::addColumn<QString>("file");
    // The order of the names must match the order of the shown list built in
    // shippedLanguagesNameTheControls.
    QTest::addColumn<QStringList>("names"); // format, kind, count hint, list, footer, tool bar, more
    QTest::addRow("German") << "German.ini"
                            << QStringList{"GUID-Format",    "GUID-Art", "Anzahl der zu erzeugenden GUIDs",
                                           "GUID-Liste",     "Nr.: 0",   "Werkzeugleiste",
                                           "Weitere Befehle"};
    QTest::addRow("French") << "French.ini"
                            << QStringList{"Format des GUID", "Type de GUID", "Nombre de GUID à générer",
                                           "Liste des GUID",  "N° : 0",       "Barre d'outils",
                                           "Autres commandes"};
    QTest::addRow("Polish") << "Polish.ini"
                            << QStringList{"Format GUID",
                                           "Rodzaj GUID",
                                           "Liczba identyfikatorów GUID do wygenerowania",
                                           "Lista identyfikatorów GUID",
                                           "Lp.: 0",
                                           "Pasek narzędzi",
                                           "Więcej poleceń"};
}

// Names and descriptions come from the language file in force, as a change
// of language leaves them.
void TestAccessibility::shippedLanguagesNameTheControls()
{
    QFETCH(QString, file);
    QFETCH(QStringList, names);
    // The file is loaded first and SetLang applies it; with the load alone the controls would be
    // compared before the new texts are applied.
    m_form->Language()->Manager()->LoadLanguageFile(ShippedDir + u'/' + file);
    m_form->SetLang();
    const auto textOf = [](QWidget *widget, QAccessible::Text text) {
        return QAccessible::queryAccessibleInterface(widget)->text(text);
    };
    auto *toolBar = Find<QToolBar>(m_form, "tbMain");
    // The tool bar's extension button, found by the object name Qt gives it; the test fails if it
    // is missing.
    auto *more = toolBar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(more);
    // No GUIDs are generated in this test, so each footer shows only the number 0, as in "Nr.: 0".
    const QStringList shown{
        textOf(Find<QWidget>(m_form, "cbFormat"), QAccessible::Name),
        textOf(Find<QWidget>(m_form, "cbGuidKind"), QAccessible::Name),
        textOf(Find<QWidget>(m_form, "spinCount"), QAccessible::Description),
        textOf(m_form->Grid(), QAccessible::Name),
        textOf(Find<QWidget>(m_form, "ngFooter"), QAccessible::Name),
        textOf(toolBar, QAccessible::Name),
        textOf(more, QAccessible::Name),
    };
    QCOMPARE(shown, names);
    // The whole tree is walked again in the loaded language, so translated names must also pass
    // every check, e.g. none may end with a colon.
    const QStringList problems = TreeProblems(m_form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestAccessibility::panelHeaderIsAToggle()
{
    auto *panel = Find<TZupCollapsiblePanel>(m_form, "fpSettings");
    QAccessibleInterface *header = QAccessible::queryAccessibleInterface(panel->header());
    QCOMPARE(header->role(), QAccessible::Button);
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("GUID settings"));
    QVERIFY(header->state().expandable);
    // A new window starts with the panel open, so the header must report expanded.
    QVERIFY(header->state().expanded);

    // The keyboard toggles it as a click does, and the View menu follows.
    QApplication::setActiveWindow(m_form);
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    panel->header()->setFocus(Qt::TabFocusReason);
    // Space collapses the panel here and Return opens it again, so both keys act as a click.
    QTest::keyClick(panel->header(), Qt::Key_Space);
    QVERIFY(!Find<TZupCollapsiblePanel>(m_form, "fpSettings")->isExpanded());
    QVERIFY(header->state().collapsed);
    // The View menu's command changes to the expanding text, with its access-key mark.
    QCOMPARE(Find<QAction>(m_form, "actSwitchPanel")->text(), QStringLiteral("&Expand settings panel"));
    // The name stays the same whether open or shut; only the state changes.
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("GUID settings"));
    QTest::keyClick(panel->header(), Qt::Key_Return);
    QVERIFY(Find<TZupCollapsiblePanel>(m_form, "fpSettings")->isExpanded());
    QVERIFY(header->state().expanded);
}

void TestAccessibility::listTableAndFooter()
{
    m_form->actGenerateExecute();
    TGuidListView *grid = m_form->Grid();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(table->role(), QAccessible::Table);
    QVERIFY(!table->text(QAccessible::Name).isEmpty());
    QStringList headers;
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface *child = table->child(i);
        if (child && child->role() == QAccessible::ColumnHeader)
            headers << child->text(QAccessible::Name);
    }
    // Only ColumnHeader children are collected, so the cells of the generated rows are ignored.
    QCOMPARE(headers, (QStringList{QStringLiteral("No"), QStringLiteral("GUID")}));
    // The visible caption keeps its blank, which lines it up with the cells.
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral(" GUID"));

    // Row index 3 is expected to show the number 10 in the footer.
    grid->SetCurrentRow(3);
    QAccessibleInterface *footer = QAccessible::queryAccessibleInterface(Find<QWidget>(m_form, "ngFooter"));
    QCOMPARE(footer->role(), QAccessible::StaticText);
    // mid(1, 36) skips the first character of the row's text and takes 36 characters, the length
    // of a GUID in its hyphenated form.
    const QString guid = m_form->Session()->List()->RegistryText(3).mid(1, 36);
    // The footer is updated after the row changes, so the comparison is retried until it matches.
    QTRY_COMPARE(footer->text(QAccessible::Name), QStringLiteral("No: 10, GUID: ") + guid);
    Find<QAction>(m_form, "actClearList")->trigger();
    // With an empty list the footer drops its GUID part and shows only "No: 0".
    QCOMPARE(footer->text(QAccessible::Name), QStringLiteral("No: 0"));
}

void TestAccessibility::linesAreSeparators()
{
    // Each of the three lines is looked up by name and must be announced as a separator.
    for (const char *name : {"shTop", "shLine", "shBottom"})
        QCOMPARE(QAccessible::queryAccessibleInterface(Find<QWidget>(m_form, name))->role(),
                 QAccessible::Separator);
}

// The list's sign on a refused form says why to a reader walking the list.
void TestAccessibility::refusedFormIsDescribedInTheList()
{
    TFormOutputForms *editor = m_form->OutputForms()->Editor();
    // Two forms: "Fine" with a valid template, and "URN" whose name and template are both refused.
    editor->Prepare({{QStringLiteral("Fine"), QStringLiteral("{guid}")},
                     {QStringLiteral("URN"), QStringLiteral("{nope}")}},
                    QString(), TGuid{}, m_form->Session()->RenderOptions());
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(Find<QListWidget>(editor, "lbForms"));
    QVERIFY(list);
    // One child for each prepared form.
    QCOMPARE(list->childCount(), 2);
    QVERIFY(list->child(0)->text(QAccessible::Description).isEmpty());
    // Both reasons are given in one description, one per line: the name first, then the template's
    // column.
    QCOMPARE(list->child(1)->text(QAccessible::Description),
             QStringLiteral("This name cannot be used: it is the key of a built-in format\n"
                            "Column 1: Unknown placeholder {nope}"));
    editor->hide();
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
