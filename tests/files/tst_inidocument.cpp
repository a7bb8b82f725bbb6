/*
 * Checks TIniDocument, which reads INI text from bytes or files, looks up sections and keys with
 * case ignored, and writes values back while keeping the file's other lines. Bytes are decoded
 * from a UTF-8 or UTF-16 mark when there is one; otherwise they are read as UTF-8 with a
 * single-byte Latin-1 fallback, or in the system code page. TUtf8OrLatin1Decoder does the same
 * decoding piece by piece. LoadSectionFromFile and LoadSectionsFromFile read only chosen sections
 * in 256 KiB pieces, may stop early or stream lines to a visitor, and must agree with a whole-file
 * read at every piece boundary. MergeIntoFile writes the program's sections into the file and
 * copies every other byte as it stood.
 */
#include "inidocument.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "testfiles.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

using testfiles::ReadFile;
using testfiles::WriteFile;

// ToBytes output in the tests below begins with this UTF-8 mark, so expected bytes are built on
// it.
const QByteArray &Bom = testfiles::Utf8Bom;

// Encodes text as UTF-16 with its byte-order mark: FF FE for little-endian, FE FF for big-endian.
// Each QChar is written as one 16-bit unit, so surrogate pairs and lone surrogates pass through
// unchanged. For example, 'A' (0x0041) gives 41 00 in little-endian and 00 41 in big-endian.
QByteArray Utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xFF);
        const char hi = char(c.unicode() >> 8);
        if (littleEndian) {
            bytes += lo;
            bytes += hi;
        } else {
            bytes += hi;
            bytes += lo;
        }
    }
    return bytes;
}

} // namespace

// Qt Test pairs each _data slot with its test by name, not by place in this list, so
// loneSurrogatesRoundTrip_data serves loneSurrogatesRoundTrip even though they are declared apart.
class TestIniDocument : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void utf8OrLatin1_data();
    void utf8OrLatin1();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void writeOrder();
    void writtenValueStaysOneLine();
    void brackets_data();
    void brackets();
    void bracketsSurviveFile();
    void systemCodePageWithoutBom();
    void loneSurrogatesRoundTrip_data();
    void sectionFromFile_data();
    void sectionFromFile();
    void sectionFromFileStopsEarly();
    void sectionsFromFile();
    void streamedSections();
    void mergeIntoFile_data();
    void mergeIntoFile();
    void mergeIntoFileKeepsRepeatedSectionsInPlace();
    void mergeKeepsACopyLineForLine();
    void mergeBeyondTheLimitIsRefused();
    void loneSurrogatesRoundTrip();
    void missingFileIsEmpty_data();
    void missingFileIsEmpty();
    void unreadableFileRaises();
    void failedSaveKeepsOldFile();
    void eraseAndDelete();
    void hugeInput();
    void garbageDoesNotCrash();
};

// Each row loads the bytes and looks up one key: exists says whether ValueExists finds it, and
// value is what ReadString returns. Blanks are trimmed from the key name, the value and the header
// name.
void TestIniDocument::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("value");

    QTest::addRow("trimmed") << QByteArray("[MAIN]\r\n  Key \t=  a value  \r\n") << "MAIN"
                             << "Key" << true << "a value";
    // Section and key names match with case ignored.
    QTest::addRow("case of names") << QByteArray("[main]\nkEY=1\n") << "MAIN"
                                   << "Key" << true << "1";
    // Case folding here goes beyond ASCII, so ŻÓŁW finds żółw, unlike SameAsciiName.
    QTest::addRow("unicode case") << QByteArray("[ŻÓŁW]\nKLUCZ=1\n") << "żółw"
                                  << "klucz" << true << "1";
    QTest::addRow("header trimmed") << QByteArray("  [  MAIN  ]  \nK=v\n") << "MAIN"
                                    << "K" << true << "v";
    QTest::addRow("comment ignored") << QByteArray("[MAIN]\n;Key=1\n") << "MAIN"
                                     << "Key" << false << "";
    // The line is trimmed before the ";" test, so it is still a comment and ";Key" is no key.
    QTest::addRow("comment after blanks") << QByteArray("[MAIN]\n  ;Key=1\n") << "MAIN"
                                          << ";Key" << false << "";
    // A key before the first header belongs to no section, so it is not found in MAIN.
    QTest::addRow("before first section") << QByteArray("Key=1\n[MAIN]\n") << "MAIN"
                                          << "Key" << false << "";
    // The line splits at its first "=", so the value keeps the second one.
    QTest::addRow("first equals sign") << QByteArray("[S]\nK = a=b\n") << "S"
                                       << "K" << true << "a=b";
    QTest::addRow("empty value") << QByteArray("[S]\nK=\n") << "S"
                                 << "K" << true << "";
    // A line with no "=" holds no value, even when its text equals the key.
    QTest::addRow("line without equals") << QByteArray("[S]\nK\n") << "S"
                                         << "K" << false << "";
    // Keys compare with case ignored, so k repeats K and the first one wins.
    QTest::addRow("first of two keys") << QByteArray("[S]\nK=1\nk=2\n") << "S"
                                       << "K" << true << "1";
    // [s] repeats [S] with case ignored, so its keys join the same section even though [T] lies
    // between.
    QTest::addRow("repeated section continues") << QByteArray("[S]\nA=1\n[T]\nX=0\n[s]\nB=2\n") << "S"
                                                << "B" << true << "2";
    // A lone CR ends a line, just as LF and CR LF do.
    QTest::addRow("lone CR breaks") << QByteArray("[S]\rA=1\rB=2") << "S"
                                    << "B" << true << "2";
    // A NUL is dropped; what follows it is read as usual.
    QTest::addRow("NUL skipped") << QByteArray("[S]\nA=1\n", 8) + QByteArray(1, '\0') + "B=2\n"
                                 << "S"
                                 << "B" << true << "2";
    // The NUL between x and y is dropped, so the value reads "xy".
    QTest::addRow("NUL inside a value") << QByteArray("[S]\nB=x") + QByteArray(1, '\0') + "y\n[T]\n"
                                        << "S"
                                        << "B" << true << "xy";
    QTest::addRow("utf-8 bom") << Bom + QByteArray("[S]\nK=żółw\n") << "S"
                               << "K" << true << "żółw";
    QTest::addRow("utf-8 no bom") << QByteArray("[S]\nK=żółw\n") << "S"
                                  << "K" << true << "żółw";
    QTest::addRow("utf-16 le") << Utf16("[S]\r\nK=żółw\r\n", true) << "S"
                               << "K" << true << "żółw";
    QTest::addRow("utf-16 be") << Utf16("[S]\r\nK=żółw\r\n", false) << "S"
                               << "K" << true << "żółw";
    // Not UTF-8 and no mark: Latin-1, as an editor saved it.
    QTest::addRow("invalid utf-8 read as latin-1")
        << QByteArray("[S]\nK=a\xFF\xC3z Z\xFCrich\n") << "S"
        << "K" << true << QStringLiteral(u"a\u00FF\u00C3z Z\u00FCrich");
    // One stray byte costs nothing but itself: the UTF-8 around it stays.
    QTest::addRow("utf-8 with a latin-1 line") << QByteArray("[S]\nK=[Pr\xC3\xA4"
                                                             "fix \xC2\xAB]\n[T]\nX=caf\xE9\n")
                                               << "S"
                                               << "K" << true << QStringLiteral(u"[Pr\u00E4fix \u00AB]");
    // These are the same bytes as the row before. Here the lone \xE9 in [T] reads as é, while the
    // UTF-8 in [S] still decodes.
    QTest::addRow("the latin-1 line of it") << QByteArray("[S]\nK=[Pr\xC3\xA4"
                                                          "fix \xC2\xAB]\n[T]\nX=caf\xE9\n")
                                            << "T"
                                            << "X" << true << QStringLiteral(u"caf\u00E9");
    // With a UTF-8 mark there is no Latin-1 fallback: each bad byte becomes U+FFFD.
    QTest::addRow("invalid utf-8 after a mark") << Bom + QByteArray("[S]\nK=a\xFF\xC3z\n") << "S"
                                                << "K" << true << QStringLiteral(u"a\uFFFD\uFFFDz");
    // A line holding just "[" is no header, so K still belongs to S.
    QTest::addRow("one-char bracket line") << QByteArray("[S]\n[\nK=1\n") << "S"
                                           << "K" << true << "1";
    // "[]" opens a section whose name is empty.
    QTest::addRow("empty header") << QByteArray("[]\nK=1\n") << ""
                                  << "K" << true << "1";
}

