// The main window's Language menu and the texts that follow a change of
// language.

#include "formmain.h"

#include "accesskeys.h"
#include "collapsiblepanel.h"
#include "errorbox.h"
#include "flatcombobox.h"
#include "guidlistmodel.h"
#include "guidlistview.h"
#include "hintmarkup.h"
#include "langchoice.h"
#include "langmgr.h"
#include "texts.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <exception>

namespace {

// Between a language's English and native name in the menu.
const QString LanguageNameSeparator = QStringLiteral(" - ");
// Which file a menu item stands for: its position in the language list.
constexpr const char *LanguageTag = "Tag";

// A command's name as a button's hint gives it: "Edit prefix list..." is
// read as "Edit prefix list".
QString CommandName(QString hint)
{
    hint = WithoutAccessKey(hint).trimmed();
    while (hint.endsWith(u'.') || hint.endsWith(u'\u2026'))
        hint.chop(1);
    return hint;
}

// A combo box is read by its value on Linux and named by the label bound to
// it; these boxes show no caption of their own, so their bound labels carry
// the name unseen. The text box of an editable one takes the focus and the
// name too.
void NameComboBox(TZupFlatComboBox *box, const QString &name)
{
    box->setAccessibleName(name);
    if (QLabel *label = box->boundLabel())
        label->setAccessibleName(name);
    if (QLineEdit *edit = box->lineEdit())
        edit->setAccessibleName(name);
}

} // namespace

void TFormMain::UpdateMenuLang()
{
    // The menu owns its items, so clearing it frees them.
    m_mnuLanguage->clear();
    if (!m_langMgr) {
        m_mnuLanguage->setEnabled(false);
        return;
    }

    const int current = m_langMgr->IndexOfLangFile(m_currentLangFile);
    QStringList names;
    m_langMgr->GetLanguageNames(names, LanguageNameSeparator);
    QString takenKeys;
    for (int i = 0; i < names.size(); ++i) {
        // Language names are shown as the files give them; each item takes
        // the first letter of its name that no item above it has taken.
        const QString caption = WithFreeAccessKey(names.at(i), takenKeys);
        auto *item = new QAction(caption, m_mnuLanguage);
        item->setObjectName(QStringLiteral("mnuLanguageItem%1").arg(i));
        item->setProperty(LanguageTag, i);
        item->setCheckable(true);
        item->setChecked(i == current);
        connect(item, &QAction::triggered, this, [this, item] { ChangeLanguage(item); });
        m_mnuLanguage->addAction(item);
    }
    m_mnuLanguage->setEnabled(!m_mnuLanguage->actions().isEmpty());
}

QString TFormMain::ReportUnreadLanguageFile() const
{
    if (!m_langMgr || m_langMgr->IndexOfLangFile(m_currentLangFile) >= 0)
        return {};
    const QString error = m_langMgr->LangFileReadError(m_currentLangFile);
    if (error.isEmpty())
        return {};
    // The window goes on with the built-in texts; without a word the user
    // would not know why the chosen language is missing.
    const QString note = QStringLiteral("Language file not read: %1").arg(error);
    qWarning("%s", qUtf8Printable(note));
    return note;
}

void TFormMain::ChangeLanguage(QObject *sender)
{
    auto *item = qobject_cast<QAction *>(sender);
    if (!item || item->parent() != m_mnuLanguage || !m_langMgr)
        return;
    bool ok = false;
    const int tag = item->property(LanguageTag).toInt(&ok);
    if (!ok)
        return;
    try {
        m_langMgr->SetActiveLanguage(tag);
    } catch (...) {
        // The click has toggled the item already; the marks and the choice
        // stay as they were.
        item->setChecked(!item->isChecked());
        ShowErrorBox(this, std::current_exception());
        return;
    }
    m_currentLangFile = m_langMgr->GetLangFileName(tag);
    for (QAction *other : m_mnuLanguage->actions())
        other->setChecked(other->property(LanguageTag).toInt() == tag);
    SetLang();
}

