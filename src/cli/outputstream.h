#pragma once
// Where quorvale-cli writes: standard output, or a file that is replaced as a
// whole only when everything was written, or a device or named pipe written
// to directly (TFileWriter).

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

class TFileWriter;

class TOutputStream
{
public:
    TOutputStream();
    ~TOutputStream();
    TOutputStream(const TOutputStream &) = delete;
    TOutputStream &operator=(const TOutputStream &) = delete;

    // Empty or "-": standard output. Otherwise a new file in place of fileName,
    // which may carry raw bytes (see platform.h), or a device or named pipe
    // written to directly; a stop request ends the wait for a pipe's reader.
    bool Open(const QString &fileName);
    bool Write(const char *data, std::size_t size);
    // Makes the file take the place of the old one; nothing for standard output.
    bool Commit();
    // Drops the file that is being written; an old file of that name stays.
    void Cancel();

    // The reader of standard output has gone: a quiet end, not an error.
    bool ReaderGone() const { return m_readerGone; }
    // What failed, with the system's message.
    QString ErrorText() const { return m_errorText; }

private:
    std::unique_ptr<TFileWriter> m_file;
    QString m_fileName;
    bool m_readerGone = false;
    QString m_errorText;
};