void TestIniDocument::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, exists);
    QFETCH(QString, value);

    TIniDocument ini;
    ini.LoadFromBytes(bytes);
    QCOMPARE(ini.ValueExists(section, key), exists);
    // The default comes back only when the key is missing, so "<default>" tells the two cases
    // apart.
    QCOMPARE(ini.ReadString(section, key, QStringLiteral("<default>")), exists ? value : "<default>");
}

// usedLatin1 says whether any byte had to be read as Latin-1; valid UTF-8 sequences of any length
// must not set it.
void TestIniDocument::utf8OrLatin1_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("usedLatin1");
    QTest::addRow("empty") << QByteArray() << QString() << false;
    QTest::addRow("ascii") << QByteArray("a=b\r\n") << QStringLiteral("a=b\r\n") << false;
    QTest::addRow("two, three and four bytes") << QByteArray("\xC5\xBC\xE2\x82\xAC\xF0\x9F\x98\x80")
                                               << QStringLiteral(u"\u017C\u20AC\U0001F600") << false;
    // The lowest two-byte character, the highest three-byte one and the highest code point,
    // U+10FFFF, are all valid.
    QTest::addRow("limits") << QByteArray("\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF")
                            << QStringLiteral(u"\u0080\uFFFF\U0010FFFF") << false;
    QTest::addRow("latin-1 only") << QByteArray("Z\xFCrich \xE9t\xE9")
                                  << QStringLiteral(u"Z\u00FCrich \u00E9t\u00E9") << true;
    QTest::addRow("mixed") << QByteArray("\xC3\xA4\xE9\xC2\xAB") << QStringLiteral(u"\u00E4\u00E9\u00AB")
                           << true;
    // Bytes that only look like the start of a sequence are single bytes.
    QTest::addRow("lead without follower") << QByteArray("\xC3z") << QStringLiteral(u"\u00C3z") << true;
    // An incomplete sequence at the end of the input also falls back byte by byte.
    QTest::addRow("cut short at the end")
        << QByteArray("a\xE2\x82") << QStringLiteral(u"a\u00E2\u0082") << true;
    // Sequences longer than needed are refused, and each of their bytes is read alone.
    QTest::addRow("overlong") << QByteArray("\xC0\xAF\xE0\x80\xAF")
                              << QStringLiteral(u"\u00C0\u00AF\u00E0\u0080\u00AF") << true;
    // A surrogate written in UTF-8 is refused.
    QTest::addRow("encoded surrogate")
        << QByteArray("\xED\xA0\x80") << QStringLiteral(u"\u00ED\u00A0\u0080") << true;
    QTest::addRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80")
                                    << QStringLiteral(u"\u00F4\u0090\u0080\u0080") << true;
    // \xE2 needs a follower from 0x80 to 0xBF and '(' is not one, so \xE2 reads alone and '(' as
    // itself, while \xC3\xA4 still decodes to ä.
    QTest::addRow("bad second byte, good rest")
        << QByteArray("\xE2\x28\xC3\xA4") << QStringLiteral(u"\u00E2(\u00E4") << true;
}

// Every split of the bytes into two pieces gives the text of the whole.
void TestIniDocument::utf8OrLatin1()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(bool, usedLatin1);
    // The flag starts at the opposite of the expected value, so the test fails unless
    // DecodeUtf8OrLatin1 writes it.
    bool latin1 = !usedLatin1;
    QCOMPARE(DecodeUtf8OrLatin1(bytes, &latin1), expected);
    QCOMPARE(latin1, usedLatin1);
    // Splits run from 0 to the full size, so an empty first piece and an empty last piece are
    // tried too. A sequence cut by the split must be held by the decoder until the next Decode or
    // until Finish.
    for (qsizetype split = 0; split <= bytes.size(); ++split) {
        TUtf8OrLatin1Decoder decoder;
        QString text = decoder.Decode(QByteArrayView(bytes).first(split));
        text += decoder.Decode(QByteArrayView(bytes).sliced(split));
        // Finish gives out whatever is still held; for the "cut short at the end" row that is
        // \xE2\x82, as two Latin-1 characters.
        text += decoder.Finish();
        QCOMPARE(text, expected);
        QCOMPARE(decoder.UsedLatin1(), usedLatin1);
    }
    // When there is no fallback, the result must equal Qt's own UTF-8 decoding.
    if (!usedLatin1)
        QCOMPARE(expected, QString::fromUtf8(bytes));
}

