// Saving is kill-safe: a child process saves a large GUID list or a large
// settings file and is killed (SIGKILL) at random moments while it saves.
// Afterwards the file holds either its old content or the new one, whole.
#include "killsafecontent.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "testfiles.h"

namespace {

// 200 kills in all, in rows of 25 so that each row stays well inside the
// test function time limit on a busy machine or under the sanitizers.
constexpr int KillsPerRow = 25;
constexpr int RoundsPerKind = 4;
constexpr int WaitMs = 60000;

QString ChildPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/killsafe_child");
}

// Starts the child and waits until it has made the content and begins to save.
bool StartSaving(QProcess &child, const QString &kind, const QString &path, quint32 seed)
{
    child.start(ChildPath(), {kind, path, QString::number(seed)});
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

} // namespace

class TestKillSafe : public QObject
{
    Q_OBJECT

private slots:
    void killDuringSave_data();
    void killDuringSave();
};

void TestKillSafe::killDuringSave_data()
{
    QTest::addColumn<QString>("kind");
    for (int round = 1; round <= RoundsPerKind; ++round) {
        QTest::addRow("guid list %d", round) << QStringLiteral("list");
        QTest::addRow("settings file %d", round) << QStringLiteral("settings");
    }
}

void TestKillSafe::killDuringSave()
{
    QFETCH(QString, kind);
    const bool list = kind == QLatin1String("list");
    const quint32 seeds[2] = {1, 2};
    const QByteArray contents[2] = {
        list ? killsafe::GuidListBytes(seeds[0]) : killsafe::SettingsBytes(seeds[0]),
        list ? killsafe::GuidListBytes(seeds[1]) : killsafe::SettingsBytes(seeds[1])};
    QVERIFY(contents[0] != contents[1]);
    QVERIFY(contents[0].size() > 2'000'000);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("target.out"));

    // A save left to finish writes the first content, and shows how long a
    // save takes; the kills are spread over that time and a little beyond.
    QProcess child;
    QElapsedTimer saveTime;
    QVERIFY(StartSaving(child, kind, path, seeds[0]));
    saveTime.start();
    QVERIFY(child.waitForFinished(WaitMs));
    const qint64 saveMicros = std::max<qint64>(saveTime.nsecsElapsed() / 1000, 1000);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(testfiles::ReadFile(path), contents[0]);

    const quint32 randomSeed = QRandomGenerator::global()->generate();
    QRandomGenerator random(randomSeed);
    int current = 0;
    int keptOld = 0;
    int tookNew = 0;
    for (int i = 0; i < KillsPerRow; ++i) {
        const int next = 1 - current;
        QVERIFY2(StartSaving(child, kind, path, seeds[next]), qPrintable(child.errorString()));
        QThread::usleep(ulong(random.bounded(saveMicros + saveMicros / 4)));
        child.kill();
        QVERIFY(child.waitForFinished(WaitMs));

        const QByteArray now = testfiles::ReadFile(path);
        if (now == contents[next]) {
            current = next;
            ++tookNew;
        } else {
            QVERIFY2(now == contents[current],
                     qPrintable(
                         QStringLiteral("kill %1 (random seed %2): the file is neither old nor new, %3 bytes")
                             .arg(i)
                             .arg(randomSeed)
                             .arg(now.size())));
            ++keptOld;
        }
    }
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    qInfo("%s: %d kills in a save of about %lld ms: old content %d times, new %d times; files in the folder: "
          "%s",
          qPrintable(kind), KillsPerRow, saveMicros / 1000, keptOld, tookNew, qPrintable(left.join(u' ')));
    // Over all rows of a kind both outcomes must have happened, or the
    // kills missed the save.
    static QHash<QString, std::pair<int, int>> outcomes;
    outcomes[kind].first += keptOld;
    outcomes[kind].second += tookNew;
    if (QByteArray(QTest::currentDataTag()).endsWith(QByteArray::number(RoundsPerKind))) {
        QVERIFY(outcomes[kind].first > 0);
        QVERIFY(outcomes[kind].second > 0);
    }
}

QTEST_GUILESS_MAIN(TestKillSafe)
#include "tst_killsafe.moc"
