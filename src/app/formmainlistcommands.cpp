// The main window's list commands: copy, save, select, remove and clear.
// The rows, their selection and their text live in the list model; these
// commands carry them to the clipboard, a file or the status line.

#include "formmain.h"

#include "apputils.h"
#include "asciitext.h"
#include "clipboardtext.h"
#include "errorbox.h"
#include "errors.h"
#include "guidlistfile.h"
#include "guidlistview.h"
#include "listoutput.h"
#include "texts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <exception>

void TFormMain::PutOnClipboard(const QString &text)
{
    const TClipboardResult result = PutTextOnClipboard(text);
    if (result.Taken)
        return;
    const QString reason =
        result.Reason.isEmpty() ? GetString(QStringLiteral("Error_ClipboardNoReason")) : result.Reason;
    throw EQuorvaleError(GetString(QStringLiteral("Error_ClipboardNotTaken")) + u'\n' + reason);
}

void TFormMain::CopyToClipboard(bool selectedOnly)
{
    const TGridInfo info = GetGridInfo();
    if ((selectedOnly ? info.SelectedCount : info.RowCount) == 0)
        return;
    const QString text = m_session->CopyText(selectedOnly);
    // A copy that failed is never reported as done: the status line keeps
    // its text and the error box says why.
    try {
        PutOnClipboard(text);
    } catch (...) {
        ShowErrorBox(this, std::current_exception());
        return;
    }
    SetStatus(selectedOnly
                  ? GroupDigits(info.SelectedCount) + QStringLiteral(" GUID(s) are copied to the clipboard")
                  : QStringLiteral("All GUIDs are copied to the clipboard"));
}

void TFormMain::actCopySelectedExecute()
{
    CopyToClipboard(true);
}

void TFormMain::actCopyAllExecute()
{
    CopyToClipboard(false);
}

void TFormMain::SaveList(bool selectedOnly)
{
    const QString fileName =
        AskSaveFileName(this, SaveStartFolder(m_saveDir, m_lastSavedFolder), m_lastSaveName);
    if (fileName.isEmpty())
        return;
    const QString shownName = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const QString previousStatus = Status();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    SetStatus(GetString(QStringLiteral("Status_Saving")).arg(shownName));
    // The write holds the event loop: the closed dialog's place and the
    // status text are painted first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        WriteGuidListFile(*m_session, fileName, selectedOnly);
        m_lastSavedFolder = QFileInfo(fileName).absolutePath();
    } catch (...) {
        SetStatus(previousStatus);
        ShowErrorBox(this, std::current_exception());
        return;
    }
    SetStatus(QStringLiteral("Saved to \"%1\"").arg(shownName));
}

void TFormMain::actSaveList_SelectedExecute()
{
    SaveList(true);
}

void TFormMain::actSaveList_AllExecute()
{
    SaveList(false);
}

void TFormMain::actSelectAllExecute()
{
    m_session->SelectAll();
    InitControls();
}

void TFormMain::actUnselectAllExecute()
{
    m_session->UnselectAll();
    InitControls();
}

void TFormMain::actInvertSelectionExecute()
{
    m_session->InvertSelection();
    InitControls();
}

void TFormMain::actRemoveSelectedExecute()
{
    // One removal at a time: a second one from inside this one's yield would
    // walk rows the first has already marked.
    if (m_session->Busy())
        return;
    m_model->CommitPending();
    if (m_model->SelectedCount() == 0)
        return;
    if (m_model->SelectedCount() == GetGridInfo().RowCount) {
        m_session->Clear();
        SetStatus(QString());
        InitControls();
        return;
    }

    m_grid->BeginUpdate();
    m_grid->SetReorderEnabled(false);
    const TRemovalRun run = m_session->RemoveSelected(
        [this] { return m_grid->CurrentRow(); },
        [this](int removed, int total) {
            SetStatus(
                QStringLiteral("Removing rows... %1 / %2").arg(GroupDigits(removed), GroupDigits(total)));
        });
    m_grid->SetCurrentRow(run.CurrentRow);
    m_grid->EndUpdate();
    m_grid->SetReorderEnabled(true);
    InitControls();
    SetStatus(QStringLiteral("Removed %1 GUIDs").arg(GroupDigits(run.Removed)));
    if (run.Error)
        ShowErrorBox(this, run.Error);
}

void TFormMain::actClearListExecute()
{
    if (m_session->Busy())
        return;
    m_session->Clear();
    InitControls();
    SetStatus(QStringLiteral("The GUID list has been cleared"));
}