// A value that is not a whole integer within int range gives the default, -99.
void TestIniDocument::readInteger_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");

    QTest::addRow("decimal") << "42" << 42;
    QTest::addRow("negative") << "-7" << -7;
    QTest::addRow("plus sign") << "+7" << 7;
    QTest::addRow("leading zero") << "01" << 1;
    // Hex is written with 0x, 0X or $, and its digits may be in either case.
    QTest::addRow("0x") << "0x1F" << 31;
    QTest::addRow("0X") << "0X1f" << 31;
    QTest::addRow("dollar") << "$ff" << 255;
    QTest::addRow("only 0x") << "0x" << -99;
    QTest::addRow("only dollar") << "$" << -99;
    QTest::addRow("word") << "true" << -99;
    // The whole value must be a number, so "12a" is refused rather than read as 12.
    QTest::addRow("trailing junk") << "12a" << -99;
    QTest::addRow("bad hex digit") << "0x1G" << -99;
    QTest::addRow("empty") << "" << -99;
    QTest::addRow("largest") << "2147483647" << 2147483647;
    // The value is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int.
    QTest::addRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::addRow("too large") << "2147483648" << -99;
    // $FFFFFFFF would be -1 as 32 bits, but it lies beyond the int range and gives the default.
    QTest::addRow("hex too large") << "$FFFFFFFF" << -99;
    // 5000 nines must be refused, not wrapped around.
    QTest::addRow("very long") << QString(5000, u'9') << -99;
}

void TestIniDocument::readInteger()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    TIniDocument ini;
    // The value sits between "K=" and CR LF, so the text is one section holding one key.
    ini.SetText(QStringLiteral("[S]\r\nK=") + value + QStringLiteral("\r\n"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), -99), expected);
    // A missing key gives the default too.
    QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("Missing"), -99), -99);
}

// ReadBool reads the value as an integer: 0 is false and any other integer is true, while words
// such as true or yes give the default.
void TestIniDocument::readBool_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");

    QTest::addRow("1") << "1" << false << true;
    QTest::addRow("0") << "0" << true << false;
    QTest::addRow("2") << "2" << false << true;
    QTest::addRow("-1") << "-1" << false << true;
    QTest::addRow("true gives default") << "true" << false << false;
    QTest::addRow("yes gives default") << "yes" << true << true;
}

void TestIniDocument::readBool()
{
    QFETCH(QString, value);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    TIniDocument ini;
    // There is no line end after the value, so the last line is read without one.
    ini.SetText(QStringLiteral("[S]\nK=") + value);
    QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("K"), defaultValue), expected);
}

void TestIniDocument::writeOrder()
{
    TIniDocument ini;
    // The input has a comment before any header, a line without "=" and a blank line between
    // sections.
    ini.LoadFromBytes("; a comment\r\n[A]\r\nk1 = old\r\nstray line\r\nk2=2\r\n\r\n[B]\r\nx=1\r\n");
    ini.WriteString(QStringLiteral("C"), QStringLiteral("c1"), QStringLiteral("new"));
    // "a" finds section A, so k3 goes there, after k2 and before the blank line.
    ini.WriteString(QStringLiteral("a"), QStringLiteral("k3"), QStringLiteral("3"));
    // K1 finds k1 and rewrites that line in place as k1=1, keeping the file's spelling of the key
    // and dropping the blanks around "=".
    ini.WriteString(QStringLiteral("A"), QStringLiteral("K1"), QStringLiteral("1"));
    ini.WriteInteger(QStringLiteral("D"), QStringLiteral("n"), -5);
    // Booleans are written as 1 or 0, and the new sections C and D are appended in the order they
    // were first written.
    ini.WriteBool(QStringLiteral("D"), QStringLiteral("b"), true);

    // The comment before the first header is gone from the output. Every line ends in CR LF, and
    // each new section ends with a blank line.
    const QByteArray expected = Bom + "[A]\r\nk1=1\r\nstray line\r\nk2=2\r\nk3=3\r\n\r\n"
                                      "[B]\r\nx=1\r\n\r\n"
                                      "[C]\r\nc1=new\r\n\r\n"
                                      "[D]\r\nn=-5\r\nb=1\r\n\r\n";
    QCOMPARE(ini.ToBytes(), expected);
    QCOMPARE(ini.SectionNames(), (QStringList{"A", "B", "C", "D"}));
    QCOMPARE(ini.KeyNames(QStringLiteral("A")), (QStringList{"k1", "k2", "k3"}));
    // Entries counts k1, stray line, k2 and k3: the line without "=" is an entry but gives no key
    // name.
    QCOMPARE(ini.Entries(QStringLiteral("A")).size(), 4);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    ini.SaveToFile(path);
    QCOMPARE(ReadFile(path), expected);

    TIniDocument again;
    // Loading the saved file and writing it again gives the same bytes.
    again.LoadFromFile(path);
    QCOMPARE(again.ToBytes(), expected);
}

void TestIniDocument::writtenValueStaysOneLine()
{
    TIniDocument ini;
    // The value holds a CR LF and an LF that would start a new section in the file.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a\r\n[Evil]\nX=1"));
    TIniDocument again;
    again.LoadFromBytes(ini.ToBytes());
    QVERIFY(!again.SectionExists(QStringLiteral("Evil")));
    // Each line break became a single space (a CR LF pair counts as one break), so the value
    // stayed on one line.
    QCOMPARE(again.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()),
             QStringLiteral("a [Evil] X=1"));
}

// QuoteBrackets wraps text in brackets so that blanks at its ends survive the trimming read.
// UnquoteBrackets takes off one leading "[" and one trailing "]", each only when it is there.
void TestIniDocument::brackets_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");

    QTest::addRow("blanks inside") << "[ a ]"
                                   << " a ";
    QTest::addRow("only leading") << "[a"
                                  << "a";
    QTest::addRow("only trailing") << "a]"
                                   << "a";
    QTest::addRow("none") << "a"
                          << "a";
    // Only one bracket comes off at each end.
    QTest::addRow("doubled") << "[[a]]"
                             << "[a]";
    QTest::addRow("empty") << ""
                           << "";
    QTest::addRow("just brackets") << "[]"
                                   << "";
    // A lone "]" counts as the trailing bracket and leaves nothing.
    QTest::addRow("one bracket") << "]"
                                 << "";
    QTest::addRow("attribute") << "[[Guid(\"]"
                               << "[Guid(\"";
}

