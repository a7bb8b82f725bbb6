#pragma once
// Reads GUIDs one per line from a file or standard input, in blocks, for the
// conversion mode of quorvale-cli. Accepted per line: every form that
// TryGuidTextToGuid reads, blanks around allowed.
// Blank lines are skipped; a line of any length costs no more memory than
// the block.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "guid.h"

#include <memory>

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
    // The start of the last line read, for a message.
    QByteArray LineText() const { return m_lineText; }
    // The input's name for messages: the file name, or "(standard input)".
    QString SourceName() const { return m_sourceName; }
    QString ErrorText() const { return m_errorText; }

private:
    bool Fill();
    TResult TakeLine(const char *begin, const char *end, TGuid &guid);

    QFile m_file;
    QString m_sourceName;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    bool m_atEnd = false;
    bool m_skippingRest = false; // inside a line longer than the buffer
    qint64 m_lineNumber = 0;
    QByteArray m_lineText;
    QString m_errorText;
};
