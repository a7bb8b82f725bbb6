// Hint mark-up: colour values, tags, entities, sizes, indentation and the
// layout arithmetic, measured with fixed character widths.
#include "hintmarkup.h"
#include "palettecolors.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

namespace {

// 8 pt: 4 pixels a character, 6 in bold; lines of size + 5 pixels.
class FixedMeasurer : public TZupHintMeasurer
{
public:
    // The width is the character count times half the point size, plus 2 per character in bold: 4
    // at 8 pt, 6 in bold, 10 at 20 pt.
    int textWidth(const TZupHintFont &font, const QString &text) const override
    {
        return int(text.size()) * (font.pointSize / 2 + (font.bold ? 2 : 0));
    }
    // 13 at the hint's 8 pt, 9 at 4 pt and 25 at 20 pt.
    int lineHeight(const TZupHintFont &font) const override { return font.pointSize + 5; }
};

// The margins keep their defaults, which the windowSize rows show to be 4 and 4 with no extra
// bottom margin.
TZupHintLayoutOptions defaultOptions()
{
    TZupHintLayoutOptions options;
    options.style.font.family = QStringLiteral("Tahoma");
    options.style.font.pointSize = 8;
    options.style.colors = TZupHintColorSet::lightDefaults();
    options.style.palette = QApplication::palette();
    return options;
}

// With the fixed measurer, every expected position follows from character counts alone.
TZupHintLayout layout(const QString &text, const TZupHintLayoutOptions &options = defaultOptions())
{
    return LayoutHint(text, options, FixedMeasurer());
}

const QString kWinCompatHint = QStringLiteral(
    "The first hex digit in the <b>Data3</b> field = 4\r\n<b><c:mclRed>CoCreateGuid</c></b> compatible.");
const QString kSwapBytesHint = QStringLiteral("Reverse byte order in multi-byte members of the "
                                              "GUID\r\nstructure (<b>Data1</b>, <b>Data2</b>, <b>Data3</b>)");

// Pen start with the default options: frame 1 + arrow 15 + MarginX/2 2 + 3.
constexpr int kPenX = 21;
// One pixel below the text area, whose top is 1 + 4/2 = 3 with the default margins.
constexpr int kPenY = 4;

} // namespace

// Needed so that colour sets can be QTest data columns.
Q_DECLARE_METATYPE(TZupHintColorSet)

class TestHintMarkup : public QObject
{
    Q_OBJECT
private slots:
    void colorValues_data();
    void colorValues();
    void darkModeNames();
    void constantsByName_data();
    void constantsByName();
    void tokens_data();
    void tokens();
    void closingTagsIgnoreNesting_data();
    void closingTagsIgnoreNesting();
    void entities_data();
    void entities();
    void escapedTagIsText();
    void accessKeys_data();
    void accessKeys();
    void fontSizes_data();
    void fontSizes();
    void fontNameTag();
    void indentation_data();
    void indentation();
    void lineAdvance_data();
    void lineAdvance();
    void winCompatHint();
    void programRedReads_data();
    void programRedReads();
    void paletteColorsRead();
    void swapBytesHint();
    void windowSize_data();
    void windowSize();
    void arrowOnRight();
    void windowPosition_data();
    void windowPosition();
    void badInput_data();
    void badInput();
};