void TestIniDocument::brackets()
{
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QCOMPARE(UnquoteBrackets(stored), text);
    // Any text must come back unchanged after quoting and then unquoting.
    QCOMPARE(UnquoteBrackets(QuoteBrackets(text)), text);
}

void TestIniDocument::bracketsSurviveFile()
{
    TIniDocument ini;
    // Read values are trimmed, so without the brackets "  x  " would come back as "x".
    ini.WriteString(QStringLiteral("P"), QStringLiteral("PrefixStr"), QuoteBrackets(QStringLiteral("  x  ")));
    TIniDocument again;
    again.LoadFromBytes(ini.ToBytes());
    QCOMPARE(UnquoteBrackets(again.ReadString(QStringLiteral("P"), QStringLiteral("PrefixStr"), QString())),
             QStringLiteral("  x  "));
}

void TestIniDocument::systemCodePageWithoutBom()
{
    // The system code page is UTF-8 on Linux; a mark still wins everywhere.
    TIniDocument ini;
    // UTF-16 LE with its mark is read as UTF-16, even though the system code page is asked for.
    ini.LoadFromBytes(Utf16("[Info]\r\nName=Polski\r\n", true), TIniDocument::NoBomEncoding::SystemCodePage);
    QCOMPARE(ini.ReadString(QStringLiteral("Info"), QStringLiteral("Name"), QString()),
             QStringLiteral("Polski"));
#ifdef Q_OS_LINUX
    ini.LoadFromBytes("[Info]\nName=Język polski\n", TIniDocument::NoBomEncoding::SystemCodePage);
    QCOMPARE(ini.ReadString(QStringLiteral("Info"), QStringLiteral("Name"), QString()),
             QStringLiteral("Język polski"));
#endif
}

void TestIniDocument::loneSurrogatesRoundTrip_data()
{
    QTest::addColumn<bool>("littleEndian");
    QTest::addRow("utf-16 le") << true;
    QTest::addRow("utf-16 be") << false;
}

// A lone surrogate cannot be written as UTF-8. It reads as U+FFFD, so what
// the program shows is what a save writes, and the saved file reads back the
// same; a pair that belongs together stays one character.
void TestIniDocument::loneSurrogatesRoundTrip()
{
    QFETCH(bool, littleEndian);
    // The header is a lone low surrogate and k's value a lone high one, while pair holds a whole
    // surrogate pair followed by a lone low surrogate.
    const QString text = QStringLiteral("[") + QChar(0xDD41) + QStringLiteral("]\r\nk=") + QChar(0xD800) +
                         QStringLiteral("\r\npair=") + QChar(0xD83D) + QChar(0xDE00) + QChar(0xDC00) +
                         QStringLiteral("\r\n");
    TIniDocument ini;
    ini.LoadFromBytes(Utf16(text, littleEndian));
    const QString replacement(QChar::ReplacementCharacter);
    QCOMPARE(ini.SectionNames(), QStringList{replacement});
    QCOMPARE(ini.ReadString(replacement, QStringLiteral("k"), QString()), replacement);
    // The whole pair stays one character; only the unpaired unit after it becomes U+FFFD.
    QCOMPARE(ini.ReadString(replacement, QStringLiteral("pair"), QString()),
             QStringLiteral(u"\U0001F600") + replacement);

    const QByteArray saved = ini.ToBytes();
    // No "?" stands in for a character: the saved bytes carry U+FFFD itself.
    QVERIFY(!saved.contains('?'));
    TIniDocument again;
    again.LoadFromBytes(saved);
    // The text read back equals the text loaded, and a second save gives the same bytes.
    QCOMPARE(again.GetText(), ini.GetText());
    QCOMPARE(again.ToBytes(), saved);
}

void TestIniDocument::sectionFromFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Pieces are 256 KiB: these files put what matters across a boundary.
    constexpr int piece = 256 << 10;
    // The filler holds one value a full piece long, so [Info] starts past the first boundary.
    const QByteArray filler = "[Other]\nk=" + QByteArray(piece, 'x') + "\n";
    QTest::addRow("plain") << QByteArray("[a]\nk=1\n[Info]\n Name = One \n;c\nbare\n[b]\nName=2\n");
    QTest::addRow("repeated header") << QByteArray("[info]\nA=1\n[x]\nA=9\n[ INFO ]\nB=2\nA=3\n");
    QTest::addRow("missing section") << QByteArray("[a]\nk=1\n");
    QTest::addRow("NUL inside") << QByteArray("[Info]\nA=1\n", 12) + QByteArray(1, '\0') + "B=2\n";
    // "[Info]\nA=" is 9 bytes, so the piece - 3 NULs run to byte piece + 5 and cross the boundary.
    // All of them are dropped, so A reads "v".
    QTest::addRow("NULs across pieces")
        << QByteArray("[Info]\nA=") + QByteArray(piece - 3, '\0') + "v\nB=" + QByteArray(10, '\0') + "2\n";
    QTest::addRow("after a large section") << filler + "[Info]\nA=1\n";
    // The value is longer than one piece, so the line ends only in the second piece.
    QTest::addRow("line across pieces") << QByteArray("[Info]\nA=") + QByteArray(piece, 'y') + "\nB=2\n";
    // 9 bytes plus piece - 10 put the CR at byte piece - 1 and the LF at byte piece, so the pair
    // is split across pieces and must still end one line.
    QTest::addRow("CR LF across pieces")
        << QByteArray("[Info]\nA=") + QByteArray(piece - 10, 'z') + "\r\nB=2\n";
    // 9 bytes plus piece - 10 make piece - 1, so the four-byte sequence starts on the last byte of
    // the first piece.
    QByteArray utf8 = QByteArray("[Info]\nA=") + QByteArray(piece - 10, 'u');
    utf8 += "\xF0\x9F\x98\x80\xC5\xBC\n"; // a four-byte and a two-byte sequence at the boundary
    QTest::addRow("utf-8 sequence across pieces") << utf8;
    // The mark and "[Info]\nA=" take 2 + 18 bytes and the w's take piece - 22. The high surrogate
    // therefore fills the last two bytes of the first piece and its low half opens the second
    // piece; a lone low surrogate follows.
    QString wide = QStringLiteral("[Info]\nA=") + QString(piece / 2 - 11, u'w') + QChar(0xD83D) +
                   QChar(0xDE00) + QChar(0xDC00) + QStringLiteral("\nB=2\n");
    QTest::addRow("utf-16 pair across pieces") << Utf16(wide, true);
    // Latin-1 bytes sit among UTF-8, and a cut sequence with no line end comes at the very end of
    // the file.
    QTest::addRow("utf-8 with latin-1 bytes") << QByteArray("[Info]\nA=[Pr\xC3\xA4"
                                                            "fix \xC2\xAB]\nB=caf\xE9\nC=\xE2\x82");
    // The \xC3 is the last byte of the first piece, and only the next byte, 'z', shows that it is
    // Latin-1; the \xC3\xA4 after it is UTF-8.
    QTest::addRow("latin-1 byte at a piece's end")
        << QByteArray("[Info]\nA=") + QByteArray(piece - 10, 'l') + "\xC3z\xC3\xA4\n";
    // There is one byte too many for UTF-16 at the end.
    QTest::addRow("utf-16 odd byte count") << Utf16(QStringLiteral("[Info]\nA=1"), false) + "x";
}

