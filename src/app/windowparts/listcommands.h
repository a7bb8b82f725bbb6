#pragma once
// The main window's list commands: copy, paste, save, select, remove and
// clear. The rows, their selection and their text live in the session; these
// commands carry them to and from the clipboard, to a file and to the status
// line, and remember where the last file went.

#include <QObject>
#include <QString>

class QWidget;
class TGuidGridArea;
class TGuidSession;
class TLanguageMenu;
class TStatusLabel;

// Puts text on the clipboard; raises EQuorvaleError, with the reason, when
// the clipboard did not take it.
void PutOnClipboard(const QString &text);

class TListCommands : public QObject
{
    Q_OBJECT

public:
    // What the commands work on and report to: the session and the grid
    // area showing its list, the status line, the language whose rule picks
    // the plural form of a counted text, and the window that owns the save
    // dialog and the error boxes.
    struct TParts
    {
        QWidget *Window = nullptr;
        TGuidSession *Session = nullptr;
        TGuidGridArea *GridArea = nullptr;
        TStatusLabel *Status = nullptr;
        const TLanguageMenu *Language = nullptr;
    };

    explicit TListCommands(const TParts &parts);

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

signals:
    // The rows or their selection changed: the window's controls follow.
    void listChanged();

private:
    void CopyToClipboard(bool selectedOnly);
    void SaveList(bool selectedOnly);

    void SetStatus(const QString &text);

    QWidget *m_window;
    TGuidSession *m_session;
    TGuidGridArea *m_gridArea;
    TStatusLabel *m_status;
    const TLanguageMenu *m_language;
    QString m_saveDir; // the save dialog's described start: the program's folder
    QString m_lastSaveName;
    QString m_lastSavedFolder; // of the last file written in this session
};
