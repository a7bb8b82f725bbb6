// The first-start language choice.

#include "langchoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

class TestLangChoice : public QObject
{
    Q_OBJECT

private slots:
    void primaryLanguageOfLocale_data();
    void primaryLanguageOfLocale();
    void primaryLanguageOfLocaleId_data();
    void primaryLanguageOfLocaleId();
    void fileNameForPrimaryLanguage_data();
    void fileNameForPrimaryLanguage();
    void initLang_data();
    void initLang();
    void localeOfLangFile_data();
    void localeOfLangFile();
};

// The number depends only on the language, so regional variants such as de_DE and de_CH, or pt_BR
// and pt_PT, share one.
void TestLangChoice::primaryLanguageOfLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("primary");
    QTest::addRow("Polish") << "pl_PL" << 21;
    QTest::addRow("German") << "de_DE" << 7;
    QTest::addRow("Swiss German") << "de_CH" << 7;
    QTest::addRow("Brazilian Portuguese") << "pt_BR" << 22;
    QTest::addRow("European Portuguese") << "pt_PT" << 22;
    QTest::addRow("Catalan") << "ca_ES" << 3;
    QTest::addRow("English") << "en_GB" << 9;
    // The C locale gets the same 9 as the English row.
    QTest::addRow("C locale") << "C" << 9;
    // Serbian and Bosnian take Croatian's number.
    QTest::addRow("Serbian shares Croatian") << "sr_RS" << 26;
    QTest::addRow("Bosnian shares Croatian") << "bs_BA" << 26;
    QTest::addRow("traditional Chinese") << "zh_TW" << 4;
    // Both Norwegian forms map to one number.
    QTest::addRow("Norwegian Bokmal") << "nb_NO" << 20;
    QTest::addRow("Norwegian Nynorsk") << "nn_NO" << 20;
    QTest::addRow("Vietnamese") << "vi_VN" << 42;
    QTest::addRow("Ukrainian") << "uk_UA" << 34;
    // A language that has no number maps to 0.
    QTest::addRow("no number (Esperanto)") << "eo" << 0;
}

void TestLangChoice::primaryLanguageOfLocale()
{
    QFETCH(QString, locale);
    QFETCH(int, primary);
    QCOMPARE(PrimaryLanguageOf(QLocale(locale)), primary);
}

void TestLangChoice::primaryLanguageOfLocaleId_data()
{
    QTest::addColumn<quint32>("localeId");
    QTest::addColumn<int>("primary");
    // The number comes from the low bits of the id: 0x0415 gives 0x15 = 21, and 0x0816 gives 0x16
    // = 22, the same as 0x0416, so both Portuguese ids agree.
    QTest::addRow("pl-PL") << quint32(0x0415) << 21;
    QTest::addRow("pt-BR") << quint32(0x0416) << 22;
    QTest::addRow("pt-PT") << quint32(0x0816) << 22;
    QTest::addRow("ca-ES") << quint32(0x0403) << 3;
    // High bits are dropped, so 0x10407 reads as 0x0407 and gives 7.
    QTest::addRow("sort order bits ignored") << quint32(0x10407) << 7;
    // An id with no language bits, whether zero or high bits only, falls back to 9, the same as
    // English.
    QTest::addRow("zero") << quint32(0) << 9;
    QTest::addRow("only high bits") << quint32(0x30000) << 9;
}

void TestLangChoice::primaryLanguageOfLocaleId()
{
    QFETCH(quint32, localeId);
    QFETCH(int, primary);
    QCOMPARE(PrimaryLanguageOfLocaleId(localeId), primary);
}

void TestLangChoice::fileNameForPrimaryLanguage_data()
{
    QTest::addColumn<int>("primary");
    QTest::addColumn<QString>("fileName");
    QTest::addRow("Arabic") << 1 << "Arabic.ini";
    // Chinese maps to the simplified file.
    QTest::addRow("Chinese") << 4 << "Chinese_Simplified.ini";
    QTest::addRow("German") << 7 << "German.ini";
    QTest::addRow("Polish") << 21 << "Polish.ini";
    QTest::addRow("Portuguese") << 22 << "Portuguese_BR.ini";
    QTest::addRow("Croatian") << 26 << "Croatian.ini";
    QTest::addRow("Vietnamese") << 42 << "Vietnamese.ini";
    QTest::addRow("English") << 9 << "English.ini";
    // Numbers without a file of their own, including 0 and any value above the table, give
    // English.ini.
    QTest::addRow("none") << 0 << "English.ini";
    QTest::addRow("Catalan") << 3 << "English.ini";
    QTest::addRow("Romansh") << 23 << "English.ini";
    QTest::addRow("Urdu") << 32 << "English.ini";
    QTest::addRow("Indonesian") << 33 << "English.ini";
    QTest::addRow("Tajik") << 40 << "English.ini";
    QTest::addRow("Persian") << 41 << "English.ini";
    QTest::addRow("above the table") << 43 << "English.ini";
}

