// The user's output forms in the window: the format box lists them after
// the built-in forms and a separator, a chosen one renders the list, and the
// editor changes them only on OK, never with a refused name or template.

#include "findchild.h"
#include "formatchooser.h"
#include "formmain.h"
#include "formoutputforms.h"
#include "guidlistview.h"
#include "isolatedsettings.h"
#include "langmgr.h"
#include "outputformchoice.h"
#include "savedsettings.h"
#include "settings.h"
#include "treepath.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using testwidgets::Find;

namespace {

// A GUID in registry form, braces included; every editor prepared by PreparedEditor previews it.
const QString Sample = QStringLiteral("{6B29FC40-CA47-1067-B31D-00DD010662DA}");

// qFatal ends the whole test run when the text does not parse.
TGuid GuidOf(const QString &text)
{
    TGuid guid{};
    if (!TryRegistryTextToGuid(text, guid))
        qFatal("not a GUID: %s", qPrintable(text));
    return guid;
}

// Two forms in a fixed order, "Angled" then "Parts"; many tests depend on this order and on these
// names.
QList<TOutputForm> TwoForms()
{
    return {{QStringLiteral("Angled"), QStringLiteral("<{hex}>")},
            {QStringLiteral("Parts"), QStringLiteral("{d1}/{d4}")}};
}

// The names as the data holds them, in the data's order.
QStringList Names(const QList<TOutputForm> &forms)
{
    QStringList names;
    for (const TOutputForm &form : forms)
        names << form.Name;
    return names;
}

// The names as the editor's list widget shows them, which tests compare with Forms(). const_cast
// is there because Find takes a non-const parent.
QStringList ListNames(const TFormOutputForms *editor)
{
    QStringList names;
    const auto *list = Find<QListWidget>(const_cast<TFormOutputForms *>(editor), "lbForms");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

// Each slot gets a fresh window started with --nosave. The editor belongs to the window's
// OutputForms and is prepared again on each opening.
class TestFormOutputForms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formatBoxListsUserFormsAfterSeparator();
    void noUserFormsNoSeparator();
    void choosingUserFormRendersList();
    void settingsKeepBuiltInFormatBesideForm();
    void parametersTextListsForms();
    void editCommandsOpenTheEditor();
    void addGivesFreeName();
    void renameShowsInList();
    void removeChoosesNeighbour();
    void moveUpAndDown();
    void restoreStarterSetKeepsOwnForms();
    void placeholderGoesToCaret();
    void placeholderMenuLinesUpItsDescriptions();
    void placeholderMenuFollowsTheLanguage();
    void returnPressesOk_data();
    void returnPressesOk();
    void refusalKeepsTheListStill();
    void previewIsReadOnlyText();
    void placeholderButtonShowsItsWholeCaption_data();
    void placeholderButtonShowsItsWholeCaption();
    void refusedTemplateBlocksOk_data();
    void refusedTemplateBlocksOk();
    void refusedName_data();
    void refusedName();
    void refusalsInWindowLanguage_data();
    void refusalsInWindowLanguage();
    void loneSurrogateInTemplate_data();
    void loneSurrogateInTemplate();
    void unsavableFormsAreLeftOut();
    void cancelKeepsEverything();
    void okPutsFormsInPlace();
    void previewFollowsOptions_data();
    void previewFollowsOptions();
    void previewShowsCurrentGuid();

private:
    // Opens the editor through its menu item and hands it to answer while
    // it is shown; true when it was shown and closed.
    bool EditWith(const std::function<void(TFormOutputForms *)> &answer);
    // Fills the editor with `forms`, the Sample GUID and default render options, without showing
    // it.
    TFormOutputForms *PreparedEditor(const QList<TOutputForm> &forms, const QString &current = {});
    // The window in the language of a shipped file (none: the built-in
    // texts), then the editor shown on two forms, "Parts" current.
    TFormOutputForms *ShownEditorInLanguage(const QString &file);
    // Types text over the whole of the editor's line edit of that name.
    static void TypeOver(TFormOutputForms *editor, const char *objectName, const QString &text);
    // The main window's format box; its rows are the built-in formats, then a separator and the
    // user's forms when there are any.
    QComboBox *FormatBox() const { return Find<QComboBox>(m_form, "cbFormat"); }

    std::unique_ptr<TIsolatedSettings> m_settings;
    TFormMain *m_form = nullptr;
};

void TestFormOutputForms::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    // --nosave: deleting the window at cleanup writes no settings.
    m_form = new TFormMain(QStringList{QStringLiteral("--nosave")});
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestFormOutputForms::cleanup()
{
    delete m_form;
    m_form = nullptr;
    m_settings.reset();
}

// Works like the list editor's helper, but opens the editor through the menu action. `answer` may
// close the editor itself.
bool TestFormOutputForms::EditWith(const std::function<void(TFormOutputForms *)> &answer)
{
    TFormOutputForms *editor = m_form->OutputForms()->Editor();
    bool answered = false;
    int tries = 0;
    std::function<void()> poll;
    poll = [&] {
        if (editor->isVisible()) {
            answered = true;
            answer(editor);
            // If `answer` left the editor open, reject ends its modal loop, so the trigger can
            // return.
            if (editor->isVisible())
                editor->reject();
            return;
        }
        // Bounded: the editor shows at once or the test fails.
        if (++tries < 200)
            QTimer::singleShot(10, m_form, poll);
    };
    QTimer::singleShot(0, m_form, poll);
    Find<QAction>(m_form, "actEditOutputForms")->trigger();
    return answered && !editor->isVisible();
}

TFormOutputForms *TestFormOutputForms::PreparedEditor(const QList<TOutputForm> &forms, const QString &current)
{
    TFormOutputForms *editor = m_form->OutputForms()->Editor();
    editor->Prepare(forms, current, GuidOf(Sample), TGuidRenderOptions{});
    return editor;
}

TFormOutputForms *TestFormOutputForms::ShownEditorInLanguage(const QString &file)
{
    if (!file.isEmpty()) {
        // Loads a language file, then SetLang puts its texts into the window, before the editor is
        // prepared.
        m_form->Language()->Manager()->LoadLanguageFile(TreePath(QUORVALE_LANG_SOURCE_DIR) + u'/' + file);
        m_form->SetLang();
    }
    TFormOutputForms *editor = PreparedEditor(TwoForms(), QStringLiteral("Parts"));
    editor->show();
    return editor;
}

// Select all, then one insert, replaces the whole text in a single edit. An empty `text` clears
// the field.
void TestFormOutputForms::TypeOver(TFormOutputForms *editor, const char *objectName, const QString &text)
{
    auto *edit = Find<QLineEdit>(editor, objectName);
    edit->selectAll();
    edit->insert(text);
}

// The count is the built-in formats, one separator row and the two forms. Both columns of the
// separator row are marked and disabled.
void TestFormOutputForms::formatBoxListsUserFormsAfterSeparator()
{
    m_form->OutputForms()->Set(TwoForms(), QString());
    QComboBox *box = FormatBox();
    QCOMPARE(box->count(), GuidFormatCount + 1 + 2);
    for (int i = 0; i < GuidFormatCount; ++i)
        QCOMPARE(box->itemText(i), GuidFormatName(i));
    const QModelIndex separator = box->model()->index(FormatSeparatorRow, 0);
    QVERIFY(IsSeparatorRow(separator));
    QVERIFY(IsSeparatorRow(box->model()->index(FormatSeparatorRow, 1)));
    QVERIFY(!(box->model()->flags(separator) & Qt::ItemIsEnabled));
    QVERIFY(!IsSeparatorRow(box->model()->index(FirstUserFormRow, 0)));
    QCOMPARE(box->itemText(FirstUserFormRow), QStringLiteral("Angled"));
    QCOMPARE(box->itemText(FirstUserFormRow + 1), QStringLiteral("Parts"));
    // The sample column shows the chooser's sample GUID in the form.
    QCOMPARE(box->model()->index(FirstUserFormRow, 1).data().toString(),
             QStringLiteral("<0102030405060708090A0B0C0D0E0F10>"));
    QCOMPARE(box->model()->index(FirstUserFormRow + 1, 1).data().toString(),
             QStringLiteral("01020304/090A0B0C0D0E0F10"));

    // Edited again, the rows follow; a built-in choice stays.
    box->setCurrentIndex(7);
    m_form->OutputForms()->Set({TwoForms().at(1)}, QString());
    QCOMPARE(box->count(), GuidFormatCount + 2);
    QCOMPARE(box->itemText(FirstUserFormRow), QStringLiteral("Parts"));
    QCOMPARE(box->currentIndex(), 7);
}

// With no forms the separator goes too, and a form chosen before is forgotten.
void TestFormOutputForms::noUserFormsNoSeparator()
{
    m_form->OutputForms()->Set(TwoForms(), QStringLiteral("Parts"));
    m_form->OutputForms()->Set({}, QString());
    QCOMPARE(FormatBox()->count(), GuidFormatCount);
    QVERIFY(m_form->OutputForms()->Forms().isEmpty());
    QVERIFY(m_form->OutputForms()->Chosen().isEmpty());
}

void TestFormOutputForms::choosingUserFormRendersList()
{
    m_form->OutputForms()->Set(TwoForms(), QString());
    QComboBox *box = FormatBox();
    // Built-in format 5; the cell must equal FormatGuid for that index.
    box->setCurrentIndex(5);
    m_form->actGenerateExecute();
    TGuidListModel *model = m_form->Session()->List();
    QVERIFY(model->rowCount() > 0);
    const QModelIndex cell = model->index(0, TGuidListModel::ColGuid);
    const TGuid guid = model->Guid(0);
    TGuidRenderOptions builtIn;
    builtIn.FormatIndex = 5;
    QCOMPARE(cell.data().toString(), FormatGuid(guid, builtIn));

    const QString registry = model->RegistryText(0);
    // The registry text without dashes, skipping the opening brace, gives the 32 hex digits.
    // "<{hex}>" then renders as "<" + hex + ">".
    const QString hex = QString(registry).remove(u'-').mid(1, 32);
    box->setCurrentIndex(FirstUserFormRow);
    QCOMPARE(m_form->OutputForms()->Chosen(), QStringLiteral("Angled"));
    QCOMPARE(cell.data().toString(), u'<' + hex + u'>');
    // The settings file keeps the last built-in format beside the name.
    QCOMPARE(m_form->Session()->Parameters().GuidFormat, 5);
    QCOMPARE(m_form->Session()->RenderOptions().FormatIndex, 5);
    QVERIFY(m_form->Session()->RenderOptions().Template);

    box->setCurrentIndex(FirstUserFormRow + 1);
    // "{d1}/{d4}": digits 0 to 7, a slash, then digits 16 to 31.
    QCOMPARE(cell.data().toString(), hex.left(8) + u'/' + hex.mid(16));

    // Choosing a built-in row again clears the chosen form and the template.
    box->setCurrentIndex(2);
    QVERIFY(m_form->OutputForms()->Chosen().isEmpty());
    QVERIFY(!m_form->Session()->RenderOptions().Template);
    TGuidRenderOptions two;
    two.FormatIndex = 2;
    QCOMPARE(cell.data().toString(), FormatGuid(guid, two));
}

void TestFormOutputForms::settingsKeepBuiltInFormatBesideForm()
{
    // A window that saves its settings at close.
    TFormMain form;
    auto *box = Find<QComboBox>(&form, "cbFormat");
    form.OutputForms()->Set(TwoForms(), QString());
    box->setCurrentIndex(6);
    box->setCurrentIndex(FirstUserFormRow + 1);
    // The settings keep 6, the last built-in choice, beside the name of the chosen form.
    const TSettings settings = SavedSettings(form, *m_settings);
    QCOMPARE(settings.GuidFormat, 6);
    QCOMPARE(settings.OutputForm, QStringLiteral("Parts"));
    QCOMPARE(settings.OutputForms, TwoForms());

    // Read back: the form by its name, in any case; a name no form has
    // leaves the built-in format.
    form.OutputForms()->Set(settings.OutputForms, QStringLiteral("angled"));
    QCOMPARE(box->currentIndex(), FirstUserFormRow);
    QCOMPARE(form.OutputForms()->Chosen(), QStringLiteral("Angled"));
    form.OutputForms()->Set(settings.OutputForms, QStringLiteral("Gone"));
    QCOMPARE(box->currentIndex(), 6);
    QVERIFY(form.OutputForms()->Chosen().isEmpty());
}

void TestFormOutputForms::parametersTextListsForms()
{
    // FormatChoicesText lists the built-in formats first, with right-aligned numbers such as "   3
    // " and "  18  ". The forms follow, each line ending in CRLF. Names are padded to the longest
    // name, so "  Angled  " and "  Parts   " are both 10 characters and the templates line up.
    const QString text = FormatChoicesText(TwoForms());
    const qsizetype builtIn = text.indexOf(QStringLiteral("  18  "));
    const qsizetype angled = text.indexOf(QStringLiteral("  Angled  <{hex}>\r\n"));
    const qsizetype parts = text.indexOf(QStringLiteral("  Parts   {d1}/{d4}\r\n"));
    QVERIFY(text.contains(QStringLiteral("   3  ")));
    QVERIFY(builtIn > 0);
    QVERIFY2(angled > builtIn, qPrintable(text));
    QVERIFY(parts > angled);
}

void TestFormOutputForms::editCommandsOpenTheEditor()
{
    QAction *command = Find<QAction>(m_form, "actEditOutputForms");
    // The command sits in the Edit menu.
    QVERIFY(Find<QMenu>(m_form, "mnuEdit")->actions().contains(command));
    bool shown = false;
    QVERIFY(EditWith([&](TFormOutputForms *) { shown = true; }));
    QVERIFY(shown);

    // The button beside the format box opens it too.
    auto *button = Find<QToolButton>(m_form, "btnEditOutputForms");
    QVERIFY(button->isVisible());
    TFormOutputForms *editor = m_form->OutputForms()->Editor();
    bool fromButton = false;
    // A one-shot timer checks the editor and closes it. It runs inside the modal loop the button's
    // click starts.
    QTimer::singleShot(0, m_form, [&] {
        fromButton = editor->isVisible();
        editor->reject();
    });
    button->click();
    QVERIFY(fromButton);
}

void TestFormOutputForms::addGivesFreeName()
{
    // Each Add takes the first free name: "New form", then "New form 2". The new form becomes
    // current, with template "{guid}", and OK stays enabled.
    TFormOutputForms *editor = PreparedEditor(TwoForms());
    editor->AddForm();
    editor->AddForm();
    QCOMPARE(ListNames(editor), (QStringList{"Angled", "Parts", "New form", "New form 2"}));
    QCOMPARE(editor->CurrentName(), QStringLiteral("New form 2"));
    QCOMPARE(editor->Forms().last().Template, QStringLiteral("{guid}"));
    QVERIFY(editor->OkButton()->isEnabled());
}

void TestFormOutputForms::renameShowsInList()
{
    TFormOutputForms *editor = PreparedEditor(TwoForms(), QStringLiteral("Parts"));
    auto *name = Find<QLineEdit>(editor, "edName");
    QCOMPARE(name->text(), QStringLiteral("Parts"));
    // Typing in the name field renames row 1 at once, in the list and in Forms().
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Fields"));
    QCOMPARE(ListNames(editor), (QStringList{"Angled", "Fields"}));
    QCOMPARE(editor->Forms().at(1), (TOutputForm{QStringLiteral("Fields"), QStringLiteral("{d1}/{d4}")}));
}

void TestFormOutputForms::removeChoosesNeighbour()
{
    QList<TOutputForm> forms = TwoForms();
    forms.append({QStringLiteral("Third"), QStringLiteral("{hex}")});
    TFormOutputForms *editor = PreparedEditor(forms, QStringLiteral("Third"));
    // Removing the last row makes the row before it current.
    Find<QPushButton>(editor, "btnRemove")->click();
    QCOMPARE(ListNames(editor), (QStringList{"Angled", "Parts"}));
    QCOMPARE(editor->CurrentName(), QStringLiteral("Parts"));
    editor->RemoveForm();
    editor->RemoveForm();
    QVERIFY(editor->Forms().isEmpty());
    QVERIFY(editor->CurrentName().isEmpty());
    // Nothing left to edit; an empty list is a valid answer.
    QVERIFY(!Find<QLineEdit>(editor, "edTemplate")->isEnabled());
    QVERIFY(!Find<QPushButton>(editor, "btnRemove")->isEnabled());
    QVERIFY(editor->OkButton()->isEnabled());
}

// On the first row Up is disabled. After a move the moved form stays current, and the buttons
// follow its new row.
void TestFormOutputForms::moveUpAndDown()
{
    TFormOutputForms *editor = PreparedEditor(TwoForms(), QStringLiteral("Angled"));
    auto *up = Find<QPushButton>(editor, "btnMoveUp");
    auto *down = Find<QPushButton>(editor, "btnMoveDown");
    QVERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());
    down->click();
    QCOMPARE(Names(editor->Forms()), (QStringList{"Parts", "Angled"}));
    QCOMPARE(editor->CurrentName(), QStringLiteral("Angled"));
    QVERIFY(up->isEnabled());
    QVERIFY(!down->isEnabled());
    up->click();
    QCOMPARE(Names(editor->Forms()), (QStringList{"Angled", "Parts"}));
    QCOMPARE(ListNames(editor), (QStringList{"Angled", "Parts"}));
}

