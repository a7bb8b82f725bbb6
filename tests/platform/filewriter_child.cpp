// Child process of tst_filewriter: writes a large file through TFileWriter,
// says "writing" on stdout once the first piece is written, and goes on
// writing until the test kills it (SIGKILL); it never commits.
//
//     filewriter_child <target>

#include "filewriter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    TFileWriter writer(args[1]);
    if (!writer.Open())
        return 1;
    const QByteArray piece(1 << 20, 'x');
    // At most 256 MiB, then the file stays open unfinished until the kill:
    // a test that lost its child never fills the disk.
    for (int written = 0; written < 256; ++written) {
        if (!writer.Write(piece))
            return 1;
        if (written == 0) {
            std::fputs("writing\n", stdout);
            std::fflush(stdout);
        }
    }
    for (;;)
        QThread::sleep(1);
}
