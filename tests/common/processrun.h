#pragma once
// A program run to its end from a test. Every wait is bounded: a program
// that hangs is killed and fails its test instead of stalling the suite.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

struct TProcessRun
{
    bool finished = false; // ended by itself in time
    int status = -1;       // the exit status; -1 when it never started or a signal ended it
    QByteArray out;
    QByteArray err;
};

// Starts the program in `process`, which the caller has set up (folder,
// environment, limits), hands it `input` and closes its standard input.
inline TProcessRun RunToEnd(QProcess &process, const QString &program, const QStringList &args,
                            const QByteArray &input, int startTimeoutMs, int timeoutMs)
{
    TProcessRun run;
    process.start(program, args);
    if (!process.waitForStarted(startTimeoutMs))
        return run;
    process.write(input);
    process.closeWriteChannel();
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
