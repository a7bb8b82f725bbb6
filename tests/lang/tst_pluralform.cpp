// The plural form a count takes in each language we ship, and the key of
// each form.

#include "pluralform.h"

#include <QTest>

#include <limits>

// QTest::addColumn and QFETCH can only carry a type registered as a metatype, so TPluralForm needs
// this before the data functions can use it as a column.
Q_DECLARE_METATYPE(TPluralForm)

class TestPluralForm : public QObject
{
    Q_OBJECT

private slots:
    void formOf_data();
    void formOf();
    void key_data();
    void key();
};

void TestPluralForm::formOf_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<TPluralForm>("form");
    // Short aliases keep each data row on one line.
    constexpr auto One = TPluralForm::One;
    constexpr auto Few = TPluralForm::Few;
    constexpr auto Many = TPluralForm::Many;
    constexpr auto Other = TPluralForm::Other;

    // One against the rest.
    for (const QLocale::Language language : {QLocale::English, QLocale::German, QLocale::Dutch,
                                             QLocale::Italian, QLocale::Spanish, QLocale::C}) {
        // Rows are named by the language's code, for example "en 21". The code is turned into
        // Latin-1 bytes because addRow takes a printf-style format.
        const QByteArray name = QLocale::languageToCode(language).toLatin1();
        QTest::addRow("%s 0", name.constData()) << language << qint64(0) << Other;
        QTest::addRow("%s 1", name.constData()) << language << qint64(1) << One;
        QTest::addRow("%s 2", name.constData()) << language << qint64(2) << Other;
        // 21 and 101 end in 1 but are not 1, and they still give Other. So in these languages only
        // the count 1 itself picks One.
        QTest::addRow("%s 21", name.constData()) << language << qint64(21) << Other;
        QTest::addRow("%s 101", name.constData()) << language << qint64(101) << Other;
    }
    // 0 and 1 alike.
    for (const QLocale::Language language : {QLocale::French, QLocale::Portuguese}) {
        const QByteArray name = QLocale::languageToCode(language).toLatin1();
        // Here 0 takes One as well. The row for 250000 checks that a large count still falls to
        // Other.
        QTest::addRow("%s 0", name.constData()) << language << qint64(0) << One;
        QTest::addRow("%s 1", name.constData()) << language << qint64(1) << One;
        QTest::addRow("%s 2", name.constData()) << language << qint64(2) << Other;
        QTest::addRow("%s 250000", name.constData()) << language << qint64(250000) << Other;
    }
    // Polish: 1, the counts ending in 2 to 4 outside the teens, the rest.
    const std::pair<qint64, TPluralForm> polish[] = {
        {0, Many},    {1, One},       {2, Few},      {3, Few},       {4, Few},    {5, Many},  {11, Many},
        {12, Many},   {13, Many},     {14, Many},    {21, Many},     {22, Few},   {24, Few},  {25, Many},
        {101, Many},  {102, Few},     {111, Many},   {112, Many},    {114, Many}, {122, Few}, {1001, Many},
        {1012, Many}, {250000, Many}, {250002, Few}, {250012, Many},
    };
    // The count is cast to long long so that it matches %lld on every platform.
    for (const auto &[count, form] : polish)
        QTest::addRow("pl %lld", static_cast<long long>(count)) << QLocale::Polish << count << form;
    // A negative count as its size; the smallest one too.
    QTest::addRow("en -1") << QLocale::English << qint64(-1) << One;
    QTest::addRow("pl -3") << QLocale::Polish << qint64(-3) << Few;
    // The smallest qint64 has no positive counterpart, so taking its size cannot be done by simple
    // negation. Its digits end in 08, which gives Many.
    QTest::addRow("pl smallest") << QLocale::Polish << std::numeric_limits<qint64>::min() << Many;
}

void TestPluralForm::formOf()
{
    QFETCH(QLocale::Language, language);
    QFETCH(qint64, count);
    QFETCH(TPluralForm, form);
    // The form depends only on the language and the count; no other locale setting is passed in.
    QCOMPARE(PluralFormOf(language, count), form);
}

void TestPluralForm::key_data()
{
    QTest::addColumn<TPluralForm>("form");
    QTest::addColumn<QString>("key");
    QTest::addRow("one") << TPluralForm::One << QStringLiteral("Paste_Lines_One");
    QTest::addRow("few") << TPluralForm::Few << QStringLiteral("Paste_Lines_Few");
    QTest::addRow("many") << TPluralForm::Many << QStringLiteral("Paste_Lines_Many");
    QTest::addRow("other") << TPluralForm::Other << QStringLiteral("Paste_Lines_Other");
}

void TestPluralForm::key()
{
    QFETCH(TPluralForm, form);
    QFETCH(QString, key);
    // PluralKey joins the base key and the form's name with an underscore: "Paste_Lines" with One
    // gives "Paste_Lines_One".
    QCOMPARE(PluralKey(u"Paste_Lines", form), key);
}

QTEST_GUILESS_MAIN(TestPluralForm)
#include "tst_pluralform.moc"
