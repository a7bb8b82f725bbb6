/*
 * Output goes either to standard output, when Open gets no name or "-", or through a TFileWriter
 * that the stream owns between Open and Commit or Cancel. Write sends the bytes to whichever of
 * the two is open. A broken pipe on standard output sets ReaderGone rather than an error text.
 */
#include "outputstream.h"

#include "filewriter.h"
#include "platform.h"

#include <cerrno>

TOutputStream::TOutputStream() = default;
TOutputStream::~TOutputStream()
{
    // If Commit was never called, destroying the stream cancels the unfinished file.
    Cancel();
}

bool TOutputStream::Open(const QString &fileName)
{
    if (fileName.isEmpty() || fileName == QStringLiteral("-"))
        return true;
    m_fileName = fileName;
    m_file = std::make_unique<TFileWriter>(fileName);
    if (!m_file->Open()) {
        m_errorText = QStringLiteral("cannot write '%1': %2").arg(fileName, m_file->ErrorString());
        m_file.reset();
        return false;
    }
    return true;
}

bool TOutputStream::Write(const char *data, std::size_t size)
{
    if (!m_file) {
        const int code = platform::WriteAll(platform::StandardOutput, data, size);
        if (code == 0)
            return true;
        // A broken pipe leaves ErrorText as it was, so callers should check ReaderGone before
        // reporting an error.
        if (platform::IsBrokenPipe(code))
            m_readerGone = true;
        else
            m_errorText = QStringLiteral("write error: %1").arg(platform::SystemErrorMessage(code));
        return false;
    }
    if (m_file->Write(QByteArrayView(data, qsizetype(size))))
        return true;
    m_errorText = QStringLiteral("cannot write '%1': %2").arg(m_fileName, m_file->ErrorString());
    return false;
}

bool TOutputStream::Commit()
{
    if (!m_file)
        return true;
    const bool committed = m_file->Commit();
    if (!committed)
        m_errorText = QStringLiteral("cannot write '%1': %2").arg(m_fileName, m_file->ErrorString());
    // The writer is released whether or not the commit worked, so a later Cancel does nothing.
    m_file.reset();
    return committed;
}

void TOutputStream::Cancel()
{
    if (!m_file)
        return;
    m_file->Cancel();
    m_file.reset(); // an unfinished file is removed
}
