// Child process of tst_killsafe: reads the content to save from a source file
// the test wrote, says "ready" on stdout, then saves it the way the program
// does and says "done". The test kills it with SIGKILL somewhere in between.
//
//     killsafe_child list|settings <source> <target>
//
// A list source holds the lines separated by LF; a settings source is the
// settings file itself. Reading them is far quicker than making them, so
// nearly all of the child's life is the save the test aims its kills at.

#include "errors.h"
#include "inidocument.h"
#include "listoutput.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

void Say(const char *word)
{
    std::fputs(word, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString kind = args[1];
    QFile source(args[2]);
    const QString target = args[3];
    if (!source.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray bytes = source.readAll();

    if (kind == QLatin1String("list")) {
        const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
        Say("ready");
        try {
            TTextFileSaver file(target);
            file.Open();
            // One write, as the window's save hands over its pieces: the
            // kills aim at the file being written, not at a loop of calls.
            file.Write(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            file.Commit();
        } catch (const EQuorvaleError &) {
            return 1;
        }
    } else if (kind == QLatin1String("settings")) {
        TIniDocument ini;
        ini.LoadFromBytes(bytes);
        Say("ready");
        ini.SaveToFile(target);
    } else {
        return 2;
    }
    Say("done");
    return 0;
}
