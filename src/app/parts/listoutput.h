#pragma once
// Turning rendered GUID lines into clipboard text and text files, and the
// save dialog of the list commands.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Every line followed by CR LF, then every leading and trailing character up
// to U+0020 removed: no break after the last line, and blanks a prefix puts
// before the first line or a suffix after the last one go with it.
QString JoinForClipboard(const QStringList &lines);

// The bytes a saved list consists of: every line followed by CR LF, in the
// system's 8-bit code page on Windows (a UTF-8 byte-order mark only when that
// code page is UTF-8) and in UTF-8 without a byte-order mark elsewhere.
QByteArray EncodeLinesForFile(const QStringList &lines);
// The same bytes from the lines already joined, each followed by CR LF: a
// long list then costs one text instead of a string per line.
QByteArray EncodeTextForFile(const QString &text);

// Writes the lines to the file, replacing it. The file is written aside and
// moved into place only when complete, so a failed write leaves an earlier
// file of that name as it was; a device or named pipe is written to, never
// replaced (TFileWriter). On failure returns false and, when asked, a
// message that names the file, followed by the system's reason.
bool SaveLinesToFile(const QString &fileName, const QStringList &lines, QString *errorMessage = nullptr);
// The same for lines already joined, each followed by CR LF.
bool SaveTextToFile(const QString &fileName, const QString &text, QString *errorMessage = nullptr);

// Asks for the file a list is saved to, starting in initialFolder the first
// time and at lastFileName afterwards; lastFileName is updated on success.
// Empty when the user cancels.
QString AskSaveFileName(QWidget *parent, const QString &initialFolder, QString &lastFileName);

// Lets tests answer the save dialog: while set, AskSaveFileName calls it
// instead of showing the dialog (an empty answer means cancel). An empty
// function removes the hook.
void SetSaveFileNameHook(std::function<QString()> hook);