// Reading one section piece by piece gives what the whole file gives for it.
void TestIniDocument::sectionFromFile()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.ini"));
    WriteFile(path, bytes);
    TIniDocument whole;
    whole.LoadFromFile(path);
    TIniDocument section;
    // An empty key list asks for every key of the section.
    section.LoadSectionFromFile(path, QStringLiteral("Info"), {});
    // The section document holds Info alone, or nothing when the file lacks Info.
    QCOMPARE(section.SectionNames().size(), whole.SectionExists(QStringLiteral("Info")) ? 1 : 0);
    QCOMPARE(section.Entries(QStringLiteral("Info")).size(), whole.Entries(QStringLiteral("Info")).size());
    for (const QString &key : whole.KeyNames(QStringLiteral("Info")))
        QCOMPARE(section.ReadString(QStringLiteral("Info"), key, QStringLiteral("<none>")),
                 whole.ReadString(QStringLiteral("Info"), key, QString()));
}

// Once the keys asked for are seen, the rest of the file is not read: a
// broken tail changes nothing, and the first value of each key wins.
void TestIniDocument::sectionFromFileStopsEarly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.ini"));
    // The later [Info] part comes after 3 MiB of filler and holds a second A and a C.
    WriteFile(path, "[Info]\nA=1\nB=2\n" + QByteArray(3 << 20, 'x') + "\n[Info]\nA=late\nC=3\n");
    TIniDocument ini;
    // Section and key names match with case ignored. A and B are both in the first part, so
    // reading stops there and C is never seen.
    ini.LoadSectionFromFile(path, QStringLiteral("info"), {QStringLiteral("a"), QStringLiteral("B")});
    QCOMPARE(ini.ReadString(QStringLiteral("Info"), QStringLiteral("A"), QString()), QStringLiteral("1"));
    QCOMPARE(ini.ReadString(QStringLiteral("Info"), QStringLiteral("B"), QString()), QStringLiteral("2"));
    QVERIFY(!ini.ValueExists(QStringLiteral("Info"), QStringLiteral("C")));
    // C is only in the later part, so reading goes on; A keeps 1, since the first value wins over
    // "late".
    ini.LoadSectionFromFile(path, QStringLiteral("Info"), {QStringLiteral("A"), QStringLiteral("C")});
    QCOMPARE(ini.ReadString(QStringLiteral("Info"), QStringLiteral("A"), QString()), QStringLiteral("1"));
    QCOMPARE(ini.ReadString(QStringLiteral("Info"), QStringLiteral("C"), QString()), QStringLiteral("3"));
    // A missing file leaves the document empty, dropping what the earlier loads read.
    ini.LoadSectionFromFile(dir.filePath(QStringLiteral("missing.ini")), QStringLiteral("Info"), {});
    QVERIFY(ini.SectionNames().isEmpty());
}

// Only the sections asked for are kept, every part of each and case
// ignored; the note about Latin-1 bytes covers the whole file.
void TestIniDocument::sectionsFromFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    // [Big] holds a Latin-1 byte and is not asked for, [Main] repeats MAIN, and "None" is absent
    // from the file.
    WriteFile(path, "[MAIN]\nA=1\n[Big]\nk=caf\xE9\n[guid_params]\nB=2\n[Main]\nC=3\n");
    TIniDocument ini;
    ini.LoadSectionsFromFile(path,
                             {QStringLiteral("main"), QStringLiteral("GUID_PARAMS"), QStringLiteral("None")});
    // Section names keep the file's spelling, and None, missing from the file, is not created.
    QCOMPARE(ini.SectionNames(), (QStringList{QStringLiteral("MAIN"), QStringLiteral("guid_params")}));
    // The keys of the repeated [Main] part join MAIN after A.
    QCOMPARE(ini.KeyNames(QStringLiteral("MAIN")), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    QCOMPARE(ini.ReadInteger(QStringLiteral("GUID_PARAMS"), QStringLiteral("B"), 0), 2);
    QVERIFY(ini.ReadAsLatin1());
}

// The lines of streamed sections go to the visitor, every part of each, in
// file order, and are not kept; a header without lines still says the
// section is there.
void TestIniDocument::streamedSections()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    WriteFile(path,
              "[MAIN]\nA=1\n[prefixes]\n1=[a]\nbare\n;c\n[Other]\nx=1\n[SUFFIXES]\n[PREFIXES]\n 2 = [b] \n");
    QStringList seen;
    TIniDocument ini;
    // MAIN is kept. Sections in the second list are streamed to the visitor and not kept, PREFIXES
    // included, even though the first list names it.
    ini.LoadSectionsFromFile(
        path, {QStringLiteral("MAIN"), QStringLiteral("PREFIXES")},
        {QStringLiteral("Prefixes"), QStringLiteral("Suffixes")},
        [&seen](const QString &section, const TIniLine &line) {
            // A header line gives "name:"; any other line gives the key and, when there is an "=",
            // the value.
            seen.append(line.IsHeader ? section + u':'
                                      : section + u' ' + line.Key.toString() +
                                            (line.HasValue ? u'=' + line.Value.toString() : QString()));
        });
    // The comment ";c" produces no call, blanks around key and value are trimmed, [Other] is
    // skipped, and each part of a section comes with the spelling of its own header.
    QCOMPARE(seen, (QStringList{u"prefixes:"_s, u"prefixes 1=[a]"_s, u"prefixes bare"_s, u"SUFFIXES:"_s,
                                u"PREFIXES:"_s, u"PREFIXES 2=[b]"_s}));
    QCOMPARE(ini.SectionNames(), QStringList{QStringLiteral("MAIN")});
}