void TestHintMarkup::colorValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("background");
    QTest::addColumn<QColor>("expected"); // invalid: the tag changes nothing

    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor none;
    // DEFAULT takes the set's text or background colour, depending on which one the tag sets. Case
    // and surrounding blanks do not matter.
    QTest::addRow("DEFAULT text") << "DEFAULT" << false << QColor(0, 0, 0);
    QTest::addRow("default background, blanks") << " default " << true << QColor(255, 255, 255);
    // mcl names come from the hint colour set and ignore case; grey and silver are the same entry.
    QTest::addRow("mclRed") << "mclRed" << false << QColor(0xFF, 0x22, 0x22);
    QTest::addRow("MCLRED") << "MCLRED" << false << QColor(0xFF, 0x22, 0x22);
    QTest::addRow("mclgrey") << "mclgrey" << false << QColor(0xBB, 0xBB, 0xBB);
    QTest::addRow("mclSilver") << "mclSilver" << false << QColor(0xBB, 0xBB, 0xBB);
    QTest::addRow("mclDarkYellow") << "mclDarkYellow" << true << QColor(0xF2, 0xB6, 0x00);
    // An mcl name that the set lacks gives no colour. It does not fall back to the classic names,
    // so mclRedd is not read as Red.
    QTest::addRow("mcl unknown") << "mclOrange" << false << none;
    QTest::addRow("mcl alone") << "mcl" << false << none;
    QTest::addRow("mcl does not fall through") << "mclRedd" << false << none;
    // The # form takes three or six hex digits, after every # and blank is removed; four digits or
    // non-hex letters give nothing.
    QTest::addRow("#F00") << "#F00" << false << red;
    QTest::addRow("#FF0000") << "#FF0000" << false << red;
    QTest::addRow("#00f lower") << "#00f" << false << blue;
    QTest::addRow("# with spaces") << "# FF 00 00" << false << red;
    QTest::addRow("every # removed") << "##F00" << false << red;
    QTest::addRow("# four digits") << "#FF00" << false << none;
    QTest::addRow("# not hex") << "#GG0000" << false << none;
    // Three decimal components, each at most 255, separated by a comma with at most one blank
    // after it, or by single blanks.
    QTest::addRow("255,0,0") << "255,0,0" << false << red;
    QTest::addRow("255, 0, 0") << "255, 0, 0" << false << red;
    QTest::addRow("255 0 0") << "255 0 0" << false << red;
    QTest::addRow("0,0,255") << "0,0,255" << false << blue;
    QTest::addRow("component over 255") << "256,0,0" << false << none;
    QTest::addRow("two blanks after comma") << "255,  0,0" << false << none;
    QTest::addRow("two components") << "255,0" << false << none;
    // $ and 0x numbers are read with red in the lowest byte, so $0000FF is red and $FF0000 is
    // blue.
    QTest::addRow("$0000FF is red") << "$0000FF" << false << red;
    QTest::addRow("$FF0000 is blue") << "$FF0000" << false << blue;
    QTest::addRow("$ with spaces") << "$ 00 00 FF" << false << red;
    QTest::addRow("$0x") << "$0x0000FF" << false << red;
    QTest::addRow("0x with hex letters") << "0x0000FF" << false << red;
    // Bare digits and hex letters are also read as hex in that byte order: 12 is red 0x12 and
    // +120000 is blue 0x12.
    QTest::addRow("hex letters only") << "ff0000" << false << blue;
    QTest::addRow("digits read as hex") << "12" << false << QColor(0x12, 0, 0);
    QTest::addRow("signed digits") << "+120000" << false << QColor(0, 0, 0x12);
    // Negative values, and values with more than eight hex digits, give no colour.
    QTest::addRow("negative is no colour") << "-1" << false << none;
    QTest::addRow("too long for a colour") << "$123456789" << false << none;
    // When the top byte is FF, the value selects a system colour from the palette instead of
    // giving RGB; an index with no mapping gives nothing.
    QTest::addRow("system colour by value")
        << "$FF00000F" << false << QApplication::palette().color(QPalette::Button);
    QTest::addRow("unknown system index") << "$FF000019" << false << none;
    // Classic names work with or without the cl prefix, in any case and with blanks around them.
    // System names such as clWindowText and BtnFace come from the palette.
    QTest::addRow("Red") << "Red" << false << red;
    QTest::addRow("clRed") << "clRed" << false << red;
    QTest::addRow("CLRED blanks") << "  CLRED " << false << red;
    QTest::addRow("clWindowText") << "clWindowText" << false << QApplication::palette().color(QPalette::Text);
    QTest::addRow("BtnFace") << "BtnFace" << true << QApplication::palette().color(QPalette::Button);
    QTest::addRow("empty") << "" << false << none;
    QTest::addRow("unknown name") << "bogus" << false << none;
    QTest::addRow("0x alone") << "0x" << false << none;
    // Only the classic names are known, not web colour names.
    QTest::addRow("web name is not classic") << "Orange" << false << none;
}

void TestHintMarkup::colorValues()
{
    QFETCH(QString, value);
    QFETCH(bool, background);
    QFETCH(QColor, expected);
    const auto c =
        parseHintColor(value, background, TZupHintColorSet::lightDefaults(), QApplication::palette());
    // An invalid expected colour marks the rows where no colour may be returned.
    QCOMPARE(c.has_value(), expected.isValid());
    if (c)
        QCOMPARE(*c, expected);
}

void TestHintMarkup::darkModeNames()
{
    const TZupHintColorSet dark = TZupHintColorSet::darkDefaults();
    const QPalette pal = QApplication::palette();
    // The dark set gives mcl and DEFAULT names values of their own, and the program's light set
    // differs from the light defaults in the arrow background.
    QCOMPARE(*parseHintColor(u"mclRed", false, dark, pal), QColor(0xFF, 0x6F, 0x6F));
    QCOMPARE(*parseHintColor(u"DEFAULT", false, dark, pal), QColor(0xD3, 0xD3, 0xD3));
    QCOMPARE(*parseHintColor(u"DEFAULT", true, dark, pal), QColor(0x3B, 0x3B, 0x3B));
    QCOMPARE(*parseHintColor(u"mclAqua", false, dark, pal), QColor(0x51, 0xFF, 0xFF));
    QCOMPARE(TZupHintColorSet::programLight()[TZupHintColor::ArrowBackground], QColor(0x16, 0x7D, 0xEF));
    QCOMPARE(TZupHintColorSet::lightDefaults()[TZupHintColor::ArrowBackground], QColor(0xFF, 0xD2, 0x53));
}

void TestHintMarkup::constantsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("expected");
    QTest::addRow("clBlack") << "clBlack" << QColor(0, 0, 0);
    QTest::addRow("clMaroon") << "clMaroon" << QColor(0x80, 0, 0);
    QTest::addRow("clNavy") << "clNavy" << QColor(0, 0, 0x80);
    QTest::addRow("clTeal") << "clTeal" << QColor(0, 0x80, 0x80);
    QTest::addRow("clLime") << "clLime" << QColor(0, 0xFF, 0);
    QTest::addRow("clFuchsia") << "clFuchsia" << QColor(0xFF, 0, 0xFF);
    QTest::addRow("clAqua") << "clAqua" << QColor(0, 0xFF, 0xFF);
    QTest::addRow("clLtGray") << "clLtGray" << QColor(0xC0, 0xC0, 0xC0);
    QTest::addRow("clWhite") << "clWhite" << QColor(0xFF, 0xFF, 0xFF);
    QTest::addRow("clMoneyGreen") << "clMoneyGreen" << QColor(0xC0, 0xDC, 0xC0);
    QTest::addRow("clSkyBlue") << "clSkyBlue" << QColor(0xA6, 0xCA, 0xF0);
    QTest::addRow("clCream") << "clCream" << QColor(0xFF, 0xFB, 0xF0);
    QTest::addRow("clMedGray") << "clMedGray" << QColor(0xA0, 0xA0, 0xA4);
}

