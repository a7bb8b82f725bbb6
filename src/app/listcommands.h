#pragma once
// The main window's list commands: copy, paste, save, select, remove and
// clear. The rows, their selection and their text live in the session; these
// commands carry them to and from the clipboard, to a file and to the status
// line, and remember where the last file went.

#include <QString>

class TFormMain;
class TGuidGridArea;
class TGuidSession;

// Puts text on the clipboard; raises EQuorvaleError, with the reason, when
// the clipboard did not take it.
void PutOnClipboard(const QString &text);

class TListCommands
{
public:
    // The commands work on the window's session and grid area and report
    // in its status line and error boxes.
    TListCommands(TFormMain *window, TGuidGridArea *gridArea);

    // The save dialog's first start: the program's folder.
    void SetProgramFolder(const QString &folder) { m_saveDir = folder; }

    void CopySelected();
    void CopyAll();
    // Appends the GUIDs of the clipboard's text, or of a text, one per line,
    // to the list as one run.
    void PasteFromClipboard();
    void Paste(const QString &text);
    void SaveSelected();
    void SaveAll();
    // Writes the list's save text (every row, or the selected ones) to the
    // file and remembers its folder for the save dialog; raises TFileError.
    void WriteListFile(const QString &fileName, bool selectedOnly);
    void SelectAll();
    void UnselectAll();
    void InvertSelection();
    void RemoveSelected();
    void Clear();

private:
    void CopyToClipboard(bool selectedOnly);
    void SaveList(bool selectedOnly);

    TFormMain *m_window;
    TGuidGridArea *m_gridArea;
    TGuidSession *m_session;
    QString m_saveDir; // the save dialog's described start: the program's folder
    QString m_lastSaveName;
    QString m_lastSavedFolder; // of the last file written in this session
};
