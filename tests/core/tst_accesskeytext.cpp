// Access-key marks in captions, read and written as Qt reads them.
#include "accesskeys.h"

#include <QKeySequence>
#include <QTest>

// Qt Test runs each private slot as a test. A slot ending in _data fills a table of rows, and the
// slot of the same name without that suffix runs once per row, reading the row with QFETCH.
class TestAccessKeyText : public QObject
{
    Q_OBJECT

private slots:
    void readCaption_data();
    void readCaption();
    void freeKeys();
    void controlNames_data();
    void controlNames();
};

// Each row gives a caption, the key expected from it as one upper-case character (empty when there
// is none), and the caption with its mark taken out.
void TestAccessKeyText::readCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("plain");
    QTest::addRow("none") << "Exit"
                          << ""
                          << "Exit";
    QTest::addRow("first letter") << "&File"
                                  << "F"
                                  << "File";
    QTest::addRow("inside, lower case") << "E&xit"
                                        << "X"
                                        << "Exit";
    QTest::addRow("accented") << "É&dition"
                              << "D"
                              << "Édition";
    QTest::addRow("accented key") << "&élan"
                                  << "É"
                                  << "élan";
    // "&&" stands for one literal ampersand and marks nothing, so the key comes from "&t", giving
    // T, and the plain text reads "R&D tools".
    QTest::addRow("double mark is a sign") << "R&&D &tools"
                                           << "T"
                                           << "R&D tools";
    // Only the first mark gives a key, yet every single mark is taken out of the plain text.
    QTest::addRow("only the first key") << "&one &two"
                                        << "O"
                                        << "one two";
    // A mark as the last character has nothing to mark: there is no key, and the text keeps the
    // mark.
    QTest::addRow("mark at the end") << "end&"
                                     << ""
                                     << "end&";
}

void TestAccessKeyText::readCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(QString, plain);
    const QChar found = AccessKeyOf(caption);
    // AccessKeyOf gives a null QChar when there is no key; it becomes an empty QString so that it
    // compares equal to the row's "".
    QCOMPARE(found.isNull() ? QString() : QString(found), key);
    QCOMPARE(WithoutAccessKey(caption), plain);
    // The key Qt's widgets and menus take from the same caption.
    QCOMPARE(QKeySequence::mnemonic(caption).isEmpty(), key.isEmpty());
}

// The name is the caption without its marks, without one trailing colon (ASCII or full-width) and
// without the blank before that colon; a colon anywhere else stays.
void TestAccessKeyText::controlNames_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addRow("colon") << "&Count:"
                           << "Count";
    QTest::addRow("French spacing") << "&Nom :"
                                    << "Nom";
    QTest::addRow("no colon") << "Pre&fix"
                              << "Prefix";
    QTest::addRow("colon inside kept") << "Time: &now:"
                                       << "Time: now";
    QTest::addRow("full-width colon") << "\u540D\u524D\uFF1A"
                                      << "\u540D\u524D";
    QTest::addRow("literal ampersand") << "R&&D:"
                                       << "R&D";
    QTest::addRow("only a colon") << ":"
                                  << "";
}

// Every window names its controls without the colon their captions end with.
void TestAccessKeyText::controlNames()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(ControlName(caption), name);
}

void TestAccessKeyText::freeKeys()
{
    // taken holds the upper-case keys already used, and each call adds the one it picks.
    QString taken = QStringLiteral("E");
    // Each caption takes its first letter or digit not taken before.
    QCOMPARE(WithFreeAccessKey(u"English", taken), QStringLiteral("E&nglish"));
    QCOMPARE(WithFreeAccessKey(u"Dutch - Nederlands", taken), QStringLiteral("&Dutch - Nederlands"));
    QCOMPARE(WithFreeAccessKey(u"dänisch", taken), QStringLiteral("d&änisch"));
    // The input is plain text, so its "&" is written as "&&", and R, the first free letter, gets
    // the mark.
    QCOMPARE(WithFreeAccessKey(u"R&D 2", taken), QStringLiteral("&R&&D 2"));
    // d and r are taken and "&" is no letter, so it is doubled and the key goes to 2; after this
    // call taken reads "ENDÄR2".
    QCOMPARE(WithFreeAccessKey(u"dr & 2", taken), QStringLiteral("dr && &2"));
    QCOMPARE(taken, QStringLiteral("ENDÄR2"));
    // Nothing left: no key, the text kept.
    QCOMPARE(WithFreeAccessKey(u"Ende", taken), QStringLiteral("Ende"));
    // An empty caption gives an empty result and takes no key.
    QCOMPARE(WithFreeAccessKey(u"", taken), QString());
    QCOMPARE(taken, QStringLiteral("ENDÄR2"));
}

// Builds main() on QCoreApplication with no GUI; the .moc include supplies the meta-object code
// for the Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAccessKeyText)
#include "tst_accesskeytext.moc"