void TestHintMarkup::constantsByName()
{
    QFETCH(QString, name);
    QFETCH(QColor, expected);
    // IdentToColor yields a stored colour value, which ToQColor turns into a QColor through the
    // palette.
    const auto value = ZupColor::IdentToColor(name);
    QVERIFY(value);
    QCOMPARE(*ZupColor::ToQColor(*value, QApplication::palette()), expected);
    // FromRgb swaps the outer bytes: RGB 0x123456 becomes 0x563412, with red in the lowest byte.
    QCOMPARE(ZupColor::FromRgb(0x123456), ZupColor::TColor(0x563412));
}

void TestHintMarkup::tokens_data()
{
    using T = TZupHintToken;
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QList<TZupHintToken>>("expected");
    // The expected text and break tokens carry TZupHintTag::Bold in their tag field.
    const auto text = [](const char *s) { return T{T::Text, TZupHintTag::Bold, QString::fromUtf8(s)}; };
    const auto tag = [](TZupHintTag t, const char *v = "") { return T{T::Tag, t, QString::fromUtf8(v)}; };
    const T br{T::LineBreak, TZupHintTag::Bold, {}};

    QTest::addRow("bold") << "<b>x</b>"
                          << QList<T>{tag(TZupHintTag::Bold), text("x"), tag(TZupHintTag::BoldOff)};
    QTest::addRow("bold capitals") << "<B>x</B>"
                                   << QList<T>{tag(TZupHintTag::Bold), text("x"), tag(TZupHintTag::BoldOff)};
    QTest::addRow("styles") << "<i><u><s></s></u></I>"
                            << QList<T>{tag(TZupHintTag::Italic),       tag(TZupHintTag::Underline),
                                        tag(TZupHintTag::StrikeOut),    tag(TZupHintTag::StrikeOutOff),
                                        tag(TZupHintTag::UnderlineOff), tag(TZupHintTag::ItalicOff)};
    // A < that does not begin a known tag, written exactly with no blanks and with a closing >,
    // stays text and joins the text around it.
    QTest::addRow("lone <") << "<" << QList<T>{text("<")};
    QTest::addRow("< in text") << "a < b" << QList<T>{text("a < b")};
    QTest::addRow("bold without >") << "<b" << QList<T>{text("<b")};
    QTest::addRow("blank before name") << "< b>x" << QList<T>{text("< b>x")};
    QTest::addRow("blank after name") << "<b >x" << QList<T>{text("<b >x")};
    QTest::addRow("unknown tag") << "<p>x" << QList<T>{text("<p>x")};
    QTest::addRow("colour") << "<c:mclRed>x</c>"
                            << QList<T>{tag(TZupHintTag::Color, "mclRed"), text("x"),
                                        tag(TZupHintTag::ColorOff)};
    // A value tag without a > takes the rest of the input as its value.
    QTest::addRow("colour without >") << "<c:red x" << QList<T>{tag(TZupHintTag::Color, "red x")};
    QTest::addRow("empty value") << "<c:>x" << QList<T>{tag(TZupHintTag::Color), text("x")};
    QTest::addRow("background") << "<BG:red>x</bg>"
                                << QList<T>{tag(TZupHintTag::Background, "red"), text("x"),
                                            tag(TZupHintTag::BackgroundOff)};
    // Quotes and blanks stay in the token's value; layout strips them later.
    QTest::addRow("font name") << "<fn:\"Courier New\">x</fn>"
                               << QList<T>{tag(TZupHintTag::FontName, "\"Courier New\""), text("x"),
                                           tag(TZupHintTag::FontNameOff)};
    QTest::addRow("font size") << "<fs: 12 >x</FS>"
                               << QList<T>{tag(TZupHintTag::FontSize, " 12 "), text("x"),
                                           tag(TZupHintTag::FontSizeOff)};
    QTest::addRow("indents") << "<ind:10>x<AIND:5>"
                             << QList<T>{tag(TZupHintTag::Indent, "10"), text("x"),
                                         tag(TZupHintTag::AbsIndent, "5")};
    // The value ends at the first >, so any later > is text.
    QTest::addRow("value runs to the first >")
        << "<c:a>b>" << QList<T>{tag(TZupHintTag::Color, "a"), text("b>")};
    // \r\n counts as one break and a lone \r or \n as one each, so the closing \n\r gives two.
    QTest::addRow("line breaks") << "a\r\nb\rc\nd\n\r"
                                 << QList<T>{text("a"), br, text("b"), br, text("c"), br, text("d"), br, br};
    // Breaks inside a value belong to the value.
    QTest::addRow("value spans a break")
        << "<c:a\nb>x" << QList<T>{tag(TZupHintTag::Color, "a\nb"), text("x")};
    // The tokenizer leaves entities for a later step.
    QTest::addRow("entities stay") << "&lt;b&gt;" << QList<T>{text("&lt;b&gt;")};
}

void TestHintMarkup::tokens()
{
    QFETCH(QString, markup);
    QFETCH(QList<TZupHintToken>, expected);
    QCOMPARE(TokenizeHint(markup), expected);
}

