// Every language file we ship: readable, named, and holding exactly the
// catalogue's keys with its mark-up and markers kept. A file added to the
// folder is checked too.

#include "langinilist.h"
#include "langtext.h"
#include "pluralform.h"
#include "textcatalogue.h"
#include "zuinifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

#include "treepath.h"

namespace {

const QString ShippedDir = TreePath(QUORVALE_LANG_SOURCE_DIR);

// Key to text of the MAIN section, in file order; duplicates and lines that
// are neither comments nor keys are reported.
struct TMainSection
{
    QList<std::pair<QString, QString>> Texts;
    QStringList Problems;
};

TMainSection ReadMain(const QString &path)
{
    TMainSection main;
    TZuIniFile file(path, QStringConverter::Utf8);
    file.SetUpdateOnFree(false);
    const TZuIniSection *section = file.GetSection(QLatin1String(CatalogueSectionName), false);
    if (!section) {
        main.Problems.append(QStringLiteral("no [MAIN] section"));
        return main;
    }
    QSet<QString> seen;
    for (int i = 0; i < section->Items().Count(); ++i) {
        const TZuIniItem *item = section->Items().Items(i);
        if (item->ItemType() == iitComment)
            continue;
        if (item->ItemType() != iitKeyValue) {
            main.Problems.append(QStringLiteral("stray line: ") + item->Value());
            continue;
        }
        if (seen.contains(item->Key()))
            main.Problems.append(QStringLiteral("key twice: ") + item->Key());
        seen.insert(item->Key());
        main.Texts.append({item->Key(), item->Value()});
    }
    return main;
}

QStringList Tags(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    QStringList tags;
    for (const QRegularExpressionMatch &match : tag.globalMatch(text))
        tags.append(match.captured());
    return tags;
}

QStringList Markers(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%[xs]"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList markers;
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        markers.append(match.captured());
    return markers;
}

// "%1" to "%9", in any order a language needs.
QStringList Placeholders(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

QString EnglishText(const QString &key)
{
    for (const auto &[catalogueKey, text] : CatalogueTexts()) {
        if (catalogueKey == key)
            return text;
    }
    return {};
}

} // namespace

class TestShippedLangFiles : public QObject
{
    Q_OBJECT

private slots:
    void catalogue();
    void weShipTheLanguagesWePromise();
    void englishIsTheCatalogue();
    void programTextsAreInTheCatalogue_data();
    void programTextsAreInTheCatalogue();
    void eachFile_data();
    void eachFile();
};

void TestShippedLangFiles::catalogue()
{
    // 138 rows; 32 of them register a caption and a hint.
    QCOMPARE(TextCatalogue().size(), std::size_t(138));
    const QStringList keys = CatalogueKeys();
    QCOMPARE(keys.size(), 170);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    QCOMPARE(keys.first(), QStringLiteral("OK"));
    QCOMPARE(keys.last(), QStringLiteral("Shortcut_CopyNew"));
}

void TestShippedLangFiles::weShipTheLanguagesWePromise()
{
    for (const char *name :
         {"English.ini", "German.ini", "French.ini", "Spanish.ini", "Polish.ini", "Portuguese_BR.ini"})
        QVERIFY2(QFileInfo(ShippedDir + u'/' + QLatin1String(name)).isFile(), name);
}

void TestShippedLangFiles::englishIsTheCatalogue()
{
    // The template a translator copies holds the built-in texts, in the
    // catalogue's order.
    const TMainSection main = ReadMain(ShippedDir + QStringLiteral("/English.ini"));
    QVERIFY2(main.Problems.isEmpty(), qPrintable(main.Problems.join(u'\n')));
    const auto catalogue = CatalogueTexts();
    QCOMPARE(main.Texts.size(), qsizetype(catalogue.size()));
    for (qsizetype i = 0; i < main.Texts.size(); ++i) {
        QCOMPARE(main.Texts.at(i).first, catalogue[std::size_t(i)].first);
        QCOMPARE(main.Texts.at(i).second, catalogue[std::size_t(i)].second);
    }
}

// The texts the window fetches by key beyond those it binds to its controls;
// each is in the catalogue, so every language file must hold it.
void TestShippedLangFiles::programTextsAreInTheCatalogue_data()
{
    QTest::addColumn<QString>("key");
    for (const char *key : {"StayOnTop_Unavailable", "GuidList_Name", "GuidList_Footer",
                            "GuidList_FooterGuid", "Toolbar_Name", "Toolbar_More", "Status_Saving"})
        QTest::newRow(key) << QString::fromLatin1(key);
    // A counted text has a row for every plural form.
    for (const char *counted : {"Paste_GuidsAdded", "Paste_LinesSkipped", "Paste_Lines"}) {
        for (const TPluralForm form : PluralForms) {
            const QString key = PluralKey(QString::fromLatin1(counted), form);
            QTest::newRow(qPrintable(key)) << key;
        }
    }
}

void TestShippedLangFiles::programTextsAreInTheCatalogue()
{
    QFETCH(QString, key);
    QVERIFY(CatalogueKeys().contains(key));
    QVERIFY(!CatalogueText(key).isEmpty());
}

void TestShippedLangFiles::eachFile_data()
{
    QTest::addColumn<QString>("path");
    const QStringList files = QDir(ShippedDir).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files)
        QTest::newRow(qPrintable(name)) << QDir(ShippedDir).filePath(name);
}

void TestShippedLangFiles::eachFile()
{
    QFETCH(QString, path);

    // The Info names are read correctly only after a UTF-8 byte-order mark.
    const QByteArray bytes = testfiles::ReadFile(path);
    QVERIFY(bytes.startsWith(testfiles::Utf8Bom));
    QVERIFY2(!QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter), "not valid UTF-8");

    // Listed, with both names.
    TLangIniList list;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::copy(path, dir.filePath(QFileInfo(path).fileName())));
    list.Scan(dir.path(), QStringLiteral("ini"));
    QCOMPARE(list.Count(), 1);
    QVERIFY(!list.Items(0)->LangNameEnglish.isEmpty());
    QVERIFY(!list.Items(0)->LangNameNative.isEmpty());

    // Exactly the catalogue's keys, each once.
    const TMainSection main = ReadMain(path);
    QVERIFY2(main.Problems.isEmpty(), qPrintable(main.Problems.join(u'\n')));
    QStringList keys;
    for (const auto &[key, text] : main.Texts)
        keys.append(key);
    QStringList expected = CatalogueKeys();
    QStringList missing, extra;
    for (const QString &key : expected) {
        if (!keys.contains(key))
            missing.append(key);
    }
    for (const QString &key : keys) {
        if (!expected.contains(key))
            extra.append(key);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(u' ')));
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("not in the catalogue: ") + extra.join(u' ')));

    // Every text translated where English has one, with its tags and
    // markers, and no blank at either end that a reader would not see.
    for (const auto &[key, text] : main.Texts) {
        const QString english = EnglishText(key);
        const QByteArray where = key.toUtf8();
        QVERIFY2(english.isEmpty() == text.isEmpty(), where.constData());
        QVERIFY2(text.trimmed() == text, where.constData());
        QVERIFY2(Tags(text) == Tags(english), where.constData());
        QVERIFY2(Markers(text) == Markers(english), where.constData());
        QVERIFY2(Placeholders(text) == Placeholders(english), where.constData());
        QVERIFY2(text.count(QLatin1String("\\n")) == english.count(QLatin1String("\\n")), where.constData());
    }
}

QTEST_GUILESS_MAIN(TestShippedLangFiles)
#include "tst_shippedlangfiles.moc"
