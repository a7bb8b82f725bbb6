// The real program started beside hostile files: a language file of 100 MB,
// one with NUL bytes and lone surrogates, UTF-16 with an odd byte count, a
// language whose hint is 1 MB of mark-up, and a settings file with 100 000
// sections. The program must start, reach its message loop (--close ends it
// from a timer there) within a bounded time, and leave on disk only what it
// may change: the language files never, the settings file not with --nosave,
// and with a save every section it did not know survives.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

#include "treepath.h"

namespace {

constexpr int ProgramWaitMs = 240000;
constexpr int ExtraSections = 100000;

QByteArray Digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

using testfiles::LangInfo;

} // namespace

class TestHostileProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsAndKeepsFiles_data();
    void startsAndKeepsFiles();

private:
    bool RunProgram(const QStringList &args, QString &output);

    QTemporaryDir m_dir;
    QString m_program;
    QString m_settings;
    QStringList m_langFiles;
};

void TestHostileProgram::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The program looks for its language folder and a portable settings file
    // beside itself, so a copy of it goes into the scratch folder.
    const QString built = TreePath(QUORVALE_PROGRAM_PATH);
    m_program = m_dir.filePath(QStringLiteral("quorvale"));
    QVERIFY(QFile::copy(built, m_program));
    QVERIFY(QFile::setPermissions(m_program, QFile::permissions(built)));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("lang")));
    const QDir lang(m_dir.filePath(QStringLiteral("lang")));

    testfiles::WriteFile(lang.filePath(QStringLiteral("Huge.ini")), LangInfo("Huge"));
    testfiles::GrowFile(lang.filePath(QStringLiteral("Huge.ini")), 100 * 1024 * 1024);
    testfiles::WriteFile(lang.filePath(QStringLiteral("Nul.ini")),
                         LangInfo("Nul") + QByteArray("[MAIN]\r\nactGenerate.Caption=Gen") +
                             QByteArray(3, '\0') + "\r\nactGenerate.Hint=\xED\xA0\x80\r\n");
    const QString text = QString::fromUtf8(LangInfo("Wide")) +
                         QStringLiteral("[MAIN]\r\nactGenerate.Caption=W") + QChar(0xDC00) +
                         QStringLiteral("\r\n");
    testfiles::WriteFile(lang.filePath(QStringLiteral("Wide.ini")), testfiles::Utf16Le(text) + "x");
    QByteArray hint = LangInfo("Hint") + "[MAIN]\r\nchLowerCase.Hint=";
    while (hint.size() < (1 << 20))
        hint += "<b>bold <c:mclRed>red</c></b> &amp; <fs:+2>big</fs>\\n<ind:12>";
    testfiles::WriteFile(lang.filePath(QStringLiteral("Hint.ini")), hint + "\r\n");
    for (const QString &name : lang.entryList(QDir::Files))
        m_langFiles << lang.filePath(name);

    // The hint language is chosen, so its 1 MB hint is applied at start.
    QByteArray settings = "\xEF\xBB\xBF[MAIN]\r\nLanguageIni=Hint.ini\r\nWidth=99999\r\n";
    settings.reserve(ExtraSections * 24);
    for (int i = 0; i < ExtraSections; ++i)
        settings += "[Extra" + QByteArray::number(i) + "]\r\nk=" + QByteArray::number(i) + "\r\n";
    m_settings = m_dir.filePath(QStringLiteral("quorvale.ini"));
    testfiles::WriteFile(m_settings, settings);
}

bool TestHostileProgram::RunProgram(const QStringList &args, QString &output)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(m_program, args);
    const bool finished = program.waitForFinished(ProgramWaitMs);
    if (!finished) {
        program.kill();
        program.waitForFinished(10000);
    }
    output = QString::fromLocal8Bit(program.readAll());
    return finished && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

void TestHostileProgram::startsAndKeepsFiles_data()
{
    QTest::addColumn<bool>("save");
    QTest::addRow("nosave") << false;
    QTest::addRow("save on close") << true;
}

void TestHostileProgram::startsAndKeepsFiles()
{
    QFETCH(bool, save);
    QList<QByteArray> langDigests;
    for (const QString &path : std::as_const(m_langFiles))
        langDigests << Digest(path);
    const QByteArray settingsBefore = Digest(m_settings);

    QStringList args{QStringLiteral("--close")};
    if (!save)
        args << QStringLiteral("--nosave");
    QString output;
    QVERIFY2(RunProgram(args, output), qPrintable(output));

    for (int i = 0; i < m_langFiles.size(); ++i)
        QCOMPARE(Digest(m_langFiles[i]), langDigests[i]);
    if (!save) {
        QCOMPARE(Digest(m_settings), settingsBefore);
        return;
    }
    // Saved: the sections the program does not know are all still there.
    const QByteArray saved = testfiles::ReadFile(m_settings);
    QVERIFY(saved.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(saved.count("\r\n[Extra"), qsizetype(ExtraSections));
    QVERIFY(saved.contains("[Extra99999]\r\nk=99999\r\n"));
    QVERIFY(saved.contains("LanguageIni=Hint.ini"));
}

QTEST_GUILESS_MAIN(TestHostileProgram)
#include "tst_hostileprogram.moc"
