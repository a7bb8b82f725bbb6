// The run-time requests: reading the command line at start-up, the
// parameters window, the output file and the timers that run requests once
// the window is up.

#include "runtimerequests.h"

#include "errorbox.h"
#include "listcommands.h"
#include "outputformchoice.h"
#include "statuslabel.h"
#include "textwindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int ParamsWindowWidth = 800;
constexpr int ParamsWindowHeight = 600;
constexpr int ParamsWindowFontSize = 9;

QTimer *NewOneShotTimer(const char *name, int interval, QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    timer->setSingleShot(true);
    return timer;
}

} // namespace

TRunTimeRequests::TRunTimeRequests(std::optional<QStringList> givenParams, QWidget *window,
                                   TListCommands *listCommands, TStatusLabel *status)
    : m_window(window), m_listCommands(listCommands), m_status(status), m_givenParams(std::move(givenParams))
{
    CreateTimers();
}

TRunTimeRequests::~TRunTimeRequests() = default;

void TRunTimeRequests::CreateTimers()
{
    // Requests of the command line run once the message loop has started, in
    // the order of their intervals: help, home page, About, close.
    m_timers.Help = NewOneShotTimer("tmRPHL", 50, m_window);
    m_timers.Home = NewOneShotTimer("tmRPHM", 65, m_window);
    m_timers.Version = NewOneShotTimer("tmRPV", 80, m_window);
    m_timers.Close = NewOneShotTimer("tmRPE", 200, m_window);
    connect(m_timers.Help, &QTimer::timeout, this, &TRunTimeRequests::tmRPHLTimer);
    connect(m_timers.Home, &QTimer::timeout, this, &TRunTimeRequests::tmRPHMTimer);
    connect(m_timers.Version, &QTimer::timeout, this, &TRunTimeRequests::tmRPVTimer);
    connect(m_timers.Close, &QTimer::timeout, this, &TRunTimeRequests::tmRPETimer);
}

void TRunTimeRequests::Process(const QString &monospaceFont)
{
    if (!m_parser) {
        m_parser = m_givenParams ? std::make_unique<TZuCmdLineParser>(
                                       QStringList{QCoreApplication::applicationFilePath()} + *m_givenParams)
                                 : std::make_unique<TZuCmdLineParser>();
    }
    TZuCmdLineParser &parser = *m_parser;
    RegisterProgramOptions(parser);
    parser.SetParamsSource(cpsSplitCommandLine);
    parser.SetUsageFormat(cufThreeColumns);
    parser.Parse();
    m_options = ReadRunTimeOptions(parser);

    // Errors and unknown parameters are shown here or nowhere.
    if (!m_options.ShowOptions)
        return;
    const QString text = TOutputFormChoice::WithFormatChoices(RunTimeParamsText(parser), m_options);
    if (!HasDisplay()) {
        // Nobody could close the window: the text goes where a terminal
        // user can read it.
        QString lines = text;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QByteArray bytes = lines.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        return;
    }
    ShowTextWindow(text, QStringLiteral("Quorvale - Run-time parameters"), ParamsWindowWidth,
                   ParamsWindowHeight, monospaceFont, ParamsWindowFontSize);
}

void TRunTimeRequests::StartRequests()
{
    if (m_options.Help)
        m_timers.Help->start();
    if (m_options.HomePage)
        m_timers.Home->start();
    if (m_options.Version)
        m_timers.Version->start();
}

void TRunTimeRequests::RunUnattendedSteps()
{
    if (m_options.HasOutputFile)
        SaveOutputFile(m_options.OutputFile);
    if (m_options.Close)
        m_timers.Close->start();
}

void TRunTimeRequests::SaveOutputFile(const QString &fileName)
{
    // The bytes of "Save all GUIDs..."; a failure's message names the file.
    m_listCommands->WriteListFile(fileName, false);
    m_status->SetStatusText(QStringLiteral("Saved to \"%1\"").arg(fileName));
}

void TRunTimeRequests::StartupFailed(const std::exception_ptr &error)
{
    ShowErrorBox(m_window, error);
    if (HasDisplay() || !m_options.Close)
        return;
    // Nobody will close the window: end the run as failed, once the message
    // loop is there to end. The window never closes, so nothing is saved.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(ExitStartupFailed); });
}

int TRunTimeRequests::ExitStatus(int loopStatus, bool settingsSaveFailed) const
{
    if (loopStatus == 0 && settingsSaveFailed && m_options.Close && !HasDisplay())
        return ExitStartupFailed;
    return loopStatus;
}

void TRunTimeRequests::tmRPHLTimer()
{
    m_timers.Help->stop();
    emit helpRequested();
}

void TRunTimeRequests::tmRPHMTimer()
{
    m_timers.Home->stop();
    emit homePageRequested();
}

void TRunTimeRequests::tmRPVTimer()
{
    m_timers.Version->stop();
    emit aboutRequested();
}

void TRunTimeRequests::tmRPETimer()
{
    m_timers.Close->stop();
    // A modal window still open (About, an error box) would keep the program
    // running after the main window has gone; closing means all of it.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_window)
        modal->close();
    m_window->close();
}
