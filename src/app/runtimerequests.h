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
class TFormMain;

class TRunTimeRequests : public QObject
{
    Q_OBJECT

public:
    // Exit status of a run that ended without closing its window: an
    // unattended start-up (--close without a display) that failed; also of
    // an unattended run whose settings file could not be written at close.
    static constexpr int ExitStartupFailed = 1;

    // Reads the given parameters (without the program path), or the
    // process's command line when there are none. The requests act on the
    // window through its public functions; their timers are its children.
    TRunTimeRequests(std::optional<QStringList> givenParams, TFormMain *window);
    ~TRunTimeRequests() override;

    // Parses the run-time parameters, and shows the parameters window when
    // they ask for it, with the forms -f chooses from.
    void Process();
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

private:
    void CreateTimers();
    void SaveOutputFile(const QString &fileName);
    void tmRPHLTimer();
    void tmRPHMTimer();
    void tmRPVTimer();
    void tmRPETimer();

    TFormMain *m_window;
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
