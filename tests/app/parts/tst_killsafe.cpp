// Saving is kill-safe: a child process saves a large GUID list or a large
// settings file and is killed (SIGKILL) at moments spread evenly over the
// save and as long again after it. Afterwards the file holds either its old
// content or the new one, whole.
#include "killsafecontent.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>

#include "testfiles.h"

namespace {

// 200 kills in all, in rows of 25, each row with its own verdict. Qt Test's
// time limit covers all rows of the function together; the test's CTest
// timeout sets it (tests/app/parts/CMakeLists.txt).
constexpr int KillsPerRow = 25;
constexpr int RoundsPerKind = 4;
// The kills of a row are spread evenly over twice a typical save: half of
// them land inside the save, the rest after it, so that every row sees both
// outcomes even when a busy machine slows its saves down by a third or more
// against the timed ones.
constexpr qint64 SpanPercentOfSave = 200;
constexpr int WaitMs = 60000;
// A save ends with a flush to disk, which a busy disk can stall for seconds;
// the kill moments are drawn from a typical save, never from such a stall.
constexpr int TimedSaves = 3;
constexpr qint64 LongestKillDelayMicros = 3'000'000;

QString ChildPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/killsafe_child");
}

// Starts the child and waits until it has read the content and begins to save.
bool StartSaving(QProcess &child, const QString &kind, const QString &source, const QString &target)
{
    child.start(ChildPath(), {kind, source, target});
    if (!child.waitForStarted(WaitMs))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!child.canReadLine()) {
        if (waited.elapsed() > WaitMs || !child.waitForReadyRead(int(WaitMs - waited.elapsed())))
            return false;
    }
    return child.readLine() == "ready\n";
}

// The two contents a kind of file alternates between, and the files the
// child reads them from.
struct SavedKind
{
    std::array<QByteArray, 2> contents;
    std::array<QString, 2> sources;
};

} // namespace

class TestKillSafe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killDuringSave_data();
    void killDuringSave();

private:
    QTemporaryDir sourceDir;
    QHash<QString, SavedKind> kinds;
};

void TestKillSafe::initTestCase()
{
    QVERIFY(sourceDir.isValid());
    for (const QString &kind : {QStringLiteral("list"), QStringLiteral("settings")}) {
        SavedKind &saved = kinds[kind];
        for (int i = 0; i < 2; ++i) {
            const quint32 seed = quint32(i + 1);
            QByteArray source;
            if (kind == QLatin1String("list")) {
                const QStringList lines = killsafe::GuidListLines(seed);
                saved.contents[i] = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
                source = lines.join(u'\n').toUtf8();
            } else {
                saved.contents[i] = killsafe::SettingsBytes(seed);
                source = saved.contents[i];
            }
            saved.sources[i] = sourceDir.filePath(QStringLiteral("%1-%2").arg(kind).arg(i));
            testfiles::WriteFile(saved.sources[i], source);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(saved.contents[0] != saved.contents[1]);
        // More than one write-back step of the file writer.
        QVERIFY(saved.contents[0].size() > 1024 * 1024);
    }
}

void TestKillSafe::killDuringSave_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("round");
    for (int round = 0; round < RoundsPerKind; ++round) {
        QTest::addRow("guid list %d", round + 1) << QStringLiteral("list") << round;
        QTest::addRow("settings file %d", round + 1) << QStringLiteral("settings") << round;
    }
}

void TestKillSafe::killDuringSave()
{
    QFETCH(QString, kind);
    QFETCH(int, round);
    const SavedKind &saved = kinds[kind];
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("target.out"));

    // Saves left to finish write the first content, and show how long a save
    // takes; the kills are spread over that time and a little beyond.
    QProcess child;
    std::array<qint64, TimedSaves> saveTimes{};
    for (qint64 &micros : saveTimes) {
        QElapsedTimer saveTime;
        QVERIFY(StartSaving(child, kind, saved.sources[0], path));
        saveTime.start();
        QVERIFY(child.waitForFinished(WaitMs));
        micros = saveTime.nsecsElapsed() / 1000;
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(testfiles::ReadFile(path), saved.contents[0]);
    }
    std::sort(saveTimes.begin(), saveTimes.end());
    const qint64 saveMicros = std::clamp<qint64>(saveTimes[TimedSaves / 2], 1000, LongestKillDelayMicros);
    const qint64 spanMicros = saveMicros * SpanPercentOfSave / 100;
    // Each kill has a slot of the span of its own; the rounds of a kind take
    // turns within the slots, so that together they cover the span evenly.
    const auto killDelay = [&](int kill) {
        const qint64 slotCount = qint64(KillsPerRow) * RoundsPerKind;
        return spanMicros * (qint64(kill) * RoundsPerKind + round) / slotCount;
    };
    int current = 0;
    int keptOld = 0;
    int tookNew = 0;
    for (int i = 0; i < KillsPerRow; ++i) {
        const int next = 1 - current;
        QVERIFY2(StartSaving(child, kind, saved.sources[next], path), qPrintable(child.errorString()));
        QThread::usleep(ulong(killDelay(i)));
        child.kill();
        QVERIFY(child.waitForFinished(WaitMs));

        const QByteArray now = testfiles::ReadFile(path);
        if (now == saved.contents[next]) {
            current = next;
            ++tookNew;
        } else {
            QVERIFY2(
                now == saved.contents[current],
                qPrintable(QStringLiteral("kill %1 after %2 us: the file is neither old nor new, %3 bytes")
                               .arg(i)
                               .arg(killDelay(i))
                               .arg(now.size())));
            ++keptOld;
        }
    }
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    qInfo("%s: %d kills in a save of about %lld ms: old content %d times, new %d times; files in the folder: "
          "%s",
          qPrintable(kind), KillsPerRow, saveMicros / 1000, keptOld, tookNew, qPrintable(left.join(u' ')));
    // Both outcomes in every row, or the kills missed the save.
    QVERIFY2(keptOld > 0, "no kill came before the save ended");
    QVERIFY2(tookNew > 0, "no save ended before its kill");
}

QTEST_GUILESS_MAIN(TestKillSafe)
#include "tst_killsafe.moc"
