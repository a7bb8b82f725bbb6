// What a screen reader meets in every window: a plain-text name for every
// control that takes the focus, descriptions without hint mark-up, and the
// roles and states of the controls the program paints itself.

#include "collapsiblepanel.h"
#include "collapsiblepanelheader.h"
#include "findchild.h"
#include "formabout.h"
#include "formeditlist.h"
#include "formmain.h"
#include "guidlistview.h"
#include "hintmarkup.h"
#include "isolatedsettings.h"
#include "textwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

using testwidgets::Find;

namespace {

// Tags, entities or an access-key mark that a reader would read out.
bool HasMarkup(const QString &text)
{
    // Any ampersand counts, since both an access-key mark such as "&Vorsatz" and an entity such as
    // "&amp;" hold one; any other text counts as mark-up whenever HintPlainText changes it.
    return text.contains(u'&') || HintPlainText(text) != text;
}

// Builds the label a failure message gives one node: the object name (empty when the node has no
// QObject), the role as its enum number, and the accessible name in quotes.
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
    // A null interface is skipped, and the depth cap of 24 bounds the recursion however deep the
    // tree runs.
    if (!iface || depth > 24)
        return;
    const QAccessible::State state = iface->state();
    const QString name = iface->text(QAccessible::Name);
    // Only focusable, visible nodes must have a name, and a name of blanks counts as empty; labels
    // and other non-focusable nodes may stay nameless.
    if (state.focusable && !state.invisible && name.trimmed().isEmpty())
        problems << QStringLiteral("no name: ") + Describe(iface);
    // Mark-up is checked on every node, focusable or not, in both the name and the description.
    if (HasMarkup(name))
        problems << QStringLiteral("mark-up in the name: ") + Describe(iface);
    if (HasMarkup(iface->text(QAccessible::Description)))
        problems << QStringLiteral("mark-up in the accessible hint text: ") + Describe(iface) +
                        QStringLiteral(": ") + iface->text(QAccessible::Description);
    // The rows of a long list add nothing the first ones do not show.
    const int count = std::min(iface->childCount(), 80);
    // Every level appends to the one shared list, so the messages come out parent before children.
    for (int i = 0; i < count; ++i)
        CheckTree(iface->child(i), depth + 1, problems);
}

// The walk starts at the window's own interface at depth 0; an empty list means the window passes.
QStringList TreeProblems(QWidget *window)
{
    QStringList problems;
    CheckTree(QAccessible::queryAccessibleInterface(window), 0, problems);
    return problems;
}

} // namespace

// Every slot runs between init and cleanup, so each test meets a fresh main window on fresh
// settings.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyWindowNamesItsControls_data();
    void everyWindowNamesItsControls();
    void namesFollowTheLanguage();
    void panelHeaderIsAToggle();
    void listTableAndFooter();
    void linesAreSeparators();

private:
    // The settings are reset only after the form is deleted, the reverse of the order in which
    // init creates them.
    std::unique_ptr<TIsolatedSettings> m_settings;
    TFormMain *m_form = nullptr;
};

void TestAccessibility::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    // If the window is never exposed, the QVERIFY in init fails the test before the slot runs.
    m_form = new TFormMain(QStringList{QStringLiteral("--nosave")});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestAccessibility::cleanup()
{
    delete m_form;
    m_form = nullptr;
    m_settings.reset();
}

// Each row's value is a key that everyWindowNamesItsControls compares; "main" matches no branch,
// so the main window itself is walked.
void TestAccessibility::everyWindowNamesItsControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addRow("main") << "main";
    QTest::addRow("main, panel collapsed") << "collapsed";
    QTest::addRow("list editor") << "editor";
    QTest::addRow("About") << "about";
    QTest::addRow("parameters") << "parameters";
}