// The prepended "C#" with a changed template does not survive. The result is the starter set, then
// Angled and Parts.
void TestFormOutputForms::restoreStarterSetKeepsOwnForms()
{
    QList<TOutputForm> forms = TwoForms();
    forms.prepend({QStringLiteral("C#"), QStringLiteral("changed {hex}")});
    TFormOutputForms *editor = PreparedEditor(forms);
    Find<QPushButton>(editor, "btnRestore")->click();
    QList<TOutputForm> expected = StarterOutputForms();
    expected << TwoForms();
    QCOMPARE(editor->Forms(), expected);
    QCOMPARE(ListNames(editor), Names(expected));
}

// Each line: the placeholder, a tab, what it gives; the menu puts what
// follows the tab in one column. The explanations start in lower case, as
// running text does.
void TestFormOutputForms::placeholderMenuLinesUpItsDescriptions()
{
    // Every item that is not a separator is one placeholder, a tab and its meaning; 14 such items
    // are counted. A placeholder may begin with "}" for the escaped brace. Only items that open a
    // submenu may hold a blank in the placeholder part.
    TFormOutputForms *editor = PreparedEditor(TwoForms());
    auto *menu = Find<QMenu>(editor, "mnuPlaceholders");
    int described = 0;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        QVERIFY2(text.count(u'\t') == 1, qPrintable(text));
        const QString placeholder = text.section(u'\t', 0, 0);
        const QString meaning = text.section(u'\t', 1);
        QVERIFY2(placeholder.startsWith(u'{') || placeholder.startsWith(u'}'), qPrintable(text));
        QVERIFY2(!placeholder.contains(u' ') || action->menu(), qPrintable(text));
        const QChar first = meaning.at(0);
        // "Base64", "URL-safe", "ULID" and "Microsoft" are names; every
        // other description starts small.
        if (first.isLetter() && !meaning.startsWith(QStringLiteral("Base64")) &&
            !meaning.startsWith(QStringLiteral("URL")) && !meaning.startsWith(QStringLiteral("ULID")) &&
            !meaning.startsWith(QStringLiteral("Microsoft")))
            QVERIFY2(first.isLower(), qPrintable(text));
        ++described;
    }
    QCOMPARE(described, 14);
    // One byte menu and one of Microsoft's order, however often the menu is
    // made again.
    editor->Prepare(TwoForms(), QString(), GuidOf(Sample), TGuidRenderOptions{});
    QCOMPARE(menu->findChildren<QMenu *>().size(), 2);
}