void TestHintMarkup::closingTagsIgnoreNesting_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("family");
    const QColor text(0, 0, 0);
    // Closing tags do not pop a stack: </b> turns bold off even after two <b>, </c> goes back to
    // the Text colour, and </fs> and </fn> go back to the hint's 8 pt Tahoma.
    QTest::addRow("bold twice, closed once") << "<b><b>a</b>x" << false << text << 8 << "Tahoma";
    QTest::addRow("close without open") << "</b></c></bg></fs></fn>x" << false << text << 8 << "Tahoma";
    QTest::addRow("colour back to Text") << "<c:red><c:blue>a</c>x" << false << text << 8 << "Tahoma";
    QTest::addRow("size back to the hint's") << "<fs:20><fs:30>a</fs>x" << false << text << 8 << "Tahoma";
    QTest::addRow("font back to the hint's")
        << "<fn:Arial><fn:Courier>a</fn>x" << false << text << 8 << "Tahoma";
    // Tags left open hold to the end of the text.
    QTest::addRow("open at the end") << "<b><c:red><fs:12><fn:Arial>x" << true << QColor(255, 0, 0) << 12
                                     << "Arial";
    // A colour value that fails to parse leaves the current colour in place.
    QTest::addRow("unknown colour keeps colour")
        << "<c:red><c:nonsense>x" << false << QColor(255, 0, 0) << 8 << "Tahoma";
    // default as a font name resets the family to the hint's.
    QTest::addRow("DEFAULT font name") << "<fn:Arial><fn:default>x" << false << text << 8 << "Tahoma";
}

void TestHintMarkup::closingTagsIgnoreNesting()
{
    QFETCH(QString, markup);
    QFETCH(bool, bold);
    QFETCH(QColor, color);
    QFETCH(int, size);
    QFETCH(QString, family);
    const TZupHintLayout l = layout(markup);
    // The last run is the x that follows the tags under test.
    QVERIFY(!l.markup.runs.isEmpty());
    const TZupHintRun &last = l.markup.runs.last();
    QCOMPARE(last.text, QStringLiteral("x"));
    QCOMPARE(last.font.bold, bold);
    QCOMPARE(last.color, color);
    QCOMPARE(last.font.pointSize, size);
    QCOMPARE(last.font.family, family);
}

void TestHintMarkup::entities_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("shown");
    QTest::addRow("lt gt") << "&lt;&gt;"
                           << "<>";
    // The rows fix an order: &lt; and &gt; are decoded before &amp;, and the other names after it.
    // So &amp;lt; shows &lt;, while &amp;copy; shows the sign.
    QTest::addRow("amp then lt stays text") << "&amp;lt;"
                                            << "&lt;";
    QTest::addRow("amp then copy is the sign") << "&amp;copy;" << QString(QChar(0xA9));
    QTest::addRow("copy") << "&copy;" << QString(QChar(0xA9));
    // Entity names are case-sensitive.
    QTest::addRow("capitals stay") << "&COPY;&Lt;"
                                   << "&COPY;&Lt;";
    QTest::addRow("greek") << "&alpha;&Gamma;&Omega;&pi;&Pi;&Sigma;"
                           << QString::fromUtf8("\u03B1\u0393\u03A9\u03C0\u03A0\u03A3");
    QTest::addRow("signs") << "&euro;&cent;&pound;&yen;&reg;&sect;&deg;&sup2;&sup3;"
                           << QString::fromUtf8("\u20AC\u00A2\u00A3\u00A5\u00AE\u00A7\u00B0\u00B2\u00B3");
    QTest::addRow("maths") << "&Integral;&micro;&para;&middot;&plusmn;&times;&divide;&SmallCircle;"
                           << QString::fromUtf8("\u222B\u00B5\u00B6\u00B7\u00B1\u00D7\u00F7\u2218");
    QTest::addRow("punctuation") << "&bull;&ndash;&trade;&delta;&Delta;&beta;&gamma;"
                                 << QString::fromUtf8("\u2022\u2013\u2122\u03B4\u0394\u03B2\u03B3");
    // Unknown names, and names without a semicolon, stay as written.
    QTest::addRow("unknown and unclosed") << "&nbsp; &lt &"
                                          << "&nbsp; &lt &";
}

void TestHintMarkup::entities()
{
    QFETCH(QString, markup);
    QFETCH(QString, shown);
    QCOMPARE(ReplaceHintEntities(markup), shown);
    // Without tags, the plain text is just the decoded text.
    QCOMPARE(HintPlainText(markup), shown);
}

void TestHintMarkup::escapedTagIsText()
{
    // Angle brackets produced by entities are text, never tags.
    const TZupHintLayout l = layout(QStringLiteral("&lt;b&gt;x"));
    QCOMPARE(l.markup.runs.size(), 1);
    QCOMPARE(l.markup.runs[0].text, QStringLiteral("<b>x"));
    QVERIFY(!l.markup.runs[0].font.bold);
    // Entities are not replaced inside tag values.
    const TZupHintLayout t = layout(QStringLiteral("a\tb"));
    QCOMPARE(t.markup.runs[0].text, QStringLiteral("a    b"));
    const TZupHintLayout v = layout(QStringLiteral("<fn:A&amp;B>x"));
    // The font family keeps &amp; exactly as written.
    QCOMPARE(v.markup.runs[0].font.family, QStringLiteral("A&amp;B"));
}

