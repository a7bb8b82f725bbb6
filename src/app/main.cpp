#include "consoletext.h"
#include "formmain.h"
#include "guid.h"
#include "helpcommands.h"
#include "platform.h"
#include "runtimeoptions.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>

namespace {

// The options as the window will read them, before any application object
// exists: they decide which platform that object starts on.
TRunTimeOptions EarlyRunTimeOptions(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    TZuCmdLineParser parser(args);
    RegisterProgramOptions(parser);
    parser.SetParamsSource(cpsSplitCommandLine);
    parser.SetUsageFormat(cufThreeColumns);
    parser.Parse();
    return ReadRunTimeOptions(parser);
}

bool IsWindowlessPlatform(const QByteArray &name)
{
    return name.startsWith("offscreen") || name.startsWith("minimal");
}

// --version and --help without a display: nobody could close the About
// window or read the manual, so the answer goes to the terminal.
int AnswerOnTerminal(int argc, char *argv[], const TRunTimeOptions &options)
{
    QCoreApplication app(argc, argv);
    const QString text = options.Help ? console::HelpText(HelpTarget(QCoreApplication::applicationDirPath()),
                                                          GuidFormatCount, GuidFormatRange())
                                      : console::VersionText();
    if (console::WriteToStandardOutput(text))
        return 0;
    std::fputs("quorvale: write error\n", stderr);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const TRunTimeOptions options = EarlyRunTimeOptions(argc, argv);
    const QByteArray chosenPlatform = qgetenv("QT_QPA_PLATFORM");
    bool windowless = IsWindowlessPlatform(chosenPlatform);
    if (chosenPlatform.isEmpty()) {
        // On a server without a display Qt's usual platform would abort at
        // once; unattended runs (-g -of FILE --close) need no window anyone
        // sees. A display that is named but gone (a stale DISPLAY) counts as
        // none for runs that end by themselves.
        const char *reason = nullptr;
        if (!platform::HasDisplayServer())
            reason = "no display found";
        else if ((options.Close || options.Version || options.Help) && !platform::DisplayServerReachable())
            reason = "the display does not answer";
        windowless = reason != nullptr;
        if (windowless && !options.Version && !options.Help) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            std::fprintf(stderr, "quorvale: %s; starting on Qt's offscreen platform\n", reason);
        }
    }
    if (windowless && (options.Version || options.Help))
        return AnswerOnTerminal(argc, argv, options);
    if (windowless)
        console::InstallOffscreenNoiseFilter();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvale"));
    // Lets the desktop match the window to quorvale.desktop (its icon and
    // name, and the Wayland application id).
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvale"));
    TFormMain formMain;
    formMain.show();
    return formMain.ExitStatus(app.exec());
}
