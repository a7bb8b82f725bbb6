#pragma once
// Reads GUIDs one per line from a file or standard input, in blocks, for the
// conversion mode of quorvale-cli. Accepted per line: what GuidFromLine
// (guidlines.h) accepts, the rule the window's paste follows too.
// A line ends at LF, CR LF or a lone CR. Blank lines are skipped. A line of
// any length is judged whole, yet costs no more memory than the block: only
// its text between the first and the last non-blank byte is kept, and only
// up to a length that no GUID reaches.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "guid.h"

#include <memory>

// Opens a file named on the command line for reading: "-" is standard
// input, and a name may carry raw bytes (see platform.h). sourceName is set
// to the input's name for messages ("(standard input)" for "-"); on failure
// errorText says which file and why.
bool OpenCliInput(QFile &file, const QString &fileName, QString &sourceName, QString &errorText);

// How much of a line that is no GUID a message quotes before "...".
inline constexpr qsizetype ShownLineLength = 60;

class TGuidLineReader
{
public:
    enum TResult
    {
        GuidRead,
        NotAGuid, // see LineNumber() and LineText()
        EndOfInput,
        ReadError // see ErrorText()
    };

    TGuidLineReader();
    ~TGuidLineReader();

    // "-": standard input. A name may carry raw bytes (see platform.h).
    bool Open(const QString &fileName);
    TResult Next(TGuid &guid);

    qint64 LineNumber() const { return m_lineNumber; }
    // Whether the last GUID read was written as a ULID.
    bool UlidRead() const { return m_ulidRead; }
    // The start of the last line read, from its first non-blank byte, for a
    // message: enough for QuotableLineText to show ShownLineLength of it.
    QByteArray LineText() const { return m_lineText; }
    // The input's name for messages: the file name, or "(standard input)".
    QString SourceName() const { return m_sourceName; }
    QString ErrorText() const { return m_errorText; }

private:
    bool Fill();
    // Adds a piece of the current line (no line end in it).
    void AddToLine(const char *begin, const char *end);
    // Judges the line collected so far and starts the next one; EndOfInput
    // for a blank line.
    TResult EndLine(TGuid &guid);
    // Counts the line and judges its text (without outer blanks); tooLong:
    // the text was cut, and is no GUID.
    TResult JudgeLine(QByteArrayView text, bool tooLong, TGuid &guid);

    QFile m_file;
    QString m_sourceName;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    bool m_atEnd = false;
    bool m_startSeen = false;   // the first block was read (and its byte-order mark dropped)
    bool m_lineOpen = false;    // bytes of a line without its end seen
    bool m_skipLf = false;      // the last line ended at CR: a LF next belongs to it
    QByteArray m_content;       // the line from its first non-blank byte, blanks at the end held apart
    qsizetype m_heldBlanks = 0; // blanks after m_content
    QByteArray m_heldText;      // their start, as much as m_content could still take
    bool m_tooLong = false;     // the content outgrew any GUID
    qint64 m_lineNumber = 0;
    bool m_ulidRead = false;
    QByteArray m_lineText;
    QString m_errorText;
};