// The menu speaks the language in force when the editor opens, after a
// change of language too.
void TestFormOutputForms::placeholderMenuFollowsTheLanguage()
{
    // The menu's lines, and the titles of every menu below it that a
    // screen reader could walk to.
    const auto captions = [this] {
        // Each call opens the editor through EditWith, so the texts are those of the menu built at
        // that opening.
        QStringList texts;
        EditWith([&texts](TFormOutputForms *editor) {
            const auto *menu = Find<QMenu>(editor, "mnuPlaceholders");
            for (const QAction *action : menu->actions())
                texts << action->text();
            for (const QMenu *below : menu->findChildren<QMenu *>())
                texts << QStringLiteral("below: ") + below->title();
        });
        return texts;
    };
    const QStringList english = captions();
    QVERIFY(english.contains(QStringLiteral("{hex}\t32 hex digits")));
    // German is loaded and put into the window between the two openings.
    m_form->Language()->Manager()->LoadLanguageFile(TreePath(QUORVALE_LANG_SOURCE_DIR) +
                                                    QStringLiteral("/German.ini"));
    m_form->SetLang();
    const QStringList german = captions();
    // Same number of captions in both languages.
    QCOMPARE(german.size(), english.size());
    QVERIFY2(german.contains(QStringLiteral("{hex}\t32 Hex-Ziffern")), qPrintable(german.join(u'|')));
    QVERIFY2(german.contains(QStringLiteral("below: {b0} \u2026 {b15}\teinzelne Bytes")),
             qPrintable(german.join(u'|')));
    // No menu of the language the window started in is left behind.
    for (const QString &text : english)
        QVERIFY2(!german.contains(text) || text.startsWith(QStringLiteral("{{")) ||
                     text.startsWith(QStringLiteral("}}")) || !text.contains(u' '),
                 qPrintable(text));
}