void TestHintMarkup::accessKeys_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("markup"); // what is laid out
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("plain"); // what a reader hears
    QTest::addRow("none") << "Create <b>CoCreateGuid</b> GUIDs"
                          << "Create <b>CoCreateGuid</b> GUIDs"
                          << ""
                          << "Create CoCreateGuid GUIDs";
    // An & marks the next character as the access key: it is underlined in the markup and returned
    // in upper case.
    QTest::addRow("plain text") << "Create <b>CoCreateGuid</b> co&mpatible GUIDs"
                                << "Create <b>CoCreateGuid</b> co<u>m</u>patible GUIDs"
                                << "M"
                                << "Create CoCreateGuid compatible GUIDs";
    QTest::addRow("inside a tag's run") << "<b>&CoCreateGuid</b>-kompatibel"
                                        << "<b><u>C</u>oCreateGuid</b>-kompatibel"
                                        << "C"
                                        << "CoCreateGuid-kompatibel";
    // Entities already in the caption are not marks; the first bare & that comes before a letter
    // is.
    QTest::addRow("entities stay entities") << "A &amp; &lt;B&gt; &x"
                                            << "A &amp; &lt;B&gt; <u>x</u>"
                                            << "X"
                                            << "A & <B> x";
    // && becomes an escaped ampersand, which shows as a single & in plain text.
    QTest::addRow("double mark is a sign") << "R&&D &tools"
                                           << "R&amp;D <u>t</u>ools"
                                           << "T"
                                           << "R&D tools";
    // Only the first mark becomes the key; later single marks are dropped.
    QTest::addRow("only the first mark counts") << "&one &two"
                                                << "<u>o</u>ne two"
                                                << "O"
                                                << "one two";
    // A mark before a tag is dropped without giving a key, and a trailing & stays as text.
    QTest::addRow("mark before a tag or at the end") << "a&<b>b</b>&"
                                                     << "a<b>b</b>&"
                                                     << ""
                                                     << "ab&";
    // An & inside a tag value is left alone.
    QTest::addRow("tag values untouched") << "<fn:A&B>&x"
                                          << "<fn:A&B><u>x</u>"
                                          << "X"
                                          << "x";
}

void TestHintMarkup::accessKeys()
{
    QFETCH(QString, caption);
    QFETCH(QString, markup);
    QFETCH(QString, key);
    QFETCH(QString, plain);
    const TZupHintAccessKey split = SplitHintAccessKey(caption);
    QCOMPARE(split.markup, markup);
    // No key is reported as a null character, compared here as an empty string.
    QCOMPARE(split.key.isNull() ? QString() : QString(split.key), key);
    QCOMPARE(HintPlainText(split.markup), plain);
}

void TestHintMarkup::fontSizes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected"); // -1: no change
    // Signed values are relative and others absolute; the result is held between 2 and 100.
    QTest::addRow("+2") << "+2" << 8 << 10;
    QTest::addRow("-2") << "-2" << 10 << 8;
    QTest::addRow("absolute") << "12" << 8 << 12;
    QTest::addRow("blanks around") << " 12 " << 8 << 12;
    QTest::addRow("200 is 100") << "200" << 8 << 100;
    QTest::addRow("1 is 2") << "1" << 8 << 2;
    QTest::addRow("+200 adds 100, stays 100") << "+200" << 8 << 100;
    QTest::addRow("-50 stays at 2") << "-50" << 8 << 2;
    // Empty, non-integer, doubly signed, blank-after-sign and beyond-int values give no change.
    QTest::addRow("empty") << "" << 8 << -1;
    QTest::addRow("not a number") << "big" << 8 << -1;
    QTest::addRow("decimal point") << "1.5" << 8 << -1;
    QTest::addRow("two signs") << "+-3" << 8 << -1;
    QTest::addRow("blank after sign") << "+ 2" << 8 << -1;
    QTest::addRow("beyond int") << "99999999999" << 8 << -1;
}

void TestHintMarkup::fontSizes()
{
    QFETCH(QString, value);
    QFETCH(int, current);
    QFETCH(int, expected);
    const auto size = applyHintFontSize(value, current);
    QCOMPARE(size.value_or(-1), expected);
}

void TestHintMarkup::fontNameTag()
{
    // Quotes and blanks are consumed with the tag; nothing of them shows.
    const TZupHintLayout l = layout(QStringLiteral("<fn:\"Courier New\">a<fs: 12 >b<fs:+2><fs:-2>c</fs>d"));
    // Four runs: a, b, c and d. The +2 and then -2 leave c at 12, and </fs> returns d to 8.
    QCOMPARE(l.markup.runs.size(), 4);
    QCOMPARE(l.markup.runs[0].text, QStringLiteral("a"));
    QCOMPARE(l.markup.runs[0].font.family, QStringLiteral("Courier New"));
    QCOMPARE(l.markup.runs[1].text, QStringLiteral("b"));
    QCOMPARE(l.markup.runs[1].font.pointSize, 12);
    QCOMPARE(l.markup.runs[2].font.pointSize, 12);
    QCOMPARE(l.markup.runs[3].font.pointSize, 8);
}

void TestHintMarkup::indentation_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<int>("firstX");
    QTest::addColumn<int>("secondLineX");
    // Each tag moves the pen one pixel before its own effect.
    QTest::addRow("ind") << "<ind:10>x\ny" << kPenX + 1 + 10 << kPenX;
    QTest::addRow("negative ind") << "<ind:-5>x\ny" << kPenX + 1 - 5 << kPenX;
    QTest::addRow("ind blanks") << "<ind: 7 >x\ny" << kPenX + 1 + 7 << kPenX;
    // An invalid value still costs the tag's pixel.
    QTest::addRow("ind not integer") << "<ind:abc>x\ny" << kPenX + 1 << kPenX;
    QTest::addRow("ind beyond int") << "<ind:99999999999>x\ny" << kPenX + 1 << kPenX;
    // aind sets the pen from the window's left edge, so the tag's pixel does not show.
    QTest::addRow("aind from the window edge") << "<aind:50>x\ny" << 50 << kPenX;
    QTest::addRow("negative aind") << "<aind:-3>x\ny" << -3 << kPenX;
    QTest::addRow("plain") << "x\ny" << kPenX << kPenX;
}