namespace {

// The text in UTF-16 LE without a byte-order mark.
QByteArray Utf16LeNoMark(const QString &text)
{
    // Drops the two mark bytes that Utf16 puts first.
    return Utf16(text, true).sliced(2);
}

// What the merge test writes: the program's MAIN (read from the file as
// `mainHeader` with `mainKeys` before the writes), then GUID_PARAMS and the
// prefix list.
QByteArray ProgramMain(const QByteArray &mainHeader, const QByteArray &mainKeys)
{
    // A=new replaces the file's A in place, the keys left from the file follow, Added comes last,
    // and a blank line ends the section.
    return "[" + mainHeader + "]\r\nA=new\r\n" + mainKeys + "Added=1\r\n\r\n";
}

// GuidCount is written last. List entries are numbered from 1 and wrapped in brackets, with blanks
// inside kept, and SUFFIXES, whose list is empty, is not written.
const QByteArray ProgramTail = "[GUID_PARAMS]\r\nGuidCount=10\r\n\r\n[PREFIXES]\r\n1=[ p ]\r\n2=[q]\r\n\r\n";

} // namespace

void TestIniDocument::mergeIntoFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    constexpr int piece = 256 << 10;
    // With no file, the output has a mark, and the header takes "main", the spelling of the first
    // write.
    QTest::addRow("no file") << QByteArray() << Bom + ProgramMain("main", "") + ProgramTail;
    // A file without a mark is written without one. GUID_PARAMS keeps its B and gets GuidCount
    // after it, and the program's lines use CR LF while the file used LF.
    QTest::addRow("own sections only, no mark")
        << QByteArray("[MAIN]\nA=1\nZ=0\n[GUID_PARAMS]\nB=2\n")
        << ProgramMain("MAIN", "Z=0\r\n") + "[GUID_PARAMS]\r\nB=2\r\nGuidCount=10\r\n\r\n" +
               "[PREFIXES]\r\n1=[ p ]\r\n2=[q]\r\n\r\n";
    // The user's lines keep their LF endings and blanks. MAIN is written where [main] stood,
    // keeping that spelling, and the unterminated last line "q=" gets a CR LF before the tail.
    QTest::addRow("the user's lines as they stand")
        << Bom + "junk before\n[Top]\n t = 1 \n;c\n\n[main]\nA=old\n[Mid]\nbare line\n[Tail]\nq="
        << Bom + "junk before\n[Top]\n t = 1 \n;c\n\n" + ProgramMain("main", "") +
               "[Mid]\nbare line\n[Tail]\nq=" + "\r\n" + ProgramTail;
    // The second part, [Main] with C, is folded into the first and taken out of its place, while
    // [Other] stays between.
    QTest::addRow("own section repeated") << QByteArray("[MAIN]\nA=1\n[Other]\no=1\n[Main]\nC=3\n")
                                          << ProgramMain("MAIN", "C=3\r\n") + "[Other]\no=1\n" + ProgramTail;
    // The file's PREFIXES and SUFFIXES lines are dropped, and PREFIXES comes back from the list at
    // the end.
    QTest::addRow("own list sections go")
        << QByteArray("[PREFIXES]\n1=[a]\n[MAIN]\nA=1\n[SUFFIXES]\n1=[z]\n[After]\nk=v\n")
        << ProgramMain("MAIN", "") + "[After]\nk=v\n" + ProgramTail;
    // The \xE9 in a user line is copied as the byte it was, even though a read after the mark
    // shows it as U+FFFD.
    QTest::addRow("a latin-1 byte after the UTF-8 mark")
        << Bom + "[Other]\r\nbeta=caf\xE9 x\r\n[MAIN]\r\nA=1\r\n"
        << Bom + "[Other]\r\nbeta=caf\xE9 x\r\n" + ProgramMain("MAIN", "") + ProgramTail;
    // With no mark, the user lines, Latin-1 and UTF-8 alike, are copied byte for byte, and MAIN's
    // A=\xE9 is replaced.
    QTest::addRow("latin-1 without a mark")
        << QByteArray("[Other]\nk=caf\xE9 \xC3\xA4\n[MAIN]\nA=\xE9\n")
        << "[Other]\nk=caf\xE9 \xC3\xA4\n" + ProgramMain("MAIN", "") + ProgramTail;
    const QString user = QStringLiteral("[Other]\nk=\u20AC \U0001F600\n");
    const QString program = QString::fromUtf8(ProgramMain("MAIN", "") + ProgramTail);
    // A UTF-16 file is written in the same byte order with its mark, and the program's lines are
    // encoded to match.
    QTest::addRow("utf-16 LE") << Utf16(user + u"[MAIN]\nA=1\n"_s, true) << Utf16(user + program, true);
    QTest::addRow("utf-16 BE") << Utf16(user + u"[MAIN]\r\nA=1\r\n"_s, false) << Utf16(user + program, false);
    // Read byte by byte (NULs dropped): its lines are copied as they
    // stand, the program's in UTF-8 between them.
    QTest::addRow("utf-16 LE without a mark")
        << Utf16LeNoMark(u"[Other]\r\nk=\u20AC \U0001F600\r\n[MAIN]\r\nA=1\r\n[Tail]\r\nz=\u00E9\r\n"_s)
        << Utf16LeNoMark(u"[Other]\r\nk=\u20AC \U0001F600\r\n"_s) + ProgramMain("MAIN", "") +
               Utf16LeNoMark(u"[Tail]\r\nz=\u00E9\r\n"_s) + ProgramTail;
    // sizeof - 1 drops the closing NUL, and the length form of the constructor keeps the NUL
    // inside the text.
    static const char withNul[] = "[Other]\rk=a\0b\r\n[MAIN]\rA=1\r";
    // The first 15 bytes are the [Other] part, "[Other]\r" and "k=a\0b\r\n", copied with the NUL
    // and the lone CR included.
    QTest::addRow("NULs and CR") << QByteArray(withNul, sizeof withNul - 1)
                                 << QByteArray(withNul, 15) + ProgramMain("MAIN", "") + ProgramTail;
    // Both lines reach past a piece boundary and must be copied whole.
    const QByteArray longLines =
        "[Other]\nA=" + QByteArray(piece - 10, 'z') + "\r\nB=" + QByteArray(piece, 'y') + "\n";
    QTest::addRow("lines across pieces") << longLines + "[MAIN]\nA=1\n"
                                         << longLines + ProgramMain("MAIN", "") + ProgramTail;
    // "[Other]\nA=" is 10 bytes, so with piece - 11 z's the CR is byte piece - 1 and the LF is
    // byte piece.
    const QByteArray splitLineEnd = "[Other]\nA=" + QByteArray(piece - 11, 'z') + "\r\n";
    QTest::addRow("CR LF across pieces") << splitLineEnd + "[MAIN]\nA=1\n"
                                         << splitLineEnd + ProgramMain("MAIN", "") + ProgramTail;
    // Text with no header is kept, and the program's sections follow it.
    QTest::addRow("no sections") << QByteArray("just text\nk=v\n")
                                 << "just text\nk=v\n" + ProgramMain("main", "") + ProgramTail;
}

