// Language files written to hurt: one too large to read, one with NUL bytes
// and lone surrogates, UTF-16 with an odd byte count, and a 1 MB hint. The
// scan and the manager show what they can, never write the files, and the
// hint's layout stays within its limits.
#include "fileio.h"
#include "hintmarkup.h"
#include "langmgr.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

namespace {

using testfiles::LangInfo;
using testfiles::Utf16Le;

QByteArray FolderDigest(const QString &folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        hash.addData(name.toUtf8());
        hash.addData(&file);
    }
    return hash.result();
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void hostileLanguageFolder();
    void megabyteHint();
};

void TestHostileFiles::hostileLanguageFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Larger than anything the program reads: refused without being read.
    testfiles::WriteFile(dir.filePath(QStringLiteral("a_huge.ini")), LangInfo("Huge"));
    testfiles::GrowFile(dir.filePath(QStringLiteral("a_huge.ini")), 100 * 1024 * 1024);
    testfiles::WriteFile(dir.filePath(QStringLiteral("b_nul.ini")),
                         LangInfo("Nul") + QByteArray("[MAIN]\r\nchBox.Caption=before") +
                             QByteArray(1, '\0') + "after\r\nchBox.Hint=never\r\n");
    QString surrogates = QStringLiteral("[Info]\r\nLangName_InEnglish=Surrogate\r\nLangName_Native=S") +
                         QChar(0xD800) + QStringLiteral("\r\n[MAIN]\r\nchBox.Caption=x") + QChar(0xDC01) +
                         QStringLiteral("y\r\n");
    testfiles::WriteFile(dir.filePath(QStringLiteral("c_surrogates.ini")), Utf16Le(surrogates) + "z");
    const QByteArray before = FolderDigest(dir.path());

    TLangMgr mgr;
    mgr.ScanLangFolder(dir.path(), QStringLiteral("ini"));
    QStringList names;
    mgr.GetLanguageNames(names, QStringLiteral(" - "));
    const QString fffd(QChar::ReplacementCharacter);
    QCOMPARE(names, (QStringList{QStringLiteral("Nul"), QStringLiteral("Surrogate - S") + fffd}));

    QCheckBox box;
    box.setObjectName(QStringLiteral("chBox"));
    box.setText(QStringLiteral("default"));
    TLangSection *main = mgr.AddSection(QStringLiteral("MAIN"));
    main->RegisterCheckBox(&box, true, true);

    // A NUL ends the text: what stands before it is used.
    mgr.SetActiveLanguage(0);
    main->ApplyTexts();
    QCOMPARE(box.text(), QStringLiteral("before"));
    QVERIFY(box.toolTip().isEmpty());

    // The language files are read as UTF-8 (the files the program ships),
    // so a UTF-16 file gives replacement characters, never a crash.
    mgr.SetActiveLanguage(1);
    main->ApplyTexts();
    for (const QChar c : box.text())
        QVERIFY(!c.isSurrogate());

    // The file too large to read raises a clear error and changes nothing.
    try {
        mgr.LoadLanguageFile(dir.filePath(QStringLiteral("a_huge.ini")));
        QFAIL("no error raised");
    } catch (const TFileError &error) {
        QVERIFY(error.Message().contains(QStringLiteral("too large")));
    }
    QCOMPARE(FolderDigest(dir.path()), before);
}

void TestHostileFiles::megabyteHint()
{
    QString hint;
    hint.reserve(1 << 20);
    while (hint.size() < (1 << 20))
        hint += QStringLiteral("<b>bold <c:mclRed>red</c></b> &amp; <fs:+2>big</fs>\r\n<ind:12>");
    TZupHintLayoutOptions options;
    options.style.font = TZupHintFont::fromFont(QApplication::font());
    options.style.colors = TZupHintColorSet::lightDefaults();
    options.style.palette = QApplication::palette();
    const TZupHintLayout layout = LayoutHint(hint, options, TZupFontMetricsMeasurer());
    QVERIFY(layout.windowSize.width() <= TZupHintMaxExtent);
    QVERIFY(layout.windowSize.height() <= TZupHintMaxExtent);
    QVERIFY(layout.lineCount > 1000);
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
