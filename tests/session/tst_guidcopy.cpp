// One new GUID as text for a copy from outside the window: the form named
// by index, key or a user form's name, or the chosen one, with the
// parameters' case, prefix, suffix and kind; an unknown form refused.

#include <QRegularExpression>
#include <QTest>

#include "guidcopy.h"

// Each slot builds its own TGuidCopier, so nothing a copier keeps between calls carries from one
// test function to the next.
class TestGuidCopy : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void unknownFormIsRefused();
    void timeOrderedCopiesRise();
};

namespace {

// The starting point of every case: GuidFormat set to 3, which the chosen-built-in row expects to
// render as bare upper-case hex groups, and one user form keyed "C#" whose template puts the GUID
// inside new Guid("...").
TGuidCopySource Source()
{
    TGuidCopySource source;
    source.Parameters.GuidFormat = 3;
    source.OutputForms = {{QStringLiteral("C#"), QStringLiteral("new Guid(\"{guid}\")")}};
    return source;
}

} // namespace

void TestGuidCopy::forms_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<QString>("pattern");
    // Five hex groups of 8, 4, 4, 4 and 12 digits; the lower pattern is the same with lower-case
    // digits, so only the lowerCase row accepts them.
    const QString hex = QStringLiteral("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}");
    const QString lower = QStringLiteral("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}");
    // An empty form and an empty chosen form fall back to Parameters.GuidFormat, here 3, giving
    // the 36 characters with no braces.
    QTest::newRow("chosen built-in") << QString() << QString() << false << QStringLiteral("^") + hex + u'$';
    QTest::newRow("key, lower case") << QString() << QStringLiteral("REG") << true
                                     << QStringLiteral("^\\{") + lower + QStringLiteral("\\}$");
    QTest::newRow("index") << QString() << QStringLiteral("0") << false
                           << QStringLiteral("^\\{") + hex + QStringLiteral("\\}$");
    // "c#" still finds the user form keyed "C#", so names of user forms are matched without regard
    // to case.
    QTest::newRow("own form, any case") << QString() << QStringLiteral("c#") << false
                                        << QStringLiteral("^new Guid\\(\"") + hex + QStringLiteral("\"\\)$");
    // With no form named in the call, ChosenOutputForm picks the user form in place of the
    // built-in format.
    QTest::newRow("chosen own form") << QStringLiteral("C#") << QString() << false
                                     << QStringLiteral("^new Guid\\(\"") + hex + QStringLiteral("\"\\)$");
}

void TestGuidCopy::forms()
{
    QFETCH(QString, chosen);
    QFETCH(QString, form);
    QFETCH(bool, lowerCase);
    QFETCH(QString, pattern);
    TGuidCopySource source = Source();
    source.ChosenOutputForm = chosen;
    source.Parameters.LowerCase = lowerCase;
    TGuidCopier copier;
    QString text;
    // The third argument is an out text: on success it holds the GUID text, on failure the reason,
    // which QVERIFY2 prints.
    QVERIFY2(copier.NewGuidText(source, form, text), qPrintable(text));
    QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(text));
    QString second;
    QVERIFY(copier.NewGuidText(source, form, second));
    // A second call with the same source must give a different text, so each call makes a new GUID
    // rather than reusing one.
    QVERIFY(second != text);
}

void TestGuidCopy::unknownFormIsRefused()
{
    TGuidCopier copier;
    QString reason;
    // Index 19 names no form; on refusal the out text carries a reason that starts by quoting the
    // name it was given.
    QVERIFY(!copier.NewGuidText(Source(), QStringLiteral("19"), reason));
    QVERIFY2(reason.startsWith(QStringLiteral("unknown form '19'")), qPrintable(reason));
    QVERIFY(!copier.NewGuidText(Source(), QStringLiteral("nosuch"), reason));
}

void TestGuidCopy::timeOrderedCopiesRise()
{
    TGuidCopySource source = Source();
    source.Parameters.GuidKind = TGuidKind::TimeOrdered;
    source.Parameters.Prefix = true;
    source.Parameters.PrefixStr = QStringLiteral("id=");
    TGuidCopier copier;
    QString previous;
    // Each text is "id=" followed by 32 hex digits, so index 15 skips the three prefix characters
    // and the first 12 digits.
    for (int i = 0; i < 100; ++i) {
        QString text;
        QVERIFY(copier.NewGuidText(source, QStringLiteral("HEX"), text));
        QVERIFY2(text.startsWith(QStringLiteral("id=")), qPrintable(text));
        QCOMPARE(text.at(3 + 12), u'7'); // the version digit of 32 hex digits
        // previous starts empty, so the first text always passes; after that each of the 100
        // copies must sort strictly above the one before, with no repeat.
        QVERIFY(text > previous);
        previous = text;
    }
}

// GUILESS: the test needs a QCoreApplication only, no widgets.
QTEST_GUILESS_MAIN(TestGuidCopy)
#include "tst_guidcopy.moc"
