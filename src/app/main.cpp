#include "consoletext.h"
#include "copyguidrun.h"
#include "desktopbus.h"
#include "formmain.h"
#include "guid.h"
#include "helpcommands.h"
#include "platform.h"
#include "residentprogram.h"
#include "runtimeoptions.h"

#include <QApplication>
#include <QByteArray>
#include <QSystemTrayIcon>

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

// quorvale --tray: one resident program per session. A second start asks
// the first to show its window and ends.
int RunResident(const TRunTimeOptions &)
{
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    if (desktop::ResidentRunning() && desktop::CallResidentShow(token))
        return 0;
    TFormMain formMain;
    TResidentProgram resident(&formMain);
    QString reason;
    switch (resident.Start(reason)) {
    case TResidentProgram::TStart::Resident:
        // The window is hidden, not closed, while the tray icon is there.
        QApplication::setQuitOnLastWindowClosed(!resident.TrayIcon()->isVisible());
        break;
    case TResidentProgram::TStart::AlreadyRunning:
        // Two starts at the same moment: the other one won the name.
        if (desktop::CallResidentShow(token))
            return 0;
        [[fallthrough]];
    case TResidentProgram::TStart::NoBus:
        std::fprintf(stderr, "quorvale: cannot stay resident: %s; opening the window\n",
                     qUtf8Printable(reason));
        formMain.show();
        break;
    }
    return formMain.ExitStatus(QApplication::exec());
}

} // namespace

int main(int argc, char *argv[])
{
    const TRunTimeOptions options = EarlyRunTimeOptions(argc, argv);
    // A copy through the resident program needs no window system of its
    // own: started without one, it answers in a fraction of the time.
    if (options.CopyGuid) {
        if (const std::optional<int> status = CopyThroughResident(argc, argv, options))
            return *status;
    }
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
        else if ((options.Close || options.Version || options.Help || options.CopyGuid) &&
                 !platform::DisplayServerReachable())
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
    // Lets the desktop match the window to its desktop entry (its icon and
    // name, and the Wayland application id).
    QGuiApplication::setDesktopFileName(QLatin1String(DesktopAppId));
    if (options.CopyGuid)
        return RunCopyGuid(options);
    if (options.Tray)
        return RunResident(options);
    TFormMain formMain;
    formMain.show();
    return formMain.ExitStatus(app.exec());
}