// The program's sections go into the file in the program's form; every
// other byte of the file stays as it was.
void TestIniDocument::mergeIntoFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    if (!bytes.isEmpty())
        WriteFile(path, bytes);
    // own names the sections the program writes, and lists gives the list sections their entries.
    const QStringList own{u"MAIN"_s, u"GUID_PARAMS"_s, u"PREFIXES"_s, u"SUFFIXES"_s};
    const QList<TIniListSection> lists{{u"PREFIXES"_s, {u" p "_s, u"q"_s}}, {u"SUFFIXES"_s, {}}};
    TIniDocument ownOnly;
    // The visitor does nothing, so the list sections are neither kept nor seen; only MAIN and
    // GUID_PARAMS are loaded.
    ownOnly.LoadSectionsFromFile(path, own, {u"PREFIXES"_s, u"SUFFIXES"_s},
                                 [](const QString &, const TIniLine &) {});
    // "main" and "MAIN" name one section, and A replaces the file's value.
    ownOnly.WriteString(u"main"_s, u"A"_s, u"new"_s);
    ownOnly.WriteString(u"MAIN"_s, u"Added"_s, u"1"_s);
    ownOnly.WriteInteger(u"GUID_PARAMS"_s, u"GuidCount"_s, 10);
    ownOnly.MergeIntoFile(path, own, lists);
    // The expected bytes cover every byte of the file.
    QCOMPARE(ReadFile(path), expected);
    TIniDocument again;
    again.LoadFromFile(path);
    QCOMPARE(again.ReadString(u"MAIN"_s, u"A"_s, QString()), u"new"_s);
    QCOMPARE(again.ReadString(u"PREFIXES"_s, u"1"_s, QString()), u"[ p ]"_s);
}

// A section of the file's own that repeats keeps its parts where they stand:
// reading the file again finds the same values.
void TestIniDocument::mergeIntoFileKeepsRepeatedSectionsInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    WriteFile(path, "[X]\na=1\n[MAIN]\nA=1\n[x]\na=2\nb=3\n");
    TIniDocument ini;
    // Only MAIN is loaded and merged, with no writes in between.
    ini.LoadSectionsFromFile(path, {u"MAIN"_s});
    ini.MergeIntoFile(path, {u"MAIN"_s});
    // Only MAIN is rewritten, in CR LF. Both parts of X stay where they were, so a read still
    // finds a=1 first and b in the second part.
    QCOMPARE(ReadFile(path), QByteArray("[X]\na=1\n[MAIN]\r\nA=1\r\n\r\n[x]\na=2\nb=3\n"));
    TIniDocument again;
    again.LoadFromFile(path);
    QCOMPARE(again.ReadString(u"X"_s, u"a"_s, QString()), u"1"_s);
    QCOMPARE(again.ReadString(u"X"_s, u"b"_s, QString()), u"3"_s);
}

// A section kept as a copy keeps every line, comments, lines without "="
// and repeated keys included, under its new header; an earlier copy of
// that name stays and the new one joins it when read.
void TestIniDocument::mergeKeepsACopyLineForLine()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    const QByteArray earlier = "[Kept]\r\nold=1\r\n";
    const QByteArray lines = "; mine\nCount=x\nno equals sign\nName1=[a]\nName1=[b]\n\n";
    WriteFile(path, earlier + "[FORMS]\n" + lines + "[Z]\nz=1\n");
    TIniDocument ini;
    ini.LoadSectionsFromFile(path, {u"FORMS"_s});
    // Erasing first makes the program's FORMS hold only Count, not the loaded lines.
    ini.EraseSection(u"FORMS"_s);
    ini.WriteInteger(u"FORMS"_s, u"Count"_s, 0);
    // The last argument keeps the file's FORMS, its name matched with case ignored, as a copy
    // under [Kept]; the program's FORMS goes to the end.
    ini.MergeIntoFile(path, {u"FORMS"_s}, {}, {{u"forms"_s, u"Kept"_s}});
    // The copy's header ends in CR LF while its lines are copied byte for byte, and the earlier
    // [Kept] stays in front.
    QCOMPARE(ReadFile(path), earlier + "[Kept]\r\n" + lines + "[Z]\nz=1\n[FORMS]\r\nCount=0\r\n\r\n");
    TIniDocument again;
    again.LoadFromFile(path);
    QCOMPARE(again.ReadString(u"Kept"_s, u"old"_s, QString()), u"1"_s);
    // The earlier part and the copy read as one section: old comes from the first, and Name1 gives
    // its first value, [a].
    QCOMPARE(again.ReadString(u"Kept"_s, u"Name1"_s, QString()), u"[a]"_s);
}