void TestHintMarkup::indentation()
{
    QFETCH(QString, markup);
    QFETCH(int, firstX);
    QFETCH(int, secondLineX);
    const TZupHintLayout l = layout(markup);
    QCOMPARE(l.markup.runs.size(), 2);
    QCOMPARE(l.markup.runs[0].rect.x(), firstX);
    QCOMPARE(l.markup.runs[1].rect.x(), secondLineX);
    QCOMPARE(l.markup.runs[1].line, 1);
}

void TestHintMarkup::lineAdvance_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<int>("lastLineY");
    // Lines of size + 5 pixels: 13 at the hint's 8 pt.
    QTest::addRow("hint font") << "a\nb" << kPenY + 13;
    // A break advances by the taller of two heights: the font current at the break and the tallest
    // text on the line. At 4 pt that is 9.
    QTest::addRow("smaller font at the break") << "<fs:4>a\nb" << kPenY + 9;
    QTest::addRow("smaller font, empty lines") << "<fs:4>\n\nb" << kPenY + 9 + 9;
    // 20 pt opened just before the break gives 25, even though the line's text is 8 pt.
    QTest::addRow("larger font opened before the break") << "a<fs:20>\nb" << kPenY + 25;
    QTest::addRow("larger text closed before the break") << "<fs:20>a</fs>\nb" << kPenY + 25;
    // 4 pt text closed before the break gives the 8 pt height of 13.
    QTest::addRow("smaller text closed before the break") << "<fs:4>a</fs>\nb" << kPenY + 13;
    // Each line advances by its own heights, so two 4 pt lines give 9 + 9.
    QTest::addRow("font left smaller by the line above") << "<fs:4>a\nb\nc" << kPenY + 9 + 9;
}

void TestHintMarkup::lineAdvance()
{
    QFETCH(QString, markup);
    QFETCH(int, lastLineY);
    const TZupHintLayout l = layout(markup);
    QCOMPARE(l.markup.runs.last().rect.y(), lastLineY);
    // lineTops records the same top as the last run.
    QCOMPARE(l.markup.lineTops.last(), lastLineY);
}

void TestHintMarkup::programRedReads_data()
{
    QTest::addColumn<TZupHintColorSet>("defaults");
    QTest::addColumn<TZupHintColorSet>("program");
    QTest::newRow("light") << TZupHintColorSet::lightDefaults() << TZupHintColorSet::programLight();
    QTest::newRow("dark") << TZupHintColorSet::darkDefaults() << TZupHintColorSet::programDark();
}

// "<c:mclRed>CoCreateGuid</c>" reads as text on the program's hints, in the
// red of the defaults' hue.
void TestHintMarkup::programRedReads()
{
    QFETCH(TZupHintColorSet, defaults);
    QFETCH(TZupHintColorSet, program);
    // The program's light red must read at least 4.5:1 on the background.
    const QColor red = program[TZupHintColor::mclLightRed];
    const double contrast = ContrastRatio(red, program[TZupHintColor::Background]);
    QVERIFY2(contrast >= 4.5, qPrintable(red.name() + QStringLiteral(" %1:1").arg(contrast)));
    // Only lightness may change; hue and saturation stay those of the defaults.
    QCOMPARE(red.hslHue(), defaults[TZupHintColor::mclLightRed].hslHue());
    QCOMPARE(red.hslSaturation(), defaults[TZupHintColor::mclLightRed].hslSaturation());
    // The background and dark red are taken over unchanged.
    QCOMPARE(program[TZupHintColor::Background], defaults[TZupHintColor::Background]);
    QCOMPARE(program[TZupHintColor::mclDarkRed], defaults[TZupHintColor::mclDarkRed]);
}

// A high-contrast palette's tool-tip colours, and every named colour
// readable on them.
void TestHintMarkup::paletteColorsRead()
{
    QPalette palette(Qt::white, Qt::black);
    palette.setColor(QPalette::ToolTipBase, Qt::black);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Highlight, Qt::yellow);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    // fromPalette takes the tool-tip base and text for background and text, and the highlight pair
    // for the arrow.
    const TZupHintColorSet set = TZupHintColorSet::fromPalette(palette);
    QCOMPARE(set[TZupHintColor::Background], QColor(Qt::black));
    QCOMPARE(set[TZupHintColor::Text], QColor(Qt::white));
    QCOMPARE(set[TZupHintColor::ArrowBackground], QColor(Qt::yellow));
    QCOMPARE(set[TZupHintColor::Arrow], QColor(Qt::black));
    // Every colour from mclDarkGray to the end of the set must read at 4.5:1 on the black tool-tip
    // base.
    for (int i = static_cast<int>(TZupHintColor::mclDarkGray); i < TZupHintColorCount; ++i)
        QVERIFY2(ContrastRatio(set.colors[i], Qt::black) >= 4.5, qPrintable(set.colors[i].name()));
}

