/*
 * Carries the session's rows to and from the clipboard and to files, and reports each outcome on
 * the status line. Each command reads or changes the list through the session, then emits
 * listChanged so the window's controls follow. Copy and save show failures in an error box and do
 * not report them as done. Paste, removal and clear first check the session's busy flag, since
 * paste and removal let events run while they work and a second run started from inside one would
 * overlap it.
 */
#include "listcommands.h"

#include "apputils.h"
#include "clipboardtext.h"
#include "digitgroups.h"
#include "errorbox.h"
#include "errors.h"
#include "guidgridarea.h"
#include "guidlines.h"
#include "guidlistfile.h"
#include "guidlistview.h"
#include "guidsession.h"
#include "languagemenu.h"
#include "listoutput.h"
#include "statuslabel.h"
#include "texts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <exception>

namespace {

// Builds the status text after a paste from the count of GUIDs added and of lines skipped, each
// worded in the plural form of the given language; a stopped paste and a paste with skipped lines
// get their own texts, the latter also passing pasted.FirstSkipped.
QString PasteReport(const TPastedGuids &pasted, QLocale::Language language)
{
    const QString added =
        GetCountString(QStringLiteral("Paste_GuidsAdded"), qint64(pasted.Guids.size()), language);
    const QString skipped =
        GetCountString(QStringLiteral("Paste_LinesSkipped"), pasted.SkippedLines, language);
    if (pasted.Stopped)
        return GetString(QStringLiteral("Status_PasteStoppedCounts")).arg(added, skipped);
    if (pasted.SkippedLines == 0)
        return GetString(QStringLiteral("Status_PastedCounts")).arg(added, skipped);
    return GetString(QStringLiteral("Status_PastedCountsSkipped")).arg(added, skipped, pasted.FirstSkipped);
}

} // namespace

void PutOnClipboard(const QString &text)
{
    const TClipboardResult result = PutTextOnClipboard(text);
    if (result.Taken)
        return;
    // An empty reason is replaced by a general text, so the error's second line is never blank.
    const QString reason =
        result.Reason.isEmpty() ? GetString(QStringLiteral("Error_ClipboardNoReason")) : result.Reason;
    throw EQuorvaleError(GetString(QStringLiteral("Error_ClipboardNotTaken")) + u'\n' + reason);
}

TListCommands::TListCommands(const TParts &parts)
    : m_window(parts.Window), m_session(parts.Session), m_gridArea(parts.GridArea), m_status(parts.Status),
      m_language(parts.Language)
{}

void TListCommands::SetStatus(const QString &text)
{
    m_status->SetStatusText(text);
}

void TListCommands::CopyToClipboard(bool selectedOnly)
{
    const TGridInfo info = m_gridArea->GetGridInfo();
    // With nothing to copy the command returns before the clipboard is touched, so the clipboard
    // and the status line keep what they had.
    if ((selectedOnly ? info.SelectedCount : info.RowCount) == 0)
        return;
    const QString text = m_session->CopyText(selectedOnly);
    // A copy that failed is never reported as done: the status line keeps
    // its text and the error box says why.
    try {
        PutOnClipboard(text);
    } catch (...) {
        ShowErrorBox(m_window, std::current_exception());
        return;
    }
    SetStatus(selectedOnly
                  ? GroupDigits(info.SelectedCount) + QStringLiteral(" GUID(s) are copied to the clipboard")
                  : QStringLiteral("All GUIDs are copied to the clipboard"));
}

void TListCommands::CopySelected()
{
    CopyToClipboard(true);
}

void TListCommands::CopyAll()
{
    CopyToClipboard(false);
}

void TListCommands::PasteFromClipboard()
{
    Paste(QGuiApplication::clipboard()->text());
}

