#pragma once
// The requests of the command line: reading it at start-up, the parameters
// window, the output file of an unattended run, and the one-shot timers that
// carry out --help, --home, --version and --close once the window is up.

#include "runtimeoptions.h"

#include <QObject>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

class QTimer;
class QWidget;
class TListCommands;
class TStatusLabel;

class TRunTimeRequests : public QObject
{
    Q_OBJECT

public:
    // Exit status of a run that ended without closing its window: an
    // unattended start-up (--close without a display) that failed; also of
    // an unattended run whose settings file could not be written at close.
    static constexpr int ExitStartupFailed = 1;

    // Reads the given parameters (without the program path), or the
    // process's command line when there are none. The timers are children of
    // `window`, which --close closes; the output file is written by the list
    // commands and reported in the status line.
    TRunTimeRequests(std::optional<QStringList> givenParams, QWidget *window, TListCommands *listCommands,
                     TStatusLabel *status);
    ~TRunTimeRequests() override;

    // Parses the run-time parameters, and shows the parameters window when
    // they ask for it, in `monospaceFont`, with the forms -f chooses from.
    void Process(const QString &monospaceFont);
    // Starts the timers of --help, --home and --version.
    void StartRequests();
    // Writes the output file and arms the close timer, when asked.
    void RunUnattendedSteps();
    // Shows a start-up error; an unattended run without a display then ends.
    void StartupFailed(const std::exception_ptr &error);
    // The status the program ends with once its message loop returned
    // loopStatus: a failed settings save turns an unattended run's success
    // into ExitStartupFailed, as nobody saw the message.
    int ExitStatus(int loopStatus, bool settingsSaveFailed) const;

    // What the command line asked for, and the parser that read it (none
    // once released, when the window has closed).
    const TRunTimeOptions &Options() const { return m_options; }
    const TZuCmdLineParser *Parser() const { return m_parser.get(); }
    void ReleaseParser() { m_parser.reset(); }

signals:
    // The timers of --help, --home and --version: the window opens the
    // manual, the home page and the About window.
    void helpRequested();
    void homePageRequested();
    void aboutRequested();

private:
    void CreateTimers();
    void SaveOutputFile(const QString &fileName);
    void tmRPHLTimer();
    void tmRPHMTimer();
    void tmRPVTimer();
    void tmRPETimer();

    QWidget *m_window;
    TListCommands *m_listCommands;
    TStatusLabel *m_status;
    // The parameters to parse when not the process's own.
    std::optional<QStringList> m_givenParams;
    std::unique_ptr<TZuCmdLineParser> m_parser;
    TRunTimeOptions m_options;
    // The one-shot timers of the requests, so that each runs once the
    // window is up.
    struct TTimers
    {
        QTimer *Help = nullptr;    // tmRPHL
        QTimer *Home = nullptr;    // tmRPHM
        QTimer *Version = nullptr; // tmRPV
        QTimer *Close = nullptr;   // tmRPE
    } m_timers;
};
