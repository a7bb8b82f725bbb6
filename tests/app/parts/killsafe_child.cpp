// Child process of tst_killsafe: makes one of the large files in memory,
// says "ready" on stdout, then saves it the way the program does and says
// "done". The test kills it with SIGKILL somewhere in between.
//
//     killsafe_child list|settings <file> <seed>

#include "killsafecontent.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString kind = args[1];
    const QString path = args[2];
    const quint32 seed = args[3].toUInt();

    if (kind == QLatin1String("list")) {
        const QStringList lines = killsafe::GuidListLines(seed);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        if (!SaveLinesToFile(path, lines))
            return 1;
    } else if (kind == QLatin1String("settings")) {
        const TIniDocument ini = killsafe::SettingsDocument(seed);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        ini.SaveToFile(path);
    } else {
        return 2;
    }
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    return 0;
}