void TestAccessibility::everyWindowNamesItsControls()
{
    QFETCH(QString, window);
    // Generating first fills the list, so the walk also meets the grid's rows.
    m_form->actGenerateExecute();
    QWidget *shown = m_form;
    // The parameters window is owned here and deleted when the slot returns, even when a QVERIFY
    // returns early.
    std::unique_ptr<QDialog> parameters;
    if (window == u"collapsed") {
        m_form->actSwitchPanelExecute();
    } else if (window == u"editor") {
        m_form->FormEditList()->Prepare(QStringLiteral("Prefixes"), {QStringLiteral("a")});
        shown = m_form->FormEditList();
    } else if (window == u"about") {
        shown = m_form->FormAbout();
    } else if (window == u"parameters") {
        parameters.reset(CreateTextWindow(QStringLiteral("-c 5"), QStringLiteral("Run-time parameters"), 400,
                                          300, QString(), 9));
        shown = parameters.get();
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList problems = TreeProblems(shown);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // The main form stays shown, since cleanup deletes it.
    if (shown != m_form)
        shown->hide();
}

// Controls without a label of their own take their names from the captions
// and hints of the current language.
void TestAccessibility::namesFollowTheLanguage()
{
    const auto nameOf = [this](const char *name) {
        return QAccessible::queryAccessibleInterface(Find<QWidget>(m_form, name))->text(QAccessible::Name);
    };
    // On Linux a combo box's name is its value; its label comes by relation.
    const auto labelOf = [this](const char *name) {
        const auto labels =
            QAccessible::queryAccessibleInterface(Find<QWidget>(m_form, name))->relations(QAccessible::Label);
        // The name is taken only when there is exactly one label relation; none or several give an
        // empty string, which fails the comparison.
        return labels.size() == 1 ? labels.first().first->text(QAccessible::Name) : QString();
    };
    // The editable combo's inner line edit carries a name of its own, which is checked apart from
    // the combo's label.
    const auto editNameOf = [this](const char *name) {
        return QAccessible::queryAccessibleInterface(Find<QComboBox>(m_form, name)->lineEdit())
            ->text(QAccessible::Name);
    };
    QCOMPARE(labelOf("cbFormat"), QStringLiteral("GUID format:"));
    QCOMPARE(nameOf("spinCount"), QStringLiteral("Count:"));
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
    // This hint "Liste bearbeiten..." becomes the name "Liste bearbeiten", so the trailing dots
    // are dropped when a button's name comes from its hint.
    Find<QToolButton>(m_form, "btnEditPrefixList")->setToolTip(QStringLiteral("Liste bearbeiten..."));
    Find<QCheckBox>(m_form, "chPrefix")->setText(QStringLiteral("&Vorsatz"));
    // The checks below come after SetLang, which is where the texts set above are picked up.
    m_form->SetLang();
    // "<b>Vor</b>&amp;satz" turns into "Vor&satz": the tags are dropped and the entity is decoded
    // to a single literal ampersand.
    QCOMPARE(descriptionOf("chPrefix"), QStringLiteral("Vor&satz"));
    // The label of cbPrefix follows the chPrefix caption with its access-key mark removed:
    // "&Vorsatz" gives "Vorsatz".
    QCOMPARE(labelOf("cbPrefix"), QStringLiteral("Vorsatz"));
    QCOMPARE(editNameOf("cbPrefix"), QStringLiteral("Vorsatz"));
    QCOMPARE(nameOf("btnEditPrefixList"), QStringLiteral("Liste bearbeiten"));
}

void TestAccessibility::panelHeaderIsAToggle()
{
    auto *panel = Find<TZupCollapsiblePanel>(m_form, "fpSettings");
    QAccessibleInterface *header = QAccessible::queryAccessibleInterface(panel->header());
    // The header must read as a button whose expandable and expanded states, not its name, tell
    // whether the panel is open.
    QCOMPARE(header->role(), QAccessible::Button);
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("GUID settings"));
    QVERIFY(header->state().expandable);
    QVERIFY(header->state().expanded);

    // The keyboard toggles it as a click does, and the View menu follows.
    QApplication::setActiveWindow(m_form);
    // The form must be the active window, or the key clicks would not reach the focused header.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    panel->header()->setFocus(Qt::TabFocusReason);
    // Space collapses the panel and Return below opens it again, so both keys act as a click does.
    QTest::keyClick(panel->header(), Qt::Key_Space);
    QVERIFY(!m_form->IsPanelExpanded());
    QVERIFY(header->state().collapsed);
    QCOMPARE(Find<QAction>(m_form, "actSwitchPanel")->text(), QStringLiteral("&Expand settings panel"));
    // The name is the same as before collapsing; only the state changed.
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("GUID settings"));
    QTest::keyClick(panel->header(), Qt::Key_Return);
    QVERIFY(m_form->IsPanelExpanded());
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
    // All direct children are walked but only column headers are kept, in order, so exactly "No"
    // then "GUID" must appear.
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface *child = table->child(i);
        if (child && child->role() == QAccessible::ColumnHeader)
            headers << child->text(QAccessible::Name);
    }
    QCOMPARE(headers, (QStringList{QStringLiteral("No"), QStringLiteral("GUID")}));
    // The visible caption keeps its blank, which lines it up with the cells.
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral(" GUID"));

    grid->SetCurrentRow(3);
    QAccessibleInterface *footer = QAccessible::queryAccessibleInterface(Find<QWidget>(m_form, "ngFooter"));
    QCOMPARE(footer->role(), QAccessible::StaticText);
    // mid(1, 36) skips the first character and keeps 36, the length of a GUID written 8-4-4-4-12
    // with hyphens.
    const QString guid = m_form->GuidList()->RegistryText(3).mid(1, 36);
    // QTRY_COMPARE retries until the footer has caught up with the new current row.
    QTRY_COMPARE(footer->text(QAccessible::Name), QStringLiteral("No: 10, GUID: ") + guid);
    m_form->actClearListExecute();
    // With the list empty the footer holds only the number part, "No: 0", and no GUID.
    QCOMPARE(footer->text(QAccessible::Name), QStringLiteral("No: 0"));
}

void TestAccessibility::linesAreSeparators()
{
    // Each of the three lines must report the Separator role.
    for (const char *name : {"shTop", "shLine", "shBottom"})
        QCOMPARE(QAccessible::queryAccessibleInterface(Find<QWidget>(m_form, name))->role(),
                 QAccessible::Separator);
}

// QTEST_MAIN creates a QApplication, which the widgets under test need.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