void TListCommands::Paste(const QString &text)
{
    // A removal is walking the list, or another paste is reading.
    if (m_session->Busy())
        return;
    // The window answers while the text is read, as during a generation
    // run; a close asks the reading to stop and keeps what it has read.
    const TPasteRun run =
        m_session->Paste(text, [this] { SetStatus(GetString(QStringLiteral("Status_Pasting"))); });
    // A refused paste adds no rows; the status names the text's line count against the limit
    // MaxPastedLines.
    if (run.Refused) {
        SetStatus(
            GetString(QStringLiteral("Status_PasteRefusedCount"))
                .arg(GetCountString(QStringLiteral("Paste_Lines"), run.Lines, m_language->TextLanguage()),
                     GroupDigits(MaxPastedLines)));
        return;
    }
    // Only a paste that added rows clears the sort indicator, since the rows appended at the end
    // do not follow the shown sort.
    if (!run.Pasted.Guids.empty())
        m_gridArea->ClearSortIndicator();
    // The pasted rows are appended, so the last row, rowCount() - 1, shows where they end.
    m_gridArea->Grid()->ScrollToRow(m_session->List()->rowCount() - 1);
    emit listChanged();
    SetStatus(PasteReport(run.Pasted, m_language->TextLanguage()));
}

void TListCommands::WriteListFile(const QString &fileName, bool selectedOnly)
{
    WriteGuidListFile(*m_session, fileName, selectedOnly);
    // Recorded only after a write that did not throw, so the next save dialog starts in the folder
    // of the last file actually written.
    m_lastSavedFolder = QFileInfo(fileName).absolutePath();
}

void TListCommands::SaveList(bool selectedOnly)
{
    const QString fileName =
        AskSaveFileName(m_window, SaveStartFolder(m_saveDir, m_lastSavedFolder), m_lastSaveName);
    if (fileName.isEmpty())
        return;
    const QString shownName = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    // Kept so a failed write can put the status line back as it was.
    const QString previousStatus = m_status->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every return, including the one after the error box.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    SetStatus(GetString(QStringLiteral("Status_Saving")).arg(shownName));
    // The write holds the event loop: the closed dialog's place and the
    // status text are painted first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        WriteListFile(fileName, selectedOnly);
    } catch (...) {
        SetStatus(previousStatus);
        ShowErrorBox(m_window, std::current_exception());
        return;
    }
    SetStatus(QStringLiteral("Saved to \"%1\"").arg(shownName));
}

void TListCommands::SaveSelected()
{
    SaveList(true);
}

void TListCommands::SaveAll()
{
    SaveList(false);
}

void TListCommands::SelectAll()
{
    m_session->SelectAll();
    emit listChanged();
}

void TListCommands::UnselectAll()
{
    m_session->UnselectAll();
    emit listChanged();
}

void TListCommands::InvertSelection()
{
    m_session->InvertSelection();
    emit listChanged();
}

void TListCommands::RemoveSelected()
{
    // One removal at a time: a second one from inside this one's yield would
    // walk rows the first has already marked.
    if (m_session->Busy())
        return;
    TGuidListModel *list = m_session->List();
    // Pending changes are committed before the selected rows are counted.
    list->CommitPending();
    if (list->SelectedCount() == 0)
        return;
    // When every row is selected the list is cleared at once instead of being walked row by row.
    if (list->SelectedCount() == m_gridArea->GetGridInfo().RowCount) {
        m_session->Clear();
        SetStatus(QString());
        emit listChanged();
        return;
    }

    TGuidListView *grid = m_gridArea->Grid();
    // While the removal yields to the event loop the grid neither repaints nor lets rows be moved;
    // the current row comes from the run's result before the repaint resumes.
    grid->BeginUpdate();
    grid->SetReorderEnabled(false);
    const TRemovalRun run = m_session->RemoveSelected(
        [grid] { return grid->CurrentRow(); },
        [this](int removed, int total) {
            SetStatus(
                QStringLiteral("Removing rows... %1 / %2").arg(GroupDigits(removed), GroupDigits(total)));
        });
    grid->SetCurrentRow(run.CurrentRow);
    grid->EndUpdate();
    grid->SetReorderEnabled(true);
    emit listChanged();
    SetStatus(QStringLiteral("Removed %1 GUIDs").arg(GroupDigits(run.Removed)));
    // The removed count is shown before the error, so rows removed before the failure are still
    // reported.
    if (run.Error)
        ShowErrorBox(m_window, run.Error);
}

void TListCommands::Clear()
{
    if (m_session->Busy())
        return;
    m_session->Clear();
    emit listChanged();
    SetStatus(QStringLiteral("The GUID list has been cleared"));
}