void TestHintMarkup::winCompatHint()
{
    const TZupHintLayout l = layout(kWinCompatHint);
    // The \r\n splits the hint into two lines, and the tags split it into five runs.
    QCOMPARE(l.lineCount, 2);
    QCOMPARE(l.markup.runs.size(), 5);
    const QColor black(0, 0, 0);
    struct Expected
    {
        const char *text;
        int x;
        int y;
        bool bold;
        QColor color;
    };
    // Normal text 4 px a character, bold 6, plus one pixel after every run
    // and every tag.
    const Expected expected[] = {
        {"The first hex digit in the ", kPenX, kPenY, false, black},
        {"Data3", 130, kPenY, true, black},
        {" field = 4", 161, kPenY, false, black},
        {"CoCreateGuid", kPenX + 2, kPenY + 13, true, QColor(0xFF, 0x22, 0x22)},
        {" compatible.", kPenX + 2 + 72 + 2, kPenY + 13, false, black},
    };
    // Line one: 27 characters at 4 px from 21 end at 129, and the pixel for <b> puts Data3 at 130.
    // Five bold characters at 6 px end at 160, and </b> moves the next run to 161.
    for (int i = 0; i < 5; ++i) {
        const TZupHintRun &run = l.markup.runs[i];
        QCOMPARE(run.text, QString::fromUtf8(expected[i].text));
        QCOMPARE(run.rect.topLeft(), QPoint(expected[i].x, expected[i].y));
        QCOMPARE(run.font.bold, expected[i].bold);
        QCOMPARE(run.color, expected[i].color);
        // The background stays the set's white in every run.
        QCOMPARE(run.background, QColor(255, 255, 255));
    }
    // Line one's text ends at 201, and line two's at 145 (97 + 12 x 4).
    QCOMPARE(l.markup.lineWidths, (QList<int>{202 - kPenX + 2, 146 - kPenX + 2}));
    // The width is the wider line's 183 plus marginX 4, 7 and the arrow's 15. The height is two
    // 13-pixel lines plus marginY 4 and 4.
    QCOMPARE(l.windowSize, QSize(183 + 4 + 7 + 15, 13 * 2 + 4 + 4));
}

void TestHintMarkup::swapBytesHint()
{
    const TZupHintLayout l = layout(kSwapBytesHint);
    QCOMPARE(l.lineCount, 2);
    QStringList texts;
    QList<bool> bold;
    QList<int> xs;
    for (const TZupHintRun &run : l.markup.runs) {
        // Only the second line's runs are collected.
        if (run.line == 1) {
            texts << run.text;
            bold << run.font.bold;
            xs << run.rect.x();
        }
    }
    QCOMPARE(texts, (QStringList{"structure (", "Data1", ", ", "Data2", ", ", "Data3", ")"}));
    QCOMPARE(bold, (QList<bool>{false, true, false, true, false, true, false}));
    // Each opening and closing tag adds a pixel: 21 + 11 x 4 = 65, so Data1 starts at 66 and ends
    // at 96, and ", " begins at 97.
    QCOMPARE(xs, (QList<int>{kPenX, 66, 97, 106, 137, 146, 177}));
    // Line one is 52 characters at 4 px, plus 1 and 2.
    const int first = 52 * 4 + 1 + 2;
    QCOMPARE(l.markup.lineWidths[0], first);
    QCOMPARE(l.windowSize.width(), first + 4 + 7 + 15);
}

void TestHintMarkup::windowSize_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<int>("marginX");
    QTest::addColumn<int>("marginY");
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("arrow");
    QTest::addColumn<QSize>("expected");
    // "abc": 12 px of text + 1 after the run + 2 = 15.
    QTest::addRow("one line") << "abc" << 4 << 4 << 0 << true << QSize(15 + 4 + 7 + 15, 13 + 4 + 4);
    QTest::addRow("no arrow") << "abc" << 4 << 4 << 0 << false << QSize(15 + 4 + 7, 13 + 4 + 4);
    // marginX widens the window, while marginY and the extra bottom margin both make it taller.
    QTest::addRow("margins") << "abc" << 10 << 6 << 3 << true << QSize(15 + 10 + 7 + 15, 13 + 6 + 3 + 4);
    // The widest line, abcdef, sets the width: 24 + 1 + 2.
    QTest::addRow("three lines") << "a\r\nabcdef\nb" << 4 << 4 << 0 << true
                                 << QSize(24 + 1 + 2 + 4 + 7 + 15, 3 * 13 + 4 + 4);
    // An empty hint still has one line and the 3-pixel width.
    QTest::addRow("empty") << "" << 4 << 4 << 0 << true << QSize(3 + 4 + 7 + 15, 13 + 4 + 4);
    // Four tags with no text still move the pen four pixels.
    QTest::addRow("tags add a pixel") << "<b></b><i></i>" << 4 << 4 << 0 << true << QSize(7 + 4 + 7 + 15, 21);
    QTest::addRow("larger font makes room")
        << "<fs:20>ab" << 4 << 4 << 0 << true << QSize(1 + 20 + 1 + 2 + 4 + 7 + 15, kPenY + 25 + 4);
    // Moving the pen left of its start does not give a line width below that of an empty line.
    QTest::addRow("negative indent never narrows below 0")
        << "<ind:-500>" << 4 << 4 << 0 << true << QSize(3 + 4 + 7 + 15, 21);
    // The pen ends at 5, left of where "abcdef" ended (46): the line keeps
    // the width of what was drawn on it.
    QTest::addRow("pen moved back left keeps the drawn width")
        << "abcdef<aind:0>x" << 4 << 4 << 0 << true << QSize(46 - kPenX + 2 + 4 + 7 + 15, 21);
}