void TestFormOutputForms::returnPressesOk_data()
{
    QTest::addColumn<QString>("field");
    // Return is tried once in each field.
    QTest::addRow("name") << "edName";
    QTest::addRow("template") << "edTemplate";
}

// Return in the name or the template presses OK, as in the list editor;
// while a form is refused it does nothing.
void TestFormOutputForms::returnPressesOk()
{
    QFETCH(QString, field);
    m_form->OutputForms()->Set(TwoForms(), QStringLiteral("Parts"));
    bool closedByReturn = false;
    // An unknown placeholder is typed first, and Return must leave the editor open. Then a valid
    // template is typed, and Return must close it with OK.
    QVERIFY(EditWith([&](TFormOutputForms *editor) {
        auto *edit = Find<QLineEdit>(editor, field.toLatin1().constData());
        edit->setFocus();
        TypeOver(editor, "edTemplate", QStringLiteral("{nope}"));
        QTest::keyClick(edit, Qt::Key_Return);
        // Returning here lets EditWith reject the editor; closedByReturn stays false and the test
        // fails.
        if (!editor->isVisible())
            return;
        TypeOver(editor, "edTemplate", QStringLiteral("[{hex}]"));
        QTest::keyClick(edit, Qt::Key_Return);
        closedByReturn = !editor->isVisible();
    }));
    QVERIFY(closedByReturn);
    // OK stored the new template in "Parts", row 1.
    QCOMPARE(m_form->OutputForms()->Forms().at(1).Template, QStringLiteral("[{hex}]"));
}

