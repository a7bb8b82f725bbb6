// Keyboard use of the main window and the list editor: every menu item and
// every labelled control of the settings panel has an access key, unique in
// its menu and in its window, with the built-in texts and with every
// language file we ship; the keys reach their controls; Tab, Shift+F10 and
// the Menu key do what a keyboard user expects.

#include "collapsiblepanel.h"
#include "findchild.h"
#include "formeditlist.h"
#include "formmain.h"
#include "formoutputforms.h"
#include "guidlistview.h"
#include "htmlcheckbox.h"
#include "isolatedsettings.h"
#include "langmgr.h"
#include "outputformchoice.h"
#include "textcatalogue.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

#include "treepath.h"

using testwidgets::Find;

namespace {

const QString ShippedDir = TreePath(QUORVALE_LANG_SOURCE_DIR);

// A control or menu item with the key its caption gives it (empty: none).
struct TKeyed
{
    QString Caption;
    QKeySequence Key;
};

TKeyed Keyed(const QString &caption)
{
    return {caption, QKeySequence::mnemonic(caption)};
}

// Every caption of the group needs a key, and no two may share one.
QStringList KeyProblems(const QString &group, const QList<TKeyed> &items)
{
    QStringList problems;
    QHash<QString, QString> owners;
    for (const TKeyed &item : items) {
        if (item.Key.isEmpty()) {
            problems << QStringLiteral("%1: no key in \"%2\"").arg(group, item.Caption);
            continue;
        }
        const QString key = item.Key.toString();
        if (owners.contains(key))
            problems
                << QStringLiteral("%1: %2 in \"%3\" and \"%4\"").arg(group, key, owners[key], item.Caption);
        owners.insert(key, item.Caption);
    }
    return problems;
}

// The menu and the menus it opens, each with the captions it shows.
void CollectMenus(const QMenu *menu, QList<std::pair<const QMenu *, QList<TKeyed>>> &menus)
{
    QList<TKeyed> items;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        items << Keyed(action->text());
        if (action->menu())
            CollectMenus(action->menu(), menus);
    }
    if (!items.isEmpty())
        menus.append({menu, items});
}

QStringList MenuProblems(TFormMain *form)
{
    QList<std::pair<const QMenu *, QList<TKeyed>>> menus;
    for (const QAction *title : form->menuBar()->actions()) {
        if (title->menu())
            CollectMenus(title->menu(), menus);
    }
    CollectMenus(Find<QMenu>(form, "pmGrid"), menus);
    QStringList problems;
    for (const auto &[menu, items] : menus)
        problems << KeyProblems(menu->objectName(), items);
    return problems;
}

// How many captions the main window shows beside its commands: one for each
// row of the text catalogue that gives a caption (the menus, the settings
// panel's header, its labels, bound ones included, and its check boxes).
qsizetype CataloguedCaptions()
{
    qsizetype count = 0;
    for (const TCatalogueRow &row : TextCatalogue()) {
        const QLatin1StringView property(row.Property ? row.Property : "");
        if (row.Kind == TCatalogueKind::Label || row.Kind == TCatalogueKind::CheckBox ||
            property == QLatin1StringView("Caption") || property == QLatin1StringView("LabelCaption"))
            ++count;
    }
    return count;
}

// The menu names and the settings panel's header, labels and check boxes.
QStringList MainWindowProblems(TFormMain *form)
{
    QList<TKeyed> items;
    for (const QAction *title : form->menuBar()->actions())
        items << Keyed(title->text());
    auto *panel = Find<TZupCollapsiblePanel>(form, "fpSettings");
    items << Keyed(panel->caption());
    for (const QLabel *label : panel->content()->findChildren<QLabel *>()) {
        // The boxes without a caption have a bound label with none.
        if (label->buddy() && !label->text().isEmpty())
            items << Keyed(label->text());
    }
    for (const QCheckBox *box : panel->content()->findChildren<QCheckBox *>()) {
        if (const auto *formatted = qobject_cast<const TZupHtmlCheckBox *>(box))
            items << TKeyed{formatted->caption(), formatted->shortcut()};
        else
            items << Keyed(box->text());
    }
    // Each caption the catalogue gives was found, so that none escapes the check.
    if (items.size() != CataloguedCaptions())
        return {QStringLiteral("the main window has %1 captions, the catalogue %2")
                    .arg(items.size())
                    .arg(CataloguedCaptions())};
    return KeyProblems(QStringLiteral("main window"), items);
}

QStringList EditorProblems(TFormMain *form)
{
    auto *editor = Find<TFormEditList>(form, "FormEditList");
    editor->Prepare(QStringLiteral("Prefixes"), {});
    return KeyProblems(QStringLiteral("list editor"),
                       {Keyed(editor->OkButton()->text()), Keyed(editor->CancelButton()->text())});
}

// The output forms editor: its labels and buttons with OK and Cancel.
QStringList OutputFormsEditorProblems(TFormMain *form)
{
    TFormOutputForms *editor = form->OutputForms()->Editor();
    editor->Prepare({}, QString(), TGuid{}, TGuidRenderOptions{});
    QList<TKeyed> items;
    for (const QLabel *label : editor->findChildren<QLabel *>()) {
        // The preview's label names text that the focus passes by: no key.
        if (label->buddy() && label->buddy()->focusPolicy() != Qt::NoFocus)
            items << Keyed(label->text());
    }
    for (const QAbstractButton *button : editor->findChildren<QAbstractButton *>()) {
        // The template's refusal mark is a sign inside the text box, no command.
        if (!qobject_cast<const QLineEdit *>(button->parentWidget()))
            items << Keyed(button->text());
    }
    // Three labels, seven buttons, the placeholder menu's button.
    if (items.size() != 11)
        return {QStringLiteral("the output forms editor has %1 captions, not 11").arg(items.size())};
    return KeyProblems(QStringLiteral("output forms editor"), items);
}

} // namespace

class TestAccessKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void uniqueInEveryLanguage_data();
    void uniqueInEveryLanguage();
    void keysReachTheirControls_data();
    void keysReachTheirControls();
    void tabLeavesTheListEditor();
    void tabLeavesTheList();
    void keyboardOpensTheListMenu_data();
    void keyboardOpensTheListMenu();

private:
    void ShowActive();

    std::unique_ptr<TIsolatedSettings> m_settings;
    TFormMain *m_form = nullptr;
};

void TestAccessKeys::init()
{
    m_settings = std::make_unique<TIsolatedSettings>();
    m_form = new TFormMain(QStringList{QStringLiteral("--nosave")});
}

void TestAccessKeys::cleanup()
{
    delete m_form;
    m_form = nullptr;
    m_settings.reset();
}

void TestAccessKeys::ShowActive()
{
    m_form->show();
    QApplication::setActiveWindow(m_form);
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void TestAccessKeys::uniqueInEveryLanguage_data()
{
    QTest::addColumn<QString>("path"); // empty: the built-in texts
    QTest::addRow("built-in") << QString();
    const QStringList files = QDir(ShippedDir).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files)
        QTest::newRow(qPrintable(name)) << QDir(ShippedDir).filePath(name);
}

void TestAccessKeys::uniqueInEveryLanguage()
{
    QFETCH(QString, path);
    if (!path.isEmpty()) {
        m_form->Language()->Manager()->LoadLanguageFile(path);
        m_form->SetLang();
    }
    QStringList problems = MenuProblems(m_form) + MainWindowProblems(m_form) + EditorProblems(m_form) +
                           OutputFormsEditorProblems(m_form);
    // The panel command's other caption, with the panel collapsed.
    Find<QAction>(m_form, "actSwitchPanel")->trigger();
    QVERIFY(!Find<TZupCollapsiblePanel>(m_form, "fpSettings")->isExpanded());
    problems << MenuProblems(m_form) << MainWindowProblems(m_form);
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestAccessKeys::keysReachTheirControls_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("toggles"); // else it takes the focus
    QTest::addRow("label of the count") << int(Qt::Key_C) << "spinCount" << false;
    QTest::addRow("label of the format box") << int(Qt::Key_O) << "cbFormat" << false;
    QTest::addRow("check box") << int(Qt::Key_W) << "chLowerCase" << true;
    QTest::addRow("formatted check box") << int(Qt::Key_M) << "chWinCompat" << true;
}

void TestAccessKeys::keysReachTheirControls()
{
    QFETCH(int, key);
    QFETCH(QString, control);
    QFETCH(bool, toggles);
    ShowActive();
    auto *target = Find<QWidget>(m_form, control.toLatin1().constData());
    m_form->Grid()->setFocus();
    auto *box = qobject_cast<QCheckBox *>(target);
    const bool wasChecked = box && box->isChecked();
    QTest::keyClick(m_form->Grid(), Qt::Key(key), Qt::AltModifier);
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus == target || target->isAncestorOf(focus));
    if (toggles)
        QTRY_COMPARE(box->isChecked(), !wasChecked);
}

void TestAccessKeys::tabLeavesTheListEditor()
{
    auto *editor = Find<TFormEditList>(m_form, "FormEditList");
    editor->Prepare(QStringLiteral("Prefixes"), {QStringLiteral("a")});
    editor->show();
    QApplication::setActiveWindow(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QPlainTextEdit *memo = editor->Memo();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(memo));
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(memo->toPlainText(), QStringLiteral("a\n"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor->CancelButton()));
    QTest::keyClick(editor->CancelButton(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor->OkButton()));
    QTest::keyClick(editor->OkButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(editor->CancelButton(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(memo));
    QCOMPARE(memo->toPlainText(), QStringLiteral("a\n"));
    editor->reject();
}

void TestAccessKeys::tabLeavesTheList()
{
    ShowActive();
    m_form->actGenerateExecute();
    TGuidListView *grid = m_form->Grid();
    grid->SetCurrentRow(0);
    grid->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    QTest::keyClick(grid, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != grid);
    QCOMPARE(grid->CurrentRow(), 0);
}

void TestAccessKeys::keyboardOpensTheListMenu_data()
{
    QTest::addColumn<bool>("menuKey"); // else Shift+F10
    QTest::addRow("Shift+F10") << false;
    QTest::addRow("Menu key") << true;
}

void TestAccessKeys::keyboardOpensTheListMenu()
{
    QFETCH(bool, menuKey);
    ShowActive();
    m_form->actGenerateExecute();
    TGuidListView *grid = m_form->Grid();
    grid->SetCurrentRow(2);
    grid->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    if (menuKey) {
        // What the window system sends for the Menu key, the pointer elsewhere.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(-50, -50), QPoint(-50, -50));
        QApplication::sendEvent(grid, &event);
    } else {
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    }
    auto *menu = Find<QMenu>(m_form, "pmGrid");
    QTRY_VERIFY(menu->isVisible());
    // At the current row, not under the pointer.
    const QRect row = grid->visualRect(grid->model()->index(2, 1));
    const QPoint rowBottom = grid->viewport()->mapToGlobal(QPoint(row.left(), row.bottom()));
    QCOMPARE(menu->pos(), rowBottom);
    menu->close();
}

QTEST_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
