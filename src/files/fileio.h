#pragma once
// Whole-file reading and writing shared by the INI readers. Files are read in
// one piece and replaced in one piece, so a failed write never leaves half a
// file behind.

#include "errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>

#include <functional>
#include <stdexcept>

// A file that exists but cannot be read, or cannot be written. The message is
// meant for the user, e.g. 'Cannot open file "/x/y.ini". Permission denied'.
class TFileError : public EQuorvaleError
{
public:
    TFileError(const QString &fileName, const QString &message);
    QString FileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// True for a regular file (or a link to one). Folders, devices and pipes do
// not count: reading one of those could block or never end.
bool IsRegularFile(const QString &fileName);

// Files this program reads are small; anything larger than this is refused
// rather than pulled into memory.
inline constexpr qint64 MaxReadFileSize = 64 * 1024 * 1024;

// The whole content of a file. Raises TFileError when the file cannot be
// opened or read, or is larger than maxSize.
QByteArray ReadWholeFile(const QString &fileName, qint64 maxSize = MaxReadFileSize);

// Reads the file piece by piece (about 1 MiB each) and hands every piece to
// consume until the end or until consume returns false. Raises TFileError as
// ReadWholeFile does, also when more than maxSize bytes arrive.
void ReadFileInChunks(const QString &fileName, qint64 maxSize,
                      const std::function<bool(QByteArrayView)> &consume);

// Replaces the file with the bytes (TFileWriter: the old file stays whole
// when anything fails). Raises TFileError with the system's reason.
void WriteWholeFile(const QString &fileName, const QByteArray &bytes);

// Qt's decoder, which at the end of the input turns a UTF-8 sequence left
// unfinished into U+FFFD, as it does every other malformed sequence (Qt's
// own decoder keeps it waiting for bytes that never come, and drops it).
class TTextDecoder : public QStringDecoder
{
public:
    TTextDecoder(QStringConverter::Encoding encoding, QStringConverter::Flags flags)
        : QStringDecoder(encoding, flags), m_utf8(encoding == QStringConverter::Utf8)
    {}
    // The text of what waits at the end of the input.
    QString Finish() const
    {
        return m_utf8 && state.remainingChars > 0 ? QString(QChar::ReplacementCharacter) : QString();
    }

private:
    bool m_utf8;
};

// Bytes to text in the encoding; every malformed sequence, and every UTF-16
// surrogate without its partner, becomes U+FFFD. Qt's UTF-16 decoder keeps
// lone surrogates, and writing those as UTF-8 would turn them into "?": the
// text shown must be the text that a later save writes.
QString DecodeText(QByteArrayView bytes, QStringConverter::Encoding encoding,
                   QStringConverter::Flags flags = QStringConverter::Flag::Default);

// Replaces every lone surrogate in the text with U+FFFD.
void ReplaceLoneSurrogates(QString &text);

// Text without a byte-order mark, as every reader of the settings and
// language files takes it: each well-formed UTF-8 sequence is one character,
// and each byte that is not part of one is the Latin-1 character of that
// value. A valid UTF-8 file thus reads as UTF-8, a file an editor saved in
// Latin-1 as Latin-1, and a UTF-8 file with a line added in Latin-1 keeps
// both; no byte ever becomes U+FFFD, so a later save changes no character.
// The decoder takes the bytes piece by piece: a sequence split between two
// pieces is completed by the next one.
class TUtf8OrLatin1Decoder
{
public:
    // The text of the piece; an unfinished sequence at its end waits.
    QString Decode(QByteArrayView bytes);
    // The text of whatever waits at the end of the input (as Latin-1).
    QString Finish();
    // True once any byte has been read as Latin-1.
    bool UsedLatin1() const { return m_usedLatin1; }

private:
    QString DecodeRange(QByteArrayView bytes, bool final);

    QByteArray m_held; // the start of a sequence that the next piece may finish
    bool m_usedLatin1 = false;
};

// The whole of `bytes` decoded by TUtf8OrLatin1Decoder; usedLatin1, when
// given, tells whether any byte was read as Latin-1.
QString DecodeUtf8OrLatin1(QByteArrayView bytes, bool *usedLatin1 = nullptr);