// A message that comes or goes leaves the list where it was.
void TestFormOutputForms::refusalKeepsTheListStill()
{
    // Both error labels are made to appear and then disappear. After qWait lets the layout settle,
    // the list's geometry must be unchanged each time.
    TFormOutputForms *editor = ShownEditorInLanguage(QString());
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    auto *list = Find<QListWidget>(editor, "lbForms");
    const QRect before = list->geometry();
    TypeOver(editor, "edName", QString());
    TypeOver(editor, "edTemplate", QStringLiteral("{nope}"));
    QVERIFY(!editor->NameError().isEmpty() && !editor->TemplateError().isEmpty());
    QTest::qWait(20);
    QCOMPARE(list->geometry(), before);
    TypeOver(editor, "edName", QStringLiteral("Parts"));
    TypeOver(editor, "edTemplate", QStringLiteral("{hex}"));
    QTest::qWait(20);
    QCOMPARE(list->geometry(), before);
    editor->hide();
}

// The preview is read, not typed into: Tab passes it by, and it has no box.
void TestFormOutputForms::previewIsReadOnlyText()
{
    TFormOutputForms *editor = ShownEditorInLanguage(QString());
    auto *preview = Find<QLineEdit>(editor, "edPreview");
    QVERIFY(preview->isReadOnly());
    QCOMPARE(preview->focusPolicy(), Qt::NoFocus);
    QVERIFY(!preview->hasFrame());
    QCOMPARE(preview->text(), editor->PreviewText());
    // Screen readers get the name "Preview" and a read-only state.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(preview);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Preview"));
    QVERIFY(iface->state().readOnly);
    editor->hide();
}

void TestFormOutputForms::placeholderGoesToCaret()
{
    TFormOutputForms *editor = PreparedEditor({{QStringLiteral("Mine"), QStringLiteral("ab")}});
    auto *edit = Find<QLineEdit>(editor, "edTemplate");
    // The caret sits between "a" and "b". Each inserted placeholder leaves the caret after it, so
    // the next one follows: "a{hex}{b15}{hex:ms}b".
    edit->setCursorPosition(1);
    auto *menu = Find<QMenu>(editor, "mnuPlaceholders");
    QAction *hex = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("{hex}")))
            hex = action;
    }
    QVERIFY(hex);
    hex->trigger();
    QCOMPARE(edit->text(), QStringLiteral("a{hex}b"));
    QCOMPARE(editor->Forms().first().Template, QStringLiteral("a{hex}b"));
    // The sixteen bytes have a menu of their own.
    auto *bytes = Find<QMenu>(editor, "mnuPlaceholderBytes");
    // The last of the 16 byte items inserts "{b15}".
    QCOMPARE(bytes->actions().size(), 16);
    bytes->actions().last()->trigger();
    QCOMPARE(edit->text(), QStringLiteral("a{hex}{b15}b"));
    // Microsoft's byte order: {hex:ms}, the sixteen bytes and both Base64 forms.
    auto *microsoft = Find<QMenu>(editor, "mnuPlaceholderMicrosoft");
    // Its first item inserts "{hex:ms}".
    QCOMPARE(microsoft->actions().size(), 1 + 16 + 2);
    microsoft->actions().first()->trigger();
    QCOMPARE(edit->text(), QStringLiteral("a{hex}{b15}{hex:ms}b"));
    bool ulid = false;
    for (QAction *action : menu->actions())
        ulid = ulid || action->text().startsWith(QStringLiteral("{ulid}"));
    QVERIFY(ulid);
}

