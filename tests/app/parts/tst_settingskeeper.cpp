// When the settings keeper asks for a write: once after a pause that follows
// the last change, at once on request, and when the session ends the
// program by a signal.

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "settingskeeper.h"

#include <csignal>

class TestSettingsKeeper : public QObject
{
    Q_OBJECT

private slots:
    void changesWriteOnceAfterThePause();
    void saveNowStopsThePause();
    void endSignalWritesAndEnds_data();
    void endSignalWritesAndEnds();
};

namespace {

struct TKept
{
    QWidget window;
    int saves = 0;
    int snapshots = 0;
    TSettingsKeeper *keeper = new TSettingsKeeper(
        &window, [this] { ++saves; }, [this] { ++snapshots; });
};

} // namespace

void TestSettingsKeeper::changesWriteOnceAfterThePause()
{
    TKept kept;
    kept.keeper->SetDelay(50);
    // The state the file holds is taken once the event loop runs.
    QCOMPARE(kept.snapshots, 0);
    QTRY_COMPARE(kept.snapshots, 1);
    // Shown, the window gets its moves and resizes; those of showing it
    // settle first.
    kept.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&kept.window));
    QTest::qWait(150);
    kept.saves = 0;
    kept.keeper->Touch();
    QTest::qWait(20);
    kept.keeper->Touch();
    kept.window.resize(300, 200);
    QTest::keyClick(&kept.window, Qt::Key_A);
    QTRY_COMPARE(kept.saves, 1);
    QTest::qWait(150);
    QCOMPARE(kept.saves, 1);
    // Moves and resizes of the window count; those of other widgets not.
    QWidget other;
    other.show();
    other.resize(10, 10);
    QTest::qWait(150);
    QCOMPARE(kept.saves, 1);
    kept.window.resize(320, 200);
    QTRY_COMPARE(kept.saves, 2);
}

void TestSettingsKeeper::saveNowStopsThePause()
{
    TKept kept;
    kept.keeper->SetDelay(50);
    kept.keeper->Touch();
    kept.keeper->SaveNow();
    QCOMPARE(kept.saves, 1);
    QTest::qWait(150);
    QCOMPARE(kept.saves, 1);
}

void TestSettingsKeeper::endSignalWritesAndEnds_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TestSettingsKeeper::endSignalWritesAndEnds()
{
    QFETCH(int, signal);
    TKept kept;
    QSignalSpy ending(kept.keeper, &TSettingsKeeper::ending);
    std::raise(signal);
    // The handler only notes the request: the write comes from the event loop.
    QCOMPARE(kept.saves, 0);
    QTRY_COMPARE(ending.size(), 1);
    QCOMPARE(ending.at(0).at(0).toInt(), signal);
    QCOMPARE(kept.saves, 1);
}

QTEST_MAIN(TestSettingsKeeper)
#include "tst_settingskeeper.moc"
