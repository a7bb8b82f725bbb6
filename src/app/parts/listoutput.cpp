/*
 * Writes GUID lists to text files and chooses where to save them. TTextFileSaver wraps a
 * TFileWriter with an encoder that keeps its state across pieces. Calls go Open, then any number
 * of Write, then Commit, and every failing step throws through Fail. SaveStartFolder and
 * AskSaveFileName pick the dialog's starting place and remember the chosen name. A hook set by
 * SetSaveFileNameHook replaces the dialog.
 */
#include "listoutput.h"

#include "fileio.h"
#include "filewriter.h"
#include "platform.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace {

TSaveFileNameHook &SaveFileNameHook()
{
    // One hook for the whole program; an empty std::function means the real dialog is shown.
    static TSaveFileNameHook hook;
    return hook;
}

bool IsWritableFolder(const QString &path)
{
    const QFileInfo folder(path);
    // A missing, non-folder or unwritable path fails here, and SaveStartFolder moves on to its
    // next choice.
    return !path.isEmpty() && folder.isDir() && folder.isWritable();
}

QStringEncoder FileEncoder(platform::TTextFileEncoding encoding)
{
    return QStringEncoder(encoding.Encoding, encoding.ByteOrderMark ? QStringConverter::Flag::WriteBom
                                                                    : QStringConverter::Flag::Default);
}

} // namespace

TTextFileSaver::TTextFileSaver(const QString &fileName)
    : m_fileName(fileName), m_writer(std::make_unique<TFileWriter>(fileName)),
      m_encoder(FileEncoder(platform::TextFileEncoding())),
      m_byteOrderMark(platform::TextFileEncoding().ByteOrderMark)
{}

TTextFileSaver::~TTextFileSaver() = default;

void TTextFileSaver::Open()
{
    if (!m_writer->Open())
        Fail();
}

void TTextFileSaver::Write(QStringView text)
{
    // The encoder keeps its state between pieces (the byte-order mark goes
    // out once, a character split between two pieces arrives whole).
    if (text.isEmpty())
        return;
    // For each piece, the buffer is resized to at least the encoder's worst case for that piece
    // before appendToBuffer fills it.
    m_bytes.resize(m_encoder.requiredSpace(text.size()) + 4);
    const char *end = m_encoder.appendToBuffer(m_bytes.data(), text);
    m_encodedAny = true;
    if (!m_writer->Write(QByteArrayView(m_bytes.constData(), end - m_bytes.constData())))
        Fail();
}

void TTextFileSaver::Commit()
{
    // When no text was ever encoded, the encoder never emitted its mark. The mark is written by
    // hand here, so a saved empty list still carries it.
    if (m_byteOrderMark && !m_encodedAny && !m_writer->Write(QByteArrayView("\xEF\xBB\xBF", 3)))
        Fail();
    if (!m_writer->Commit())
        Fail();
}

void TTextFileSaver::Fail() const
{
    // The system's reason alone ("No such file or directory") does not say
    // which file; the user may have typed the name long ago.
    QString message =
        QStringLiteral("Cannot save the file \"%1\".").arg(QDir::toNativeSeparators(m_fileName));
    if (const QString reason = m_writer->ErrorString(); !reason.isEmpty())
        message += u'\n' + reason;
    throw TFileError(m_fileName, message);
}

QString SaveStartFolder(const QString &programFolder, const QString &lastSavedFolder)
{
    if (IsWritableFolder(programFolder))
        return programFolder;
    if (!lastSavedFolder.isEmpty() && QFileInfo(lastSavedFolder).isDir())
        return lastSavedFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString AskSaveFileName(QWidget *parent, const QString &initialFolder, QString &lastFileName)
{
    QString fileName;
    if (const auto &hook = SaveFileNameHook()) {
        // The hook gets the last file name when there is one, else the start folder: the same
        // place the dialog would open at.
        fileName = hook(lastFileName.isEmpty() ? initialFolder : lastFileName);
    } else {
        QFileDialog dialog(parent, QStringLiteral("Save GUID list as"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("Text file (*.TXT)"));
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setDirectory(initialFolder);
        if (!lastFileName.isEmpty())
            dialog.selectFile(lastFileName);
        if (dialog.exec() == QDialog::Accepted)
            fileName = dialog.selectedFiles().value(0);
    }
    // A cancel leaves lastFileName as it was, so the next dialog goes back to the earlier choice.
    if (!fileName.isEmpty())
        lastFileName = fileName;
    return fileName;
}

void SetSaveFileNameHook(TSaveFileNameHook hook)
{
    SaveFileNameHook() = std::move(hook);
}