// A result the reader would refuse is not written: the file stays whole.
void TestIniDocument::mergeBeyondTheLimitIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    // The file is 7 + 990 + 1 = 998 bytes; MAIN adds "[MAIN]\r\nA=1\r\n\r\n", 15 bytes, for 1013
    // in all.
    const QByteArray bytes = "[User]\n" + QByteArray(990, 'u') + "\n";
    WriteFile(path, bytes);
    TIniDocument ini;
    ini.WriteString(u"MAIN"_s, u"A"_s, u"1"_s);
    try {
        // 1013 is over the 1000-byte limit given as the last argument, so MergeIntoFile throws
        // TFileError.
        ini.MergeIntoFile(path, {u"MAIN"_s}, {}, {}, TIniDocument::NoBomEncoding::Utf8, 1000);
        QFAIL("a file past the limit was written");
    } catch (const TFileError &e) {
        QVERIFY2(e.Message().contains(path) && e.Message().contains(u"larger than 1000 bytes"_s),
                 qPrintable(e.Message()));
    }
    QCOMPARE(ReadFile(path), bytes);
    // No file besides s.ini is left in the folder, hidden files included.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"s.ini"_s});
    // 1013 fits under 1024, so the merge goes through, appended without a mark since the file had
    // none.
    ini.MergeIntoFile(path, {u"MAIN"_s}, {}, {}, TIniDocument::NoBomEncoding::Utf8, 1024);
    QCOMPARE(ReadFile(path), bytes + "[MAIN]\r\nA=1\r\n\r\n");
}

void TestIniDocument::missingFileIsEmpty_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addRow("missing") << "nothing.ini";
    QTest::addRow("folder") << "folder";
    QTest::addRow("empty name") << "";
}

void TestIniDocument::missingFileIsEmpty()
{
    QFETCH(QString, relativePath);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    TIniDocument ini;
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    // The document held S before this call, and a load that finds no file still clears it. An
    // empty relative path becomes an empty QString path.
    ini.LoadFromFile(relativePath.isEmpty() ? QString() : dir.filePath(relativePath));
    QVERIFY(ini.SectionNames().isEmpty());
    // An empty document writes only the mark.
    QCOMPARE(ini.ToBytes(), Bom);
}

void TestIniDocument::unreadableFileRaises()
{
#ifdef Q_OS_LINUX
    // /proc/self/mem is a regular file that fails on read, even for root.
    TIniDocument ini;
    QVERIFY_THROWS_EXCEPTION(TFileError, ini.LoadFromFile(QStringLiteral("/proc/self/mem")));
#endif
#ifdef Q_OS_UNIX
    // Root reads files regardless of permissions, so the load below would not throw.
    if (geteuid() == 0)
        QSKIP("permissions do not stop root");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.ini"));
    WriteFile(path, "[S]\nK=1\n");
    // With no permission bits at all, opening the file for reading fails.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    TIniDocument locked;
    try {
        locked.LoadFromFile(path);
        QFAIL("no error raised");
    } catch (const TFileError &error) {
        // The message names the path that failed.
        QVERIFY(error.Message().contains(path));
    }
#endif
}

void TestIniDocument::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    TIniDocument ini;
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    // The target is a folder: the write fails and the folder is untouched.
    const QString folder = dir.filePath(QStringLiteral("taken"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    QVERIFY_THROWS_EXCEPTION(TFileError, ini.SaveToFile(folder));
    QVERIFY(QFileInfo(folder).isDir());
    // A path whose parent folders are missing also throws.
    QVERIFY_THROWS_EXCEPTION(TFileError, ini.SaveToFile(dir.filePath(QStringLiteral("no/such/dir/x.ini"))));
}

void TestIniDocument::eraseAndDelete()
{
    TIniDocument ini;
    ini.SetText(QStringLiteral("[A]\nk=1\nk=2\n[B]\nx=1\n[C]\ny=1\n"));
    // DeleteKey removes only the first k, found with case ignored, so the second one, 2, shows.
    ini.DeleteKey(QStringLiteral("a"), QStringLiteral("K"));
    QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("2"));
    ini.EraseSection(QStringLiteral("b"));
    QVERIFY(!ini.SectionExists(QStringLiteral("B")));
    QCOMPARE(ini.ReadString(QStringLiteral("C"), QStringLiteral("y"), QString()), QStringLiteral("1"));
    // A section written again after being erased is appended at the end, after C.
    ini.WriteString(QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("2"));
    QCOMPARE(ini.SectionNames(), (QStringList{"A", "C", "B"}));
}

void TestIniDocument::hugeInput()
{
    // A 10 MiB value is followed by a million short keys, about 20 MB in all.
    QByteArray bytes = "[S]\n";
    bytes += "Long=" + QByteArray(10 * 1024 * 1024, 'x') + "\n";
    // Reserving up front avoids growing the buffer a million times.
    bytes.reserve(bytes.size() + 20'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        bytes += "k" + QByteArray::number(i) + "=v\n";
    TIniDocument ini;
    ini.LoadFromBytes(bytes);
    QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("Long"), QString()).size(), 10 * 1024 * 1024);
    // K999999 matches the last key, k999999, with case ignored.
    QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K999999"), QString()), QStringLiteral("v"));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("New"), QStringLiteral("1"));
    // The new key goes after the last line of S, and the section ends with a blank line.
    QVERIFY(ini.ToBytes().endsWith("New=1\r\n\r\n"));
}

void TestIniDocument::garbageDoesNotCrash()
{
    // A fixed seed makes each run see the same bytes.
    QRandomGenerator random(12345);
    for (int round = 0; round < 50; ++round) {
        QByteArray bytes(4096, Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        // Every third round starts with a UTF-16 mark: big-endian on even rounds, little-endian on
        // odd ones.
        if (round % 3 == 0)
            bytes.prepend(round % 2 ? "\xFF\xFE" : "\xFE\xFF");
        TIniDocument ini;
        ini.LoadFromBytes(bytes);
        for (const QString &section : ini.SectionNames())
            ini.ReadInteger(section, QStringLiteral("k"), 0);
        TIniDocument again;
        again.LoadFromBytes(ini.ToBytes());
        // Saving and loading again keeps the number of sections.
        QCOMPARE(again.SectionNames().size(), ini.SectionNames().size());
    }
}

// Builds main() on QCoreApplication with no GUI, and the .moc include supplies the meta-object
// code for the Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(TestIniDocument)
#include "tst_inidocument.moc"