void TestFormOutputForms::placeholderButtonShowsItsWholeCaption_data()
{
    QTest::addColumn<QString>("file"); // a shipped language file; empty: the built-in texts
    QTest::addRow("built-in") << "";
    QTest::addRow("German") << "German.ini";
    QTest::addRow("Portuguese") << "Portuguese_BR.ini";
}

// The menu's arrow is drawn beside the caption, not over its end: a clear
// column parts every column the caption paints from those the arrow paints.
void TestFormOutputForms::placeholderButtonShowsItsWholeCaption()
{
    // The button is grabbed with and without its caption. Columns where the two grabs differ are
    // the caption's. Columns of the caption-less grab that differ from column 4, just inside the
    // frame, are the arrow's.
    QFETCH(QString, file);
    if (!file.isEmpty()) {
        m_form->Language()->Manager()->LoadLanguageFile(TreePath(QUORVALE_LANG_SOURCE_DIR) + u'/' + file);
        m_form->SetLang();
    }
    TFormOutputForms *editor = PreparedEditor(TwoForms());
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    auto *button = Find<QAbstractButton>(editor, "btnPlaceholders");
    const QString caption = button->text();
    const QImage withCaption = button->grab().toImage();
    button->setText(QString());
    const QImage arrowOnly = button->grab().toImage();
    button->setText(caption);
    QCOMPARE(withCaption.size(), arrowOnly.size());

    const auto columnDiffers = [](const QImage &a, int ax, const QImage &b, int bx) {
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(ax, y) != b.pixel(bx, y))
                return true;
        return false;
    };
    // The face without a caption is the same in every column but the frame's
    // and the arrow's.
    const int frame = 4;
    const int plainColumn = frame;
    int captionEnd = -1;
    int arrowStart = arrowOnly.width();
    for (int x = frame; x < arrowOnly.width() - frame; ++x) {
        if (columnDiffers(withCaption, x, arrowOnly, x))
            captionEnd = x;
        if (arrowStart == arrowOnly.width() && columnDiffers(arrowOnly, x, arrowOnly, plainColumn))
            arrowStart = x;
    }
    QVERIFY(captionEnd >= 0);
    QVERIFY(arrowStart < arrowOnly.width());
    // At least one clear column must lie between the two. A caption ending at 60 with the arrow at
    // 62 passes; an arrow at 61 fails.
    QVERIFY2(captionEnd + 1 < arrowStart,
             qPrintable(QStringLiteral("caption to %1, arrow from %2").arg(captionEnd).arg(arrowStart)));
    editor->hide();
}

void TestFormOutputForms::refusedTemplateBlocksOk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    // Columns count from 1. In "id: {nope}" the placeholder starts at 5. In "ab{" the brace is at
    // 3. In "{guid}}" the extra brace is the 7th character. A 1025-character template is reported
    // at 1025.
    QTest::addRow("unknown placeholder") << "id: {nope}" << 5 << "Unknown placeholder {nope}";
    QTest::addRow("lone opening brace") << "ab{" << 3 << "Lone {: write it twice for a brace of its own";
    QTest::addRow("lone closing brace") << "{guid}}" << 7 << "Lone }: write it twice for a brace of its own";
    QTest::addRow("too long") << QString(1025, u'x') << 1025 << "The template is longer than 1024 characters";
}

void TestFormOutputForms::refusedTemplateBlocksOk()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QString, message);
    TFormOutputForms *editor = PreparedEditor(TwoForms(), QStringLiteral("Parts"));
    auto *edit = Find<QLineEdit>(editor, "edTemplate");
    editor->show();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QVERIFY(!editor->OkButton()->isEnabled());
    QCOMPARE(editor->TemplateErrorColumn(), column);
    auto *error = Find<QLabel>(editor, "lblTemplateError");
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("Column %1: %2").arg(column).arg(message));
    // The error is also the field's accessible description.
    QCOMPARE(edit->accessibleDescription(), error->text());
    QVERIFY(editor->PreviewText().isEmpty());
    // Marked in the list too, where another form may be chosen meanwhile.
    auto *list = Find<QListWidget>(editor, "lbForms");
    QVERIFY(!list->item(1)->icon().isNull());
    QVERIFY(list->item(0)->icon().isNull());
    // With another row current, the label hides, but OK stays disabled because "Parts" is still
    // refused.
    list->setCurrentRow(0);
    QVERIFY(!error->isVisible());
    QVERIFY(!editor->OkButton()->isEnabled());
    // Back on it, the caret waits at the column.
    list->setCurrentRow(1);
    // The caret is 0-based, so column 5 puts it at position 4.
    QCOMPARE(edit->cursorPosition(), column - 1);

    // Backspace and retyping end on a valid template; column 0 means no error.
    edit->setText(QStringLiteral("{guid}"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("}"));
    QVERIFY(editor->OkButton()->isEnabled());
    QCOMPARE(editor->TemplateErrorColumn(), 0);
    QVERIFY(!error->isVisible());
    editor->hide();
}

