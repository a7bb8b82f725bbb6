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

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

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
    // Every line ends in CR LF; blanks and control characters a prefix puts
    // before the first line or a suffix after the last one are dropped with
    // the last line's break.
    QString text = m_model->RenderedText(selectedOnly, CrLf);
    TrimControlInPlace(text);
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
        WriteGuidListFile(*m_model, fileName, selectedOnly);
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
    m_model->SelectAll();
    InitControls();
}

void TFormMain::actUnselectAllExecute()
{
    m_model->UnselectAll();
    InitControls();
}

void TFormMain::actInvertSelectionExecute()
{
    m_model->InvertSelection();
    InitControls();
}

void TFormMain::actRemoveSelectedExecute()
{
    // One removal at a time: a second one from inside this one's yield would
    // walk rows the first has already marked.
    if (m_busy)
        return;
    m_model->CommitPending();
    const int n = m_model->SelectedCount();
    if (n == 0)
        return;
    if (n == GetGridInfo().RowCount) {
        m_model->Clear();
        SetStatus(QString());
        InitControls();
        return;
    }

    // The walk goes from the bottom up and only marks rows; they are dropped
    // together at the end. What is marked, what is reported at each progress
    // point and what a stop leaves behind are those of deleting one row at
    // a time, without shifting the rows below on every deletion.
    const QString total = GroupDigits(n);
    int removed = 0;
    m_busy = true;
    m_stopRequest = false;
    m_grid->BeginUpdate();
    m_grid->SetReorderEnabled(false);
    std::exception_ptr error;
    try {
        for (int i = m_model->TotalRowCount() - 1; i >= 0; --i) {
            if (m_model->IsSelected(i)) {
                m_model->MarkRemoved(i);
                ++removed;
            }
            if (i % 151 == 0) {
                SetStatus(QStringLiteral("Removing rows... %1 / %2").arg(GroupDigits(removed), total));
                if (m_stopRequest)
                    break;
                QCoreApplication::processEvents();
            }
        }
    } catch (...) {
        error = std::current_exception();
    }

    int current = m_grid->CurrentRow();
    m_model->CompactMarked(current);
    m_grid->SetCurrentRow(current);
    m_grid->EndUpdate();
    m_grid->SetReorderEnabled(true);
    m_busy = false;
    InitControls();
    SetStatus(QStringLiteral("Removed %1 GUIDs").arg(GroupDigits(removed)));
    m_stopRequest = false;
    if (error)
        ShowErrorBox(this, error);
}

void TFormMain::actClearListExecute()
{
    if (m_busy)
        return;
    m_model->Clear();
    InitControls();
    SetStatus(QStringLiteral("The GUID list has been cleared"));
}
