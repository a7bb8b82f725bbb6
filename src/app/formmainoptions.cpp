// The main window's side of the run-time options: reading the command line
// at start-up, the parameters window, the output file and the timers that
// run requests once the window is up.

#include "formmain.h"

#include "errorbox.h"
#include "flatcombobox.h"
#include "guidlistfile.h"
#include "helpcommands.h"
#include "htmlcheckbox.h"
#include "outputformchoice.h"
#include "textwindow.h"
#include "windowplacement.h"

#include <QApplication>
#include <QFileInfo>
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

void TFormMain::CreateRunTimeTimers()
{
    // Requests of the command line run once the message loop has started, in
    // the order of their intervals: help, home page, About, close.
    m_runTimeTimers.Help = NewOneShotTimer("tmRPHL", 50, this);
    m_runTimeTimers.Home = NewOneShotTimer("tmRPHM", 65, this);
    m_runTimeTimers.Version = NewOneShotTimer("tmRPV", 80, this);
    m_runTimeTimers.Close = NewOneShotTimer("tmRPE", 200, this);
    connect(m_runTimeTimers.Help, &QTimer::timeout, this, &TFormMain::tmRPHLTimer);
    connect(m_runTimeTimers.Home, &QTimer::timeout, this, &TFormMain::tmRPHMTimer);
    connect(m_runTimeTimers.Version, &QTimer::timeout, this, &TFormMain::tmRPVTimer);
    connect(m_runTimeTimers.Close, &QTimer::timeout, this, &TFormMain::tmRPETimer);
}

void TFormMain::ProcessRunTimeParams()
{
    if (!m_runTimeParams) {
        m_runTimeParams =
            m_givenRunTimeParams
                ? std::make_unique<TZuCmdLineParser>(QStringList{QCoreApplication::applicationFilePath()} +
                                                     *m_givenRunTimeParams)
                : std::make_unique<TZuCmdLineParser>();
    }
    TZuCmdLineParser &parser = *m_runTimeParams;
    RegisterProgramOptions(parser);
    parser.SetParamsSource(cpsSplitCommandLine);
    parser.SetUsageFormat(cufThreeColumns);
    parser.Parse();
    m_runTimeOptions = ReadRunTimeOptions(parser);

    // Errors and unknown parameters are shown here or nowhere.
    if (!m_runTimeOptions.ShowOptions)
        return;
    const QString text = TOutputFormChoice::WithFormatChoices(RunTimeParamsText(parser), m_runTimeOptions);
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
                   ParamsWindowHeight, m_monospaceFont, ParamsWindowFontSize);
}

void TFormMain::StartRunTimeRequests()
{
    if (m_runTimeOptions.Help)
        m_runTimeTimers.Help->start();
    if (m_runTimeOptions.HomePage)
        m_runTimeTimers.Home->start();
    if (m_runTimeOptions.Version)
        m_runTimeTimers.Version->start();
}

void TFormMain::RunUnattendedSteps()
{
    if (m_runTimeOptions.HasOutputFile)
        SaveOutputFile(m_runTimeOptions.OutputFile);
    if (m_runTimeOptions.Close)
        m_runTimeTimers.Close->start();
}

void TFormMain::SaveOutputFile(const QString &fileName)
{
    // The bytes of "Save all GUIDs..."; a failure's message names the file.
    WriteGuidListFile(*m_session, fileName, false);
    m_lastSavedFolder = QFileInfo(fileName).absolutePath();
    SetStatus(QStringLiteral("Saved to \"%1\"").arg(fileName));
}

void TFormMain::StartupFailed(const std::exception_ptr &error)
{
    ShowErrorBox(this, error);
    if (HasDisplay() || !m_runTimeOptions.Close)
        return;
    // Nobody will close the window: end the run as failed, once the message
    // loop is there to end. The window never closes, so nothing is saved.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(ExitStartupFailed); });
}

void TFormMain::tmRPHLTimer()
{
    m_runTimeTimers.Help->stop();
    actHelpExecute();
}

void TFormMain::tmRPHMTimer()
{
    m_runTimeTimers.Home->stop();
    actHelpLinkExecute(help::HomePage);
}

void TFormMain::tmRPVTimer()
{
    m_runTimeTimers.Version->stop();
    actHelpAboutExecute();
}

void TFormMain::tmRPETimer()
{
    m_runTimeTimers.Close->stop();
    // A modal window still open (About, an error box) would keep the program
    // running after the main window has gone; closing means all of it.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this)
        modal->close();
    close();
}