void TestFormOutputForms::refusedName_data()
{
    QTest::addColumn<QString>("name");
    // Built-in keys are refused in any case; so are a bare number, an empty name and a taken name
    // in another case.
    QTest::addRow("built-in key") << "REG";
    QTest::addRow("built-in key, other case") << "urn";
    QTest::addRow("built-in index") << "3";
    QTest::addRow("empty") << "";
    QTest::addRow("taken") << "angled";
}

void TestFormOutputForms::refusedName()
{
    QFETCH(QString, name);
    TFormOutputForms *editor = PreparedEditor(TwoForms(), QStringLiteral("Parts"));
    editor->show();
    auto *edit = Find<QLineEdit>(editor, "edName");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, name);
    QVERIFY(!editor->NameError().isEmpty());
    QVERIFY(Find<QLabel>(editor, "lblNameError")->isVisible());
    QVERIFY(!editor->OkButton()->isEnabled());
    // Appending "x1" makes each name valid: "REGx1", "urnx1", "3x1", "x1", "angledx1".
    QTest::keyClicks(edit, QStringLiteral("x1"));
    QVERIFY(editor->NameError().isEmpty());
    QVERIFY(editor->OkButton()->isEnabled());
    editor->hide();
}

void TestFormOutputForms::refusalsInWindowLanguage_data()
{
    QTest::addColumn<QString>("file"); // a shipped language file; empty: the built-in texts
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::addRow("built-in, key") << ""
                                   << "URN"
                                   << "This name cannot be used: it is the key of a built-in format";
    QTest::addRow("German, key")
        << "German.ini"
        << "urn"
        << "Dieser Name ist nicht möglich: er ist der Schlüssel eines eingebauten Formats";
    QTest::addRow("German, number")
        << "German.ini"
        << "42"
        << "Dieser Name ist nicht möglich: -f würde eine Zahl als Formatindex lesen";
    QTest::addRow("French, blank at the end")
        << "French.ini"
        << "Go "
        << "Ce nom ne peut pas être utilisé : il commence ou finit par un blanc";
    // One character over MaxOutputFormNameLength; the message names 64.
    QTest::addRow("Polish, too long") << "Polish.ini" << QString(MaxOutputFormNameLength + 1, u'n')
                                      << "Tej nazwy nie można użyć: ma więcej niż 64 znaków";
    QTest::addRow("Spanish, control character")
        << "Spanish.ini"
        << "a\tb"
        << "Este nombre no se puede usar: contiene un carácter de control";
    // "a" and "b" are columns 1 and 2, so the lone surrogate is at column 3.
    QTest::addRow("Dutch, lone surrogate")
        << "Dutch.ini" << QStringLiteral("ab") + QChar(0xD800)
        << "Deze naam kan niet worden gebruikt: een half teken (een los UTF-16-surrogaat) in kolom 3";
}

// The editor says why a name is refused in the window's language.
void TestFormOutputForms::refusalsInWindowLanguage()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, error);
    // The name is typed over "Parts", the current form of ShownEditorInLanguage.
    TFormOutputForms *editor = ShownEditorInLanguage(file);
    TypeOver(editor, "edName", name);
    QCOMPARE(editor->NameError(), error);
    QCOMPARE(Find<QLabel>(editor, "lblNameError")->text(), error);
    QVERIFY(!editor->OkButton()->isEnabled());
    editor->hide();
}

void TestFormOutputForms::loneSurrogateInTemplate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("error");
    // "{guid}" is 6 characters, so a high surrogate after it is at column 7. A low surrogate at
    // the start is at column 1.
    QTest::addRow("high half") << "" << QStringLiteral("{guid}") + QChar(0xD83D) + u'x' << 7
                               << "Column 7: Half a character (a lone UTF-16 surrogate)";
    QTest::addRow("low half, German") << "German.ini" << QChar(0xDE00) + QStringLiteral("{guid}") << 1
                                      << "Spalte 1: Ein halbes Zeichen (ein einzelnes UTF-16-Surrogat)";
}

// UTF-8, which the settings file is written in, cannot hold half a
// character: the template is refused before it could come back changed.
void TestFormOutputForms::loneSurrogateInTemplate()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QString, error);
    TFormOutputForms *editor = ShownEditorInLanguage(file);
    TypeOver(editor, "edTemplate", text);
    QCOMPARE(editor->TemplateErrorColumn(), column);
    QCOMPARE(editor->TemplateError(), error);
    QVERIFY(!editor->OkButton()->isEnabled());
    // A whole character, both halves, is a character like any other.
    TypeOver(editor, "edTemplate", QStringLiteral("{guid}\U0001F600"));
    QCOMPARE(editor->TemplateErrorColumn(), 0);
    QVERIFY(editor->OkButton()->isEnabled());
    editor->hide();
}

// What the window lists is what its settings file keeps: a form the file
// could not give back as it is never gets there.
void TestFormOutputForms::unsavableFormsAreLeftOut()
{
    const TOutputForm halfInTemplate{QStringLiteral("Half"), QStringLiteral("{guid}") + QChar(0xD800)};
    const TOutputForm halfInName{QStringLiteral("Other") + QChar(0xDC00), QStringLiteral("{hex}")};
    const TOutputForm whole{QStringLiteral("Whole\U0001F600"), QStringLiteral("{hex}\U0001F600")};
    // Set drops each form with a lone surrogate in its name or template. "Half" was dropped, so
    // nothing is chosen, and only "Whole" remains.
    m_form->OutputForms()->Set({halfInTemplate, halfInName, whole}, QStringLiteral("Half"));
    QCOMPARE(m_form->OutputForms()->Forms(), QList<TOutputForm>{whole});
    QVERIFY(m_form->OutputForms()->Chosen().isEmpty());
}

