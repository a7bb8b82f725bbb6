#include "outputstream.h"

#include "filewriter.h"
#include "platform.h"

#include <cerrno>

TOutputStream::TOutputStream() = default;
TOutputStream::~TOutputStream()
{
    Cancel();
}

bool TOutputStream::Open(const QString &fileName)
{
    if (fileName.isEmpty() || fileName == QStringLiteral("-"))
        return true;
    m_fileName = fileName;
    if (platform::HasRawNameBytes(fileName))
        return OpenRawName();
    m_file = std::make_unique<TFileWriter>(fileName);
    if (!m_file->Open()) {
        m_errorText = QStringLiteral("cannot write '%1': %2").arg(fileName, m_file->ErrorString());
        m_file.reset();
        return false;
    }
    return true;
}

// A name Qt cannot spell: the same replace-when-complete rule through the
// system's calls.
bool TOutputStream::OpenRawName()
{
    m_rawDescriptor = platform::CreateRawNameReplacement(m_fileName, m_rawTemporaryName);
    if (m_rawDescriptor < 0) {
        m_errorText =
            QStringLiteral("cannot write '%1': %2").arg(m_fileName, platform::SystemErrorMessage(errno));
        return false;
    }
    return true;
}

bool TOutputStream::Write(const char *data, std::size_t size)
{
    if (m_rawDescriptor >= 0) {
        const int code = platform::WriteAll(m_rawDescriptor, data, size);
        if (code != 0)
            m_errorText =
                QStringLiteral("cannot write '%1': %2").arg(m_fileName, platform::SystemErrorMessage(code));
        return code == 0;
    }
    if (!m_file) {
        const int code = platform::WriteAll(platform::StandardOutput, data, size);
        if (code == 0)
            return true;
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
    if (m_rawDescriptor >= 0) {
        const int code = platform::CommitRawNameReplacement(m_rawDescriptor, m_rawTemporaryName, m_fileName);
        m_rawDescriptor = -1;
        if (code != 0)
            m_errorText =
                QStringLiteral("cannot write '%1': %2").arg(m_fileName, platform::SystemErrorMessage(code));
        return code == 0;
    }
    if (!m_file)
        return true;
    const bool committed = m_file->Commit();
    if (!committed)
        m_errorText = QStringLiteral("cannot write '%1': %2").arg(m_fileName, m_file->ErrorString());
    m_file.reset();
    return committed;
}

void TOutputStream::Cancel()
{
    if (m_rawDescriptor >= 0) {
        platform::DiscardRawNameReplacement(m_rawDescriptor, m_rawTemporaryName);
        m_rawDescriptor = -1;
    }
    if (!m_file)
        return;
    m_file->Cancel();
    m_file.reset(); // an unfinished file is removed
}
