#pragma once
// The text files GUID lists are saved to, and the save dialog of the list
// commands.

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include <functional>
#include <memory>

class QWidget;
class TFileWriter;

// A text file written piece by piece: each piece is encoded as it comes and
// handed to the system, so a list of any length needs one piece in memory.
// The bytes are the system's 8-bit code page on Windows (with a UTF-8
// byte-order mark only when that code page is UTF-8) and UTF-8 without a
// byte-order mark elsewhere. The file is written aside and put in place by
// Commit, so a failed save leaves an earlier file of that name as it was; a
// device or named pipe is written to, never replaced (TFileWriter). Every
// failure raises TFileError with a message that names the file, followed by
// the system's reason.
class TTextFileSaver
{
public:
    explicit TTextFileSaver(const QString &fileName);
    // Without Commit, drops what was written; an earlier file stays.
    ~TTextFileSaver();
    TTextFileSaver(const TTextFileSaver &) = delete;
    TTextFileSaver &operator=(const TTextFileSaver &) = delete;

    void Open();
    void Write(QStringView text);
    void Commit();

private:
    [[noreturn]] void Fail() const;

    QString m_fileName;
    std::unique_ptr<TFileWriter> m_writer;
    QStringEncoder m_encoder;
    bool m_byteOrderMark;
    bool m_encodedAny = false;
    QByteArray m_bytes; // one piece's bytes, reused
};

// The folder the save dialog starts in when it has no earlier file name to
// go back to: the program's folder where the user may write there (a
// portable copy); for an installed copy (/usr/bin) the folder last saved to
// in this session, else the user's documents folder (the home folder when
// that does not exist).
QString SaveStartFolder(const QString &programFolder, const QString &lastSavedFolder);

// Asks for the file a list is saved to, starting in initialFolder the first
// time and at lastFileName afterwards; lastFileName is updated on success.
// Empty when the user cancels.
QString AskSaveFileName(QWidget *parent, const QString &initialFolder, QString &lastFileName);

// Lets tests answer the save dialog: while set, AskSaveFileName calls it
// with the path the dialog would start at (lastFileName, or initialFolder
// the first time) instead of showing the dialog (an empty answer means
// cancel). An empty function removes the hook.
using TSaveFileNameHook = std::function<QString(const QString &startPath)>;
void SetSaveFileNameHook(TSaveFileNameHook hook);
