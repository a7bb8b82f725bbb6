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
#include "texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <exception>

namespace {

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

void TFormMain::actUpdateMenuLangExecute()
{
    try {
        m_language->Rebuild();
        m_language->ActivateChosen();
        SetLang();
        if (const QString note = m_language->ReportUnreadFile(); !note.isEmpty())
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
    ShowSwitchPanelCaption();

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
    m_language->LoadQtTranslations();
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