void TestFormOutputForms::cancelKeepsEverything()
{
    m_form->OutputForms()->Set(TwoForms(), QStringLiteral("Parts"));
    // Remove, Add and Restore all happen in the editor's copy; Cancel throws them away.
    QVERIFY(EditWith([](TFormOutputForms *editor) {
        editor->RemoveForm();
        editor->AddForm();
        editor->RestoreStarterForms();
        editor->CancelButton()->click();
    }));
    QCOMPARE(m_form->OutputForms()->Forms(), TwoForms());
    QCOMPARE(m_form->OutputForms()->Chosen(), QStringLiteral("Parts"));
    // Built-ins, the separator and two forms, as before the editing.
    QCOMPARE(FormatBox()->count(), GuidFormatCount + 3);
}

void TestFormOutputForms::okPutsFormsInPlace()
{
    m_form->OutputForms()->Set(TwoForms(), QStringLiteral("Parts"));
    QVERIFY(EditWith([](TFormOutputForms *editor) {
        // Moves the current form, "Parts", one row up. Add then appends "New form" at the end.
        editor->MoveForm(-1);
        editor->AddForm();
        editor->OkButton()->click();
    }));
    QCOMPARE(Names(m_form->OutputForms()->Forms()), (QStringList{"Parts", "Angled", "New form"}));
    // The chosen form stays chosen at its new row.
    QCOMPARE(m_form->OutputForms()->Chosen(), QStringLiteral("Parts"));
    // "Parts" is now the first user form, so the box's current row is FirstUserFormRow.
    QCOMPARE(FormatBox()->currentIndex(), FirstUserFormRow);
    QCOMPARE(FormatBox()->itemText(FirstUserFormRow + 2), QStringLiteral("New form"));
}

void TestFormOutputForms::previewFollowsOptions_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("preview");
    QTest::addRow("as is") << ""
                           << "[6B29FC40-CA47-1067-B31D-00DD010662DA]";
    QTest::addRow("lower case") << "chLowerCase"
                                << "[6b29fc40-ca47-1067-b31d-00dd010662da]";
    // With "[{guid}]", swapping reverses the bytes of the first three groups. 6B29FC40 becomes
    // 40FC296B, and the next two groups swap their two bytes each.
    QTest::addRow("swap bytes") << "chSwapBytes"
                                << "[40FC296B-47CA-6710-B31D-00DD010662DA]";
    QTest::addRow("prefix") << "chPrefix"
                            << "<<[6B29FC40-CA47-1067-B31D-00DD010662DA]";
    QTest::addRow("suffix") << "chSuffix"
                            << "[6B29FC40-CA47-1067-B31D-00DD010662DA]>>";
}

// The editor opens on the window's options; the list is empty, so the
// preview shows the sample GUID.
void TestFormOutputForms::previewFollowsOptions()
{
    QFETCH(QString, check);
    QFETCH(QString, preview);
    // Prefix and suffix texts are set for every row, but only a checked box adds its text.
    Find<QComboBox>(m_form, "cbPrefix")->setEditText(QStringLiteral("<<"));
    Find<QComboBox>(m_form, "cbSuffix")->setEditText(QStringLiteral(">>"));
    // Each row checks at most one of the four boxes; "as is" checks none.
    for (const char *name : {"chLowerCase", "chSwapBytes", "chPrefix", "chSuffix"})
        Find<QCheckBox>(m_form, name)->setChecked(check == QLatin1String(name));
    m_form->OutputForms()->Set({{QStringLiteral("Square"), QStringLiteral("[{guid}]")}}, QString());
    QString shown;
    QVERIFY(
        EditWith([&](TFormOutputForms *editor) { shown = Find<QLineEdit>(editor, "edPreview")->text(); }));
    QCOMPARE(shown, preview);
}

void TestFormOutputForms::previewShowsCurrentGuid()
{
    m_form->actGenerateExecute();
    // With a generated list and row 0 current, the preview uses that row's GUID, not Sample.
    m_form->Grid()->SetCurrentRow(0);
    const QString hex = m_form->Session()->List()->RegistryText(0).remove(u'-').mid(1, 32);
    m_form->OutputForms()->Set({{QStringLiteral("Plain"), QStringLiteral("{hex}")}}, QString());
    QString shown;
    QString typed;
    QVERIFY(EditWith([&](TFormOutputForms *editor) {
        shown = editor->PreviewText();
        // Typing changes the preview at once.
        auto *edit = Find<QLineEdit>(editor, "edTemplate");
        // "0x" is typed before "{hex}", and the preview must show it before the editor closes.
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, QStringLiteral("0x"));
        typed = Find<QLineEdit>(editor, "edPreview")->text();
    }));
    QCOMPARE(shown, hex);
    QCOMPARE(typed, QStringLiteral("0x") + hex);
}

// Builds the application object and runs every private slot, with init and cleanup around each.
QTEST_MAIN(TestFormOutputForms)
#include "tst_formoutputforms.moc"
