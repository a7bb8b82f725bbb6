// The shared text rules: what counts as a blank, and how names compare.
#include "asciitext.h"
#include "errors.h"

#include <QTest>

// Each _data slot below feeds its rows to the slot of the same name without the suffix.
class TestAsciiText : public QObject
{
    Q_OBJECT

private slots:
    void trim_data();
    void trim();
    void trimSharesUntouchedText();
    void sameAsciiName_data();
    void sameAsciiName();
    void toAsciiUpper();
    void errorKeepsItsMessage();
};

// The columns give the text trimmed at both ends, at the left only and at the right only. Blanks
// and control characters go (tab, CR, LF, \x01 and \x1f appear in the rows), so empty or all-blank
// text ends up empty.
void TestAsciiText::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("both");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addRow("empty") << QString() << QString() << QString() << QString();
    QTest::addRow("blanks only") << QStringLiteral(" \t\r\n ") << QString() << QString() << QString();
    // The left-only column keeps the trailing \x1f, and the right-only column keeps the leading
    // \x01.
    QTest::addRow("controls go") << QStringLiteral("\x01 a b\x1f") << QStringLiteral("a b")
                                 << QStringLiteral("a b\x1f") << QStringLiteral("\x01 a b");
    // Unlike QString::trimmed(): a no-break space and DEL are text.
    QTest::addRow("no-break space stays")
        << QStringLiteral("\u00A0x\u00A0") << QStringLiteral("\u00A0x\u00A0")
        << QStringLiteral("\u00A0x\u00A0") << QStringLiteral("\u00A0x\u00A0");
    // DEL is kept while the spaces around it go: " \x7f " trims to "\x7f".
    QTest::addRow("DEL stays") << QStringLiteral(" \x7f ") << QStringLiteral("\x7f")
                               << QStringLiteral("\x7f ") << QStringLiteral(" \x7f");
}

// The copy, the three views and both in-place forms run on the same rows, so all six must agree.
void TestAsciiText::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, both);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QCOMPARE(TrimControl(text), both);
    QCOMPARE(TrimControlView(text).toString(), both);
    QCOMPARE(TrimControlLeftView(text).toString(), left);
    QCOMPARE(TrimControlRightView(text).toString(), right);
    QString inPlace = text;
    TrimControlInPlace(inPlace);
    QCOMPARE(inPlace, both);
    QString rightInPlace = text;
    TrimControlRightInPlace(rightInPlace);
    QCOMPARE(rightInPlace, right);
}

void TestAsciiText::trimSharesUntouchedText()
{
    const QString text = QStringLiteral("GUID");
    // There is nothing to trim here, so TrimControl gives back a string sharing the input's
    // buffer: the data pointers are equal, so no copy was made.
    QCOMPARE(TrimControl(text).constData(), text.constData());
}

// Only A-Z and a-z fold onto each other; every other character must match exactly.
void TestAsciiText::sameAsciiName_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::addRow("equal") << QStringLiteral("Caption") << QStringLiteral("Caption") << true;
    QTest::addRow("case") << QStringLiteral("LabelCaption") << QStringLiteral("labelcaption") << true;
    QTest::addRow("length") << QStringLiteral("Hint") << QStringLiteral("Hints") << false;
    QTest::addRow("empty") << QString() << QString() << true;
    // Only a-z fold: no locale rules, no length changes.
    QTest::addRow("umlaut") << QStringLiteral("\u00E4") << QStringLiteral("\u00C4") << false;
    QTest::addRow("dotless i") << QStringLiteral("I") << QStringLiteral("\u0131") << false;
    // '@' and '[' lie just outside A-Z, and '`' and '{' just outside a-z. Each pair is 0x20 apart,
    // like an upper-case letter and its lower-case one, yet they must not match.
    QTest::addRow("neighbours of the letters") << QStringLiteral("@[") << QStringLiteral("`{") << false;
}

void TestAsciiText::sameAsciiName()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(SameAsciiName(a, b), same);
    // The comparison is checked both ways round, since it must be symmetric.
    QCOMPARE(SameAsciiName(b, a), same);
    const QByteArray latin1 = a.toLatin1();
    // The QLatin1String overload is tried only when a survives conversion to Latin-1; the dotless
    // i row has no Latin-1 form, so it skips this check.
    if (QString::fromLatin1(latin1) == a)
        QCOMPARE(SameAsciiName(QLatin1String(latin1), b), same);
}

void TestAsciiText::toAsciiUpper()
{
    // Only ASCII letters change: z becomes Z, while ä, the digits and the blank stay as they are.
    QCOMPARE(ToAsciiUpper(u"hex128 \u00e4z"), QStringLiteral("HEX128 \u00e4Z"));
    QCOMPARE(AsciiLower(u'Q'), u'q');
    // '[' follows 'Z' and is left alone.
    QCOMPARE(AsciiLower(u'['), u'[');
}

void TestAsciiText::errorKeepsItsMessage()
{
    try {
        throw EQuorvaleError(QStringLiteral("Cannot open \u00ABx\u00BB"));
    } catch (const std::exception &error) {
        // what() gives the message as UTF-8 bytes, so decoding those bytes returns the guillemets
        // unchanged.
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Cannot open \u00ABx\u00BB"));
        // The error is caught as std::exception. The cast to an EQuorvaleError reference would
        // throw std::bad_cast if the thrown object were not one, and Message() returns the QString
        // as it was given.
        QCOMPARE(dynamic_cast<const EQuorvaleError &>(error).Message(),
                 QStringLiteral("Cannot open \u00ABx\u00BB"));
    }
}

QTEST_GUILESS_MAIN(TestAsciiText)
#include "tst_asciitext.moc"