void TestLangChoice::fileNameForPrimaryLanguage()
{
    QFETCH(int, primary);
    QFETCH(QString, fileName);
    QCOMPARE(LangFileNameForPrimaryLanguage(primary), fileName);
}

void TestLangChoice::initLang_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("settingsExist");
    QTest::addColumn<QString>("chosen");

    const QStringList all{"English.ini", "German.ini", "Polish.ini", "Portuguese_BR.ini"};
    QTest::addRow("Polish") << "pl_PL" << all << false << "Polish.ini";
    QTest::addRow("German") << "de_AT" << all << false << "German.ini";
    QTest::addRow("Brazilian Portuguese") << "pt_BR" << all << false << "Portuguese_BR.ini";
    // European Portuguese takes the Brazilian file, the only Portuguese file present.
    QTest::addRow("European Portuguese") << "pt_PT" << all << false << "Portuguese_BR.ini";
    // A language without its own file falls back to English.ini only when that file exists;
    // otherwise nothing is chosen.
    QTest::addRow("Catalan, English present") << "ca_ES" << all << false << "English.ini";
    QTest::addRow("Catalan, English absent") << "ca_ES" << QStringList{"German.ini"} << false << "";
    QTest::addRow("Polish absent: built-in texts, not English")
        << "pl_PL" << QStringList{"English.ini"} << false << "";
    // When a settings file exists, nothing is chosen, whatever the locale.
    QTest::addRow("settings file exists") << "pl_PL" << all << true << "";
    QTest::addRow("no language folder") << "pl_PL" << QStringList{} << false << "";
}

void TestLangChoice::initLang()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, files);
    QFETCH(bool, settingsExist);
    QFETCH(QString, chosen);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString langDir = dir.filePath(QStringLiteral("lang"));
    // The folder is created only when there are files, so the empty row tests a missing folder.
    if (!files.isEmpty())
        QVERIFY(QDir().mkpath(langDir));
    for (const QString &name : files)
        testfiles::WriteFile(langDir + QDir::separator() + name, testfiles::Utf8Bom + "[Info]\r\n");
    const QString settingsPath = dir.filePath(QStringLiteral("quorvale.ini"));
    if (settingsExist)
        testfiles::WriteFile(settingsPath, "[MAIN]\r\nLanguageIni=\r\n");

    const QString result = InitLang(settingsPath, langDir, PrimaryLanguageOf(QLocale(locale)));
    // An empty choice means a null result. Otherwise the expected path joins langDir, the native
    // separator and the file name.
    QCOMPARE(result, chosen.isEmpty() ? QString() : langDir + QDir::separator() + chosen);
}

void TestLangChoice::localeOfLangFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("locale");
    QTest::newRow("German") << QStringLiteral("German.ini") << QStringLiteral("de_DE");
    // Only the base name counts, and it is compared without regard to case.
    QTest::newRow("folder and case ignored")
        << QStringLiteral("/usr/share/quorvale/lang/french.INI") << QStringLiteral("fr_FR");
    QTest::newRow("Brazilian Portuguese") << QStringLiteral("Portuguese_BR.ini") << QStringLiteral("pt_BR");
    QTest::newRow("Polish") << QStringLiteral("Polish.ini") << QStringLiteral("pl_PL");
    QTest::newRow("English") << QStringLiteral("English.ini") << QStringLiteral("en_US");
    // A name with no known locale, or no name at all, gives the C locale.
    QTest::newRow("a translator's own file") << QStringLiteral("Klingon.ini") << QStringLiteral("C");
    QTest::newRow("no file") << QString() << QStringLiteral("C");
}

void TestLangChoice::localeOfLangFile()
{
    QFETCH(QString, file);
    QFETCH(QString, locale);
    QCOMPARE(LocaleOfLangFile(file).name(), locale);
}

QTEST_GUILESS_MAIN(TestLangChoice)
#include "tst_langchoice.moc"