void TFormMain::actUpdateMenuLangExecute()
{
    try {
        UpdateMenuLang();
        if (m_langMgr)
            m_langMgr->SetActiveLanguageByFile(m_currentLangFile);
        SetLang();
        if (const QString note = ReportUnreadLanguageFile(); !note.isEmpty())
            SetStatus(note);
    } catch (...) {
        ShowErrorBox(this, std::current_exception());
    }
}

void TFormMain::SetLang()
{
    m_fpSettings->setCollapsedCaption(m_fpSettings->caption() + QStringLiteral(" (...)"));
    m_popView->setTitle(m_mnuView->title());
    m_model->SetNumberHeader(GetString(QStringLiteral("colNo"), m_model->NumberHeader()));
    m_actSwitchPanel->setText(m_fpSettings->isExpanded() ? GetString(QStringLiteral("SettingsPanel_Collapse"))
                                                         : GetString(QStringLiteral("SettingsPanel_Expand")));

    // The position carries the meaning (first, last, all), not the text.
    const int range = m_cbCopyRange->currentIndex();
    {
        const QSignalBlocker blocker(m_cbCopyRange);
        m_cbCopyRange->setUpdatesEnabled(false);
        m_cbCopyRange->clear();
        m_cbCopyRange->addItems({GetString(QStringLiteral("Copy_First")),
                                 GetString(QStringLiteral("Copy_Last")),
                                 GetString(QStringLiteral("Copy_All"))});
        m_cbCopyRange->setCurrentIndex(range);
        m_cbCopyRange->setUpdatesEnabled(true);
    }
    SetGuidKindTexts();
    // The format box's label may have changed its length.
    FitFormatLabel();
    NameControls();
    // The language file has given Stay on top its usual hint.
    ShowWindowSystemLimits();
    LoadQtTranslations();
}

void TFormMain::NameControls()
{
    // A combo box takes the caption of its label, or, without one of its
    // own, of the check box that says what it holds.
    NameComboBox(m_cbFormat, WithoutAccessKey(m_cbFormat->labelCaption()));
    NameComboBox(m_cbGuidKind, WithoutAccessKey(m_cbGuidKind->labelCaption()));
    NameComboBox(m_cbPrefix, WithoutAccessKey(m_chPrefix->text()));
    NameComboBox(m_cbSuffix, WithoutAccessKey(m_chSuffix->text()));
    NameComboBox(m_cbCopyRange, WithoutAccessKey(m_chAutoCopy->text()));
    // The count's hint belongs to its label, which the focus passes by.
    if (const auto *lblCount = m_fpSettings->findChild<QLabel *>(QStringLiteral("lblCount")))
        m_spinCount->setAccessibleDescription(HintPlainText(lblCount->toolTip()));
    m_btnEditPrefixList->setAccessibleName(CommandName(m_btnEditPrefixList->toolTip()));
    m_btnEditSuffixList->setAccessibleName(CommandName(m_btnEditSuffixList->toolTip()));
    m_btnEditOutputForms->setAccessibleName(CommandName(m_btnEditOutputForms->toolTip()));
    m_grid->setAccessibleName(GetString(QStringLiteral("GuidList_Name")));
    m_footer->UpdateAccessibleName();
    m_toolBar->setWindowTitle(GetString(QStringLiteral("Toolbar_Name")));
    // Hidden until the window is too narrow for the tool bar.
    if (auto *more = m_toolBar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(GetString(QStringLiteral("Toolbar_More")));
}

QLocale::Language TFormMain::TextLanguage() const
{
    return LocaleOfLangFile(m_langMgr ? m_langMgr->LoadedLanguageFile() : QString()).language();
}

void TFormMain::LoadQtTranslations()
{
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    // The built-in texts are English, as are Qt's own.
    const QLocale locale = LocaleOfLangFile(m_currentLangFile);
    if (m_currentLangFile.isEmpty() || locale.language() == QLocale::C)
        return;
    auto translator = std::make_unique<QTranslator>();
    // Without the system's translations installed Qt's texts stay English.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    m_qtTranslator = std::move(translator);
}