void TestHintMarkup::windowSize()
{
    QFETCH(QString, markup);
    QFETCH(int, marginX);
    QFETCH(int, marginY);
    QFETCH(int, extra);
    QFETCH(bool, arrow);
    QFETCH(QSize, expected);
    TZupHintLayoutOptions options = defaultOptions();
    options.marginX = marginX;
    options.marginY = marginY;
    options.extraBottomMargin = extra;
    options.showArrow = arrow;
    const TZupHintLayout l = layout(markup, options);
    QCOMPARE(l.windowSize, expected);
    // lineHeight stays the hint font's 13, even where a larger font sets the line advance.
    QCOMPARE(l.lineHeight, 13);
    // The text starts after the 1-pixel frame, the 15-pixel arrow when shown, and half the
    // horizontal margin.
    const int textLeft = 1 + (arrow ? 15 : 0) + marginX / 2;
    QCOMPARE(l.textArea.topLeft(), QPoint(textLeft, 1 + marginY / 2));
    QCOMPARE(l.arrowRect.isEmpty(), !arrow);
}

void TestHintMarkup::arrowOnRight()
{
    TZupHintLayoutOptions options = defaultOptions();
    options.arrowOnLeft = false;
    const TZupHintLayout l = layout(QStringLiteral("abc"), options);
    // Without the left arrow, the text starts after the frame, half the margin, and 3.
    QCOMPARE(l.markup.runs[0].rect.x(), 1 + 2 + 3);
    // The arrow strip runs down the right edge, 15 wide, inside the 1-pixel frame.
    QCOMPARE(l.arrowRect, QRect(l.windowSize.width() - 16, 1, 15, l.windowSize.height() - 2));
    // Moving the arrow to the other side changes nothing about the size.
    QCOMPARE(l.windowSize, layout(QStringLiteral("abc")).windowSize);
}

void TestHintMarkup::windowPosition_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    QTest::addColumn<bool>("arrowLeft");
    const QSize s(100, 50);
    // In the top-left quarter the window sits 12 px right of and below the cursor. Elsewhere the
    // gap is 5 px, with the window left of the cursor on the right half and above it on the lower
    // half, e.g. x = 900 - 100 - 5 = 795.
    QTest::addRow("top-left quarter, 12 px") << QPoint(100, 100) << s << QPoint(112, 112) << true;
    QTest::addRow("top-right, 5 px") << QPoint(900, 100) << s << QPoint(795, 105) << false;
    QTest::addRow("bottom-left, 5 px") << QPoint(100, 700) << s << QPoint(105, 645) << true;
    QTest::addRow("bottom-right, 5 px") << QPoint(900, 700) << s << QPoint(795, 645) << false;
    // The window is pushed back to keep its right edge on screen: 1000 - 900 = 100.
    QTest::addRow("kept on the screen") << QPoint(450, 100) << QSize(900, 50) << QPoint(100, 112) << true;
    // A window wider than the screen starts at its left edge.
    QTest::addRow("wider than the screen") << QPoint(100, 100) << QSize(2000, 50) << QPoint(0, 112) << true;
}

void TestHintMarkup::windowPosition()
{
    QFETCH(QPoint, cursor);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    QFETCH(bool, arrowLeft);
    const QRect screen(0, 0, 1000, 800);
    QCOMPARE(HintWindowPosition(cursor, size, screen), expected);
    // The arrow is on the left when the cursor is in the left half of the screen.
    QCOMPARE(HintArrowOnLeft(cursor, screen), arrowLeft);
}

void TestHintMarkup::badInput_data()
{
    QTest::addColumn<QString>("markup");
    // Long and repetitive inputs that must still end in a bounded window.
    QTest::addRow("100 000 characters") << QString(100000, u'x');
    QTest::addRow("100 000 characters, real breaks") << QStringLiteral("abc\n").repeated(25000);
    QTest::addRow("repeated bold") << QStringLiteral("<b>").repeated(30000) + QStringLiteral("x");
    QTest::addRow("repeated size growth") << QStringLiteral("<fs:+100>").repeated(5000) + QStringLiteral("x");
    // 5000 indents of 2 000 000 000 sum far beyond the int range, as do 5000 steps of +100 in
    // size.
    QTest::addRow("repeated indent") << QStringLiteral("<ind:2000000000>").repeated(5000) +
                                            QStringLiteral("x");
    QTest::addRow("repeated negative indent") << QStringLiteral("<ind:-2000000000>").repeated(5000) + "x";
    QTest::addRow("unclosed value tag, long") << QStringLiteral("<c:") + QString(100000, u'a');
    QTest::addRow("lone < everywhere") << QStringLiteral("<").repeated(100000);
    QTest::addRow("ampersands") << QStringLiteral("&amp;").repeated(20000);
    QTest::addRow("huge margins of entities") << QStringLiteral("&lt;b&gt;").repeated(10000);
    QTest::addRow("repeated colours") << QStringLiteral("<c:#F00><bg:1,2,3><fn:\"X\">").repeated(5000);
}

void TestHintMarkup::badInput()
{
    QFETCH(QString, markup);
    const TZupHintLayout l = layout(markup);
    // Every input must yield a window between 1 and TZupHintMaxExtent on both axes.
    QVERIFY(l.windowSize.width() >= 1 && l.windowSize.width() <= TZupHintMaxExtent);
    QVERIFY(l.windowSize.height() >= 1 && l.windowSize.height() <= TZupHintMaxExtent);
    // Sizes stay between 2 and 100, however many relative steps are applied.
    for (const TZupHintRun &run : l.markup.runs)
        QVERIFY(run.font.pointSize >= 2 && run.font.pointSize <= 100);
    // The real font measurer copes as well.
    const TZupHintLayout real = LayoutHint(markup, defaultOptions(), TZupFontMetricsMeasurer());
    // With the real measurer only the width bound is checked.
    QVERIFY(real.windowSize.width() <= TZupHintMaxExtent);
}

QTEST_MAIN(TestHintMarkup)
#include "tst_hintmarkup.moc"
