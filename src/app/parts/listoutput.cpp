#include "listoutput.h"

#include "asciitext.h"
#include "filewriter.h"

#include <QDir>
#include <QFileDialog>
#include <QStringEncoder>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

#include <utility>

namespace {

constexpr QStringView kLineBreak = u"\r\n";

std::function<QString()> &SaveFileNameHook()
{
    static std::function<QString()> hook;
    return hook;
}

// Windows keeps its ANSI code page for text files, with a byte-order mark
// when that code page is UTF-8; elsewhere UTF-8 without one is the rule.
bool WritesByteOrderMark()
{
#ifdef Q_OS_WIN
    return GetACP() == CP_UTF8;
#else
    return false;
#endif
}

QStringEncoder FileEncoder(bool byteOrderMark)
{
    if (byteOrderMark)
        return QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
#ifdef Q_OS_WIN
    // Qt's "System" converter is the ANSI code page on Windows.
    return QStringEncoder(QStringConverter::System);
#else
    return QStringEncoder(QStringConverter::Utf8);
#endif
}

// Every line followed by CR LF, in one allocation: lists run to a million
// rows.
QString JoinLines(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + kLineBreak.size();
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += kLineBreak;
    }
    return text;
}

} // namespace

QString JoinForClipboard(const QStringList &lines)
{
    QString text = JoinLines(lines);
    TrimControlInPlace(text);
    return text;
}

QByteArray EncodeLinesForFile(const QStringList &lines)
{
    // One text, one conversion: the encoder then sees surrogate pairs whole
    // and writes the byte-order mark once.
    return EncodeTextForFile(JoinLines(lines));
}

QByteArray EncodeTextForFile(const QString &text)
{
    const bool byteOrderMark = WritesByteOrderMark();
    QStringEncoder encoder = FileEncoder(byteOrderMark);
    QByteArray bytes = encoder.encode(text);
    if (bytes.isEmpty() && byteOrderMark)
        bytes = QByteArrayLiteral("\xEF\xBB\xBF");
    return bytes;
}

bool SaveLinesToFile(const QString &fileName, const QStringList &lines, QString *errorMessage)
{
    return SaveTextToFile(fileName, JoinLines(lines), errorMessage);
}

bool SaveTextToFile(const QString &fileName, const QString &text, QString *errorMessage)
{
    const QByteArray bytes = EncodeTextForFile(text);
    QString reason;
    const bool ok = WriteFileBytes(fileName, bytes, &reason);
    if (!ok && errorMessage) {
        // The system's reason alone ("No such file or directory") does not
        // say which file; the user may have typed the name long ago.
        *errorMessage =
            QStringLiteral("Cannot save the file \"%1\".").arg(QDir::toNativeSeparators(fileName));
        if (!reason.isEmpty())
            *errorMessage += u'\n' + reason;
    }
    return ok;
}

QString AskSaveFileName(QWidget *parent, const QString &initialFolder, QString &lastFileName)
{
    QString fileName;
    if (const auto &hook = SaveFileNameHook()) {
        fileName = hook();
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
    if (!fileName.isEmpty())
        lastFileName = fileName;
    return fileName;
}

void SetSaveFileNameHook(std::function<QString()> hook)
{
    SaveFileNameHook() = std::move(hook);
}
