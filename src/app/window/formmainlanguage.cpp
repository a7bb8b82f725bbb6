// The main window's Language menu and the texts that follow a change of
// language.

#include "formmain.h"

#include "errorbox.h"
#include "guiddetailspane.h"
#include "guidlistmodel.h"
#include "guidlistview.h"
#include "settingspanel.h"
#include "texts.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <exception>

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
    m_popView->setTitle(m_mnuView->title());
    m_model->SetNumberHeader(GetString(QStringLiteral("colNo"), m_model->NumberHeader()));
    ShowSwitchPanelCaption();

    m_panel->SetLang();
    m_details->SetLang();
    NameControls();
    // The language file has given Stay on top its usual hint.
    ShowWindowSystemLimits();
    m_language->LoadQtTranslations();
}

void TFormMain::NameControls()
{
    m_panel->NameControls();
    Grid()->setAccessibleName(GetString(QStringLiteral("GuidList_Name")));
    m_gridArea->Footer()->UpdateAccessibleName();
    m_toolBar->setWindowTitle(GetString(QStringLiteral("Toolbar_Name")));
    // Hidden until the window is too narrow for the tool bar.
    if (auto *more = m_toolBar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(GetString(QStringLiteral("Toolbar_More")));
}
