/*
 * Checks the GUID template language: parsing text with brace placeholders into a TGuidTemplate,
 * refusing bad text with a fault, a 1-based column and a message, and rendering a GUID through it
 * with lower-case and byte-swap switches. Most rows render one fixed sample GUID through the
 * Parsed and Render helpers and compare the text. Other slots compare templates with FormatGuid's
 * built-in forms over a small set of corner GUIDs, check the length bounds and the UTF-8 byte
 * writer, and test the starter output forms and the rules for naming them. Data-driven slots rely
 * on Qt Test calling each _data slot first and then running the slot once per row.
 */
#include <QRegularExpression>
#include <QTest>

#include "guid.h"
#include "guidtemplate.h"

namespace {

// Registry form with braces; every expected text in the placeholder rows is this GUID rendered.
const QString Sample = QStringLiteral("{6B29FC40-CA47-1067-B31D-00DD010662DA}");

// Parses Sample once per call; qFatal stops the whole run if it fails, since nearly every
// comparison below rests on this value.
TGuid SampleGuid()
{
    TGuid guid{};
    if (!TryRegistryTextToGuid(Sample, guid))
        qFatal("sample GUID does not parse");
    return guid;
}

// The template parsed; a refusal fails the calling test.
std::shared_ptr<const TGuidTemplate> Parsed(const QString &text)
{
    // The result is a variant holding either a TGuidTemplate or a TGuidTemplateError, so exactly
    // one of the two branches below applies.
    auto result = ParseGuidTemplate(text);
    if (const auto *error = std::get_if<TGuidTemplateError>(&result))
        qWarning("refused: %s at %d", qPrintable(error->Message), error->Column);
    // A refusal returns an empty pointer after the warning; callers must QVERIFY it or compare
    // against the "<refused>" text from Render.
    if (!std::holds_alternative<TGuidTemplate>(result))
        return {};
    // The parsed template is moved out of the variant into a shared_ptr to const, the same kind of
    // pointer TGuidRenderOptions::Template takes.
    return std::make_shared<const TGuidTemplate>(std::get<TGuidTemplate>(std::move(result)));
}

// Renders the sample GUID; a refused template yields "<refused>", which never equals an expected
// row, so the failure shows in the comparison.
QString Render(const QString &text, bool lowerCase = false, bool swapBytes = false)
{
    const auto parsed = Parsed(text);
    return parsed ? parsed->Render(SampleGuid(), lowerCase, swapBytes) : QStringLiteral("<refused>");
}

// A few GUIDs with the corners of each field: zeros, all bits, the sample.
QList<TGuid> CornerGuids()
{
    // Sample, all zeros, all ones and a value whose fields are 1, 2, 3 and a last byte of 1; all
    // ones gives the longest {int128} text, 39 digits.
    QList<TGuid> guids = {SampleGuid()};
    TGuid zero{};
    guids.append(zero);
    TGuid ones{0xFFFFFFFFu, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    guids.append(ones);
    TGuid low{1, 2, 3, {0, 0, 0, 0, 0, 0, 0, 1}};
    guids.append(low);
    return guids;
}

} // namespace

// Registers the two fault enums so QTest::addColumn and QFETCH can carry them as column types.
Q_DECLARE_METATYPE(TGuidTemplateFault)
Q_DECLARE_METATYPE(TOutputFormNameFault)

class TestGuidTemplate : public QObject
{
    Q_OBJECT

private slots:
    void placeholders_data();
    void placeholders();
    void everyPlaceholderIsListed();
    void escapes_data();
    void escapes();
    void refusals_data();
    void refusals();
    void longestTemplateIsAccepted();
    void lowerCaseTouchesHexOnly_data();
    void lowerCaseTouchesHexOnly();
    void swapMovesWhatTheBuiltInFormsMove_data();
    void swapMovesWhatTheBuiltInFormsMove();
    void agreesWithBuiltInForms_data();
    void agreesWithBuiltInForms();
    void int128OverTheWholeRange_data();
    void int128OverTheWholeRange();
    void lengthBoundHoldsTheLongestRendering_data();
    void lengthBoundHoldsTheLongestRendering();
    void nonAsciiTextRendersAsGiven();
    void renderOptionsCarryTheTemplate();
    void starterSetIsTheIssuedOne();
    void starterFormsAreValidLiterals_data();
    void starterFormsAreValidLiterals();
    void formNames_data();
    void formNames();
    void nameFaults_data();
    void nameFaults();
    void findFormByName();
    void microsoftOrder_data();
    void microsoftOrder();
    void microsoftOrderAfterSwap();
};

// Expected texts come from the sample; the bN rows take two hex digits at offset 2*N, so b0 is
// "6B" and b15 is "DA".
void TestGuidTemplate::placeholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("guid") << "{guid}"
                          << "6B29FC40-CA47-1067-B31D-00DD010662DA";
    QTest::newRow("hex") << "{hex}"
                         << "6B29FC40CA471067B31D00DD010662DA";
    QTest::newRow("d1") << "{d1}"
                        << "6B29FC40";
    QTest::newRow("d2") << "{d2}"
                        << "CA47";
    QTest::newRow("d3") << "{d3}"
                        << "1067";
    QTest::newRow("d4") << "{d4}"
                        << "B31D00DD010662DA";
    const QString hex = QStringLiteral("6B29FC40CA471067B31D00DD010662DA");
    for (int i = 0; i < 16; ++i)
        QTest::addRow("b%d", i) << QStringLiteral("{b%1}").arg(i) << hex.mid(2 * i, 2);
    // The 128-bit value of the 32 hex digits in text order, written in decimal.
    QTest::newRow("int128") << "{int128}"
                            << "142445396020610330655230727610167616218";
    // Sixteen bytes give 24 Base64 characters ending in "=="; the URL form drops that padding and
    // keeps 22.
    QTest::newRow("base64") << "{base64}"
                            << "ayn8QMpHEGezHQDdAQZi2g==";
    QTest::newRow("base64url") << "{base64url}"
                               << "ayn8QMpHEGezHQDdAQZi2g";
    QTest::newRow("ulid") << "{ulid}"
                          << "3B57Y41JJ721KV6780VM0GCRPT";
    // An empty template is accepted and renders as empty text, not as a refusal.
    QTest::newRow("empty template") << ""
                                    << "";
    QTest::newRow("text only") << "no GUID here"
                               << "no GUID here";
    QTest::newRow("text around") << "x={d1};"
                                 << "x=6B29FC40;";
    QTest::newRow("twice") << "{d2}{d2}"
                           << "CA47CA47";
}

void TestGuidTemplate::placeholders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Render(text), expected);
}

// The expected count adds up to 45: six whole and field forms ({guid}, {hex}, {d1} to {d4}),
// sixteen bytes, four other encodings, then the nineteen ":ms" forms.
void TestGuidTemplate::everyPlaceholderIsListed()
{
    const QStringList names = GuidTemplatePlaceholders();
    // Then those that take ":ms": {hex}, {b0} to {b15} and the two Base64 forms.
    QCOMPARE(names.size(), 6 + 16 + 4 + 1 + 16 + 2);
    QVERIFY(names.contains(QStringLiteral("{ulid}")));
    QVERIFY(names.contains(QStringLiteral("{b15:ms}")));
    // Each listed name must parse on its own as a complete template.
    for (const QString &name : names)
        QVERIFY2(std::holds_alternative<TGuidTemplate>(ParseGuidTemplate(name)), qPrintable(name));
}

// A doubled brace stands for one literal brace; "{{{guid}}}" reads as an escaped brace, a
// placeholder and another escaped brace.
void TestGuidTemplate::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("open") << "{{"
                          << "{";
    QTest::newRow("close") << "}}"
                           << "}";
    QTest::newRow("braces round a placeholder") << "{{{guid}}}"
                                                << "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
    QTest::newRow("escaped name is text") << "{{guid}}"
                                          << "{guid}";
    QTest::newRow("four braces") << "{{{{"
                                 << "{{";
    QTest::newRow("C initializer") << "{{ 0x{b0} }}"
                                   << "{ 0x6B }";
}

void TestGuidTemplate::escapes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Render(text), expected);
    // Doubling every brace of a text gives a template that renders the text.
    QCOMPARE(Render(EscapeGuidTemplateText(expected)), expected);
}

// The column is 1-based and points at the opening brace of the bad placeholder, or at the lone
// brace itself; whole-text faults leave the subject empty.
void TestGuidTemplate::refusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("named"); // what the message must quote
    QTest::addColumn<TGuidTemplateFault>("fault");
    QTest::addColumn<QString>("subject");
    const auto unknown = TGuidTemplateFault::UnknownPlaceholder;
    const auto lone = TGuidTemplateFault::LoneBrace;
    // "ab{uuid}" puts the brace third, so the column is 3.
    QTest::newRow("unknown") << "ab{uuid}" << 3 << "{uuid}" << unknown << "{uuid}";
    QTest::newRow("upper case name") << "{GUID}" << 1 << "{GUID}" << unknown << "{GUID}";
    QTest::newRow("blank inside") << "{ guid }" << 1 << "{ guid }" << unknown << "{ guid }";
    QTest::newRow("empty braces") << "x{}" << 2 << "{}" << unknown << "{}";
    QTest::newRow("b16") << "{b16}" << 1 << "{b16}" << unknown << "{b16}";
    QTest::newRow(":ms where it has no meaning") << "{guid:ms}" << 1 << "{guid:ms}" << unknown << "{guid:ms}";
    QTest::newRow(":ms on a field") << "x{d1:ms}" << 2 << "{d1:ms}" << unknown << "{d1:ms}";
    QTest::newRow(":ms on the ULID") << "{ulid:ms}" << 1 << "{ulid:ms}" << unknown << "{ulid:ms}";
    QTest::newRow("modifier in upper case") << "{hex:MS}" << 1 << "{hex:MS}" << unknown << "{hex:MS}";
    QTest::newRow("lone open at end") << "{guid}{" << 7 << "\"{\"" << lone << "{";
    QTest::newRow("lone open before another") << "{a{guid}" << 1 << "\"{\"" << lone << "{";
    QTest::newRow("unclosed") << "{guid" << 1 << "\"{\"" << lone << "{";
    QTest::newRow("lone close") << "a}b" << 2 << "\"}\"" << lone << "}";
    // After "{{", "{guid}" and "}}" the eleventh character, a fourth close, has nothing to pair
    // with.
    QTest::newRow("third close") << "{{{guid}}}}" << 11 << "\"}\"" << lone << "}";
    // One character over the limit is refused at the first character past it, and the message must
    // quote 1024.
    QTest::newRow("over the limit") << QString(MaxGuidTemplateLength + 1, u'x') << MaxGuidTemplateLength + 1
                                    << "1024" << TGuidTemplateFault::TooLong << "";
    // Columns count characters as a terminal shows them, not UTF-16 units.
    QTest::newRow("column counts characters")
        << QStringLiteral("\u00e9\U0001F600{x}") << 3 << "{x}" << unknown << "{x}";
    // The emoji takes two UTF-16 units but one column, so the brace sits in column 2.
    QTest::newRow("non-BMP character first")
        << QStringLiteral("\U0001F600{x}") << 2 << "{x}" << unknown << "{x}";
    QTest::newRow("lone brace after two non-BMP characters")
        << QStringLiteral("\U0001F600\U0001F601}") << 3 << "\"}\"" << lone << "}";
    // Half a character: the settings file, in UTF-8, could not keep it.
    const auto half = TGuidTemplateFault::LoneSurrogate;
    // Column 3 is the unpaired high surrogate right after "ab"; the fault is reported before the
    // placeholder behind it is looked at.
    QTest::newRow("lone high surrogate")
        << QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("{guid}") << 3 << "surrogate" << half << "";
    QTest::newRow("lone low surrogate")
        << QStringLiteral("{guid}") + QChar(0xDC00) << 7 << "surrogate" << half << "";
    QTest::newRow("high surrogate at the end")
        << QStringLiteral("x\U0001F600") + QChar(0xD83D) << 3 << "surrogate" << half << "";
    // A low half followed by a high half pairs with nothing, so the first unit is already refused,
    // in column 1.
    QTest::newRow("halves swapped") << QString(QChar(0xDE00)) + QChar(0xD83D) << 1 << "surrogate" << half
                                    << "";
    QTest::newRow("half before a placeholder it would end")
        << QString(QChar(0xD83D)) + QStringLiteral("{nope}") << 1 << "surrogate" << half << "";
}

// All four fields of the error are checked, and the message only has to contain the quoted text
// from the data row.
void TestGuidTemplate::refusals()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QString, named);
    QFETCH(TGuidTemplateFault, fault);
    QFETCH(QString, subject);
    const auto result = ParseGuidTemplate(text);
    const auto *error = std::get_if<TGuidTemplateError>(&result);
    QVERIFY(error);
    QCOMPARE(error->Column, column);
    QCOMPARE(error->Fault, fault);
    QCOMPARE(error->Subject, subject);
    QVERIFY2(error->Message.contains(named), qPrintable(error->Message));
}

// Template exactly at the limit: MaxGuidTemplateLength-6 plain characters plus the six of
// "{guid}", which expands to 36 (32 hex digits and four hyphens).
void TestGuidTemplate::longestTemplateIsAccepted()
{
    const QString text = QString(MaxGuidTemplateLength - 6, u'x') + QStringLiteral("{guid}");
    QCOMPARE(Render(text).size(), MaxGuidTemplateLength - 6 + 36);
}

// Lower case changes hex digits only: literal text and Base64 keep their case, ULID letters are
// lowered, and decimal digits have no case.
void TestGuidTemplate::lowerCaseTouchesHexOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("guid") << "{guid}"
                          << "6b29fc40-ca47-1067-b31d-00dd010662da";
    QTest::newRow("hex") << "{hex}"
                         << "6b29fc40ca471067b31d00dd010662da";
    // {d4} is the last two groups joined without a hyphen, so the only hyphens are the template's
    // own.
    QTest::newRow("fields") << "{d1}-{d2}-{d3}-{d4}"
                            << "6b29fc40-ca47-1067-b31d00dd010662da";
    QTest::newRow("bytes") << "{b0}{b15}"
                           << "6bda";
    QTest::newRow("text keeps its case") << "GUID {b1}"
                                         << "GUID 29";
    QTest::newRow("base64 keeps its case") << "{base64}"
                                           << "ayn8QMpHEGezHQDdAQZi2g==";
    QTest::newRow("ulid") << "{ulid}"
                          << "3b57y41jj721kv6780vm0gcrpt";
    QTest::newRow("int128") << "{int128}"
                            << "142445396020610330655230727610167616218";
}

void TestGuidTemplate::lowerCaseTouchesHexOnly()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Render(text, true), expected);
}

// Swapping reverses the bytes of the first three groups: 6B29FC40 becomes 40FC296B, CA47 becomes
// 47CA, 1067 becomes 6710, and the last eight bytes stay.
void TestGuidTemplate::swapMovesWhatTheBuiltInFormsMove_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("guid") << "{guid}"
                          << "40FC296B-47CA-6710-B31D-00DD010662DA";
    QTest::newRow("hex") << "{hex}"
                         << "40FC296B47CA6710B31D00DD010662DA";
    QTest::newRow("d1 d2 d3 move") << "{d1} {d2} {d3}"
                                   << "40FC296B 47CA 6710";
    QTest::newRow("d4 stays") << "{d4}"
                              << "B31D00DD010662DA";
    // After the swap b0 is the old byte 3 (40) and b7 the old byte 6 (10); b8 and b15 are
    // unchanged.
    QTest::newRow("b0 b7 move, b8 b15 stay") << "{b0} {b7} {b8} {b15}"
                                             << "40 10 B3 DA";
    QTest::newRow("base64 of the moved bytes") << "{base64url}"
                                               << "QPwpa0fKZxCzHQDdAQZi2g";
}

void TestGuidTemplate::swapMovesWhatTheBuiltInFormsMove()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Render(text, false, true), expected);
}

// Each row pairs a template with the index of the built-in form it must reproduce through
// FormatGuid.
void TestGuidTemplate::agreesWithBuiltInForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("formatIndex");
    QTest::newRow("registry") << "{{{guid}}}" << 0;
    QTest::newRow("hex xx-xx") << "{guid}" << 3;
    QTest::newRow("hex") << "{hex}" << 4;
    QTest::newRow("urn") << "urn:uuid:{guid}" << 5;
    QTest::newRow("C++ members")
        << "0x{d1}, 0x{d2}, 0x{d3}, 0x{b8}, 0x{b9}, 0x{b10}, 0x{b11}, 0x{b12}, 0x{b13}, "
           "0x{b14}, 0x{b15}"
        << 7;
}

// Four corner GUIDs times both case and swap settings make sixteen comparisons per row against
// FormatGuid with the same options.
void TestGuidTemplate::agreesWithBuiltInForms()
{
    QFETCH(QString, text);
    QFETCH(int, formatIndex);
    const auto parsed = Parsed(text);
    QVERIFY(parsed);
    for (const TGuid &guid : CornerGuids())
        for (const bool lower : {false, true})
            for (const bool swap : {false, true}) {
                TGuidRenderOptions options;
                options.FormatIndex = formatIndex;
                options.LowerCase = lower;
                options.SwapBytes = swap;
                QCOMPARE(parsed->Render(guid, lower, swap), FormatGuid(guid, options));
            }
}

// Bit 64 is the lowest bit of the third group, because the last two groups hold the low 64 bits;
// 2^128-1 is the 39-digit maximum.
void TestGuidTemplate::int128OverTheWholeRange_data()
{
    QTest::addColumn<QString>("guid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << "{00000000-0000-0000-0000-000000000000}"
                          << "0";
    QTest::newRow("one") << "{00000000-0000-0000-0000-000000000001}"
                         << "1";
    QTest::newRow("10^9") << "{00000000-0000-0000-0000-00003B9ACA00}"
                          << "1000000000";
    QTest::newRow("2^64") << "{00000000-0000-0001-0000-000000000000}"
                          << "18446744073709551616";
    QTest::newRow("2^128-1") << "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"
                             << "340282366920938463463374607431768211455";
}

void TestGuidTemplate::int128OverTheWholeRange()
{
    QFETCH(QString, guid);
    QFETCH(QString, expected);
    TGuid value{};
    QVERIFY(TryRegistryTextToGuid(guid, value));
    // Parsed would return null for a refused template; "{int128}" is a listed placeholder, so the
    // pointer is used directly.
    QCOMPARE(Parsed(QStringLiteral("{int128}"))->Render(value, false, false), expected);
}

// One row per listed placeholder plus a mixed text, where the é counts as one character but two
// UTF-8 bytes, so the two bounds differ.
void TestGuidTemplate::lengthBoundHoldsTheLongestRendering_data()
{
    QTest::addColumn<QString>("text");
    for (const QString &name : GuidTemplatePlaceholders())
        QTest::newRow(qPrintable(name)) << name;
    QTest::newRow("mixed") << "\u00e9{{{int128}}}\t{base64}";
}

void TestGuidTemplate::lengthBoundHoldsTheLongestRendering()
{
    QFETCH(QString, text);
    const auto parsed = Parsed(text);
    QVERIFY(parsed);
    qsizetype longest = 0;
    for (const TGuid &guid : CornerGuids()) {
        const QString rendered = parsed->Render(guid, false, false);
        // Both the UTF-16 length and the UTF-8 byte count of every rendering must stay within the
        // template's bounds.
        QVERIFY(rendered.size() <= parsed->LengthBound());
        QVERIFY(rendered.toUtf8().size() <= parsed->ByteLengthBound());
        longest = std::max(longest, rendered.size());
    }
    // The bound is reached: all bits set is the longest decimal number.
    QCOMPARE(longest, parsed->LengthBound());
}

// Literal text passes through unchanged, including a non-BMP emoji, quotes, tabs and brackets.
void TestGuidTemplate::nonAsciiTextRendersAsGiven()
{
    const QString text = QStringLiteral("\u00ab{d1}\u00bb \t= ; \"'[x] \U0001F600");
    const auto parsed = Parsed(text);
    QVERIFY(parsed);
    QVERIFY(!parsed->IsAscii());
    QCOMPARE(parsed->Render(SampleGuid(), false, false),
             QStringLiteral("\u00ab6B29FC40\u00bb \t= ; \"'[x] \U0001F600"));
    // 256 bytes are enough for this short text, whose UTF-8 form is at most a few dozen bytes;
    // RenderBytes returns the end of what it wrote.
    char bytes[256];
    const char *end = parsed->RenderBytes(bytes, SampleGuid(), false, false);
    QCOMPARE(QString::fromUtf8(bytes, end - bytes), parsed->Render(SampleGuid(), false, false));
}

// When a template is set, it replaces the built-in form, while prefix, suffix, line end and lower
// case still apply around and through it.
void TestGuidTemplate::renderOptionsCarryTheTemplate()
{
    TGuidRenderOptions options;
    options.FormatIndex = 7; // ignored once a template is set
    options.LowerCase = true;
    options.Prefix = QStringLiteral("<");
    options.Suffix = QStringLiteral(">");
    options.LineEnd = QStringLiteral("\n");
    options.Template = Parsed(QStringLiteral("new Guid(\"{guid}\")"));
    QCOMPARE(FormatGuid(SampleGuid(), options),
             QStringLiteral("<new Guid(\"6b29fc40-ca47-1067-b31d-00dd010662da\")>\n"));
    QString list;
    // Appending twice must give two whole formatted lines back to back, with the line end after
    // each.
    AppendFormattedGuid(list, SampleGuid(), options);
    AppendFormattedGuid(list, SampleGuid(), options);
    QCOMPARE(list, FormatGuid(SampleGuid(), options).repeated(2));
}

// The starter forms must come in exactly this order; findFormByName relies on the same order for
// its indexes.
void TestGuidTemplate::starterSetIsTheIssuedOne()
{
    const QStringList names = {"C#",        "Java",       "Rust", "Go",         "Python",  "JSON",
                               "Swift",     "PowerShell", "SQL",  "PostgreSQL", "C bytes", "Active Directory",
                               "Oracle RAW"};
    QStringList starterNames;
    for (const TOutputForm &form : StarterOutputForms()) {
        starterNames.append(form.Name);
        // Every starter name must pass the same naming rules a user-made form goes through, and
        // each template must parse.
        QVERIFY2(!RefuseOutputFormName(form.Name), qPrintable(form.Name));
        QVERIFY2(std::holds_alternative<TGuidTemplate>(ParseGuidTemplate(form.Template)),
                 qPrintable(form.Name));
    }
    QCOMPARE(starterNames, names);
}

void TestGuidTemplate::starterFormsAreValidLiterals_data()
{
    // Each language's literal, with the GUID string as its parser takes it.
    const QString guid =
        QStringLiteral("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    const QString byte = QStringLiteral("0x[0-9A-Fa-f]{2}");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("C#") << "C#" << QStringLiteral(R"(new Guid\("%1"\))").arg(guid);
    QTest::newRow("Java") << "Java" << QStringLiteral(R"(UUID\.fromString\("%1"\))").arg(guid);
    QTest::newRow("Rust") << "Rust" << QStringLiteral(R"(uuid!\("%1"\))").arg(guid);
    QTest::newRow("Go") << "Go" << QStringLiteral(R"(uuid\.MustParse\("%1"\))").arg(guid);
    QTest::newRow("Python") << "Python" << QStringLiteral(R"(UUID\('%1'\))").arg(guid);
    QTest::newRow("JSON") << "JSON" << QStringLiteral(R"("%1")").arg(guid);
    QTest::newRow("Swift") << "Swift" << QStringLiteral(R"(UUID\(uuidString: "%1"\)!)").arg(guid);
    QTest::newRow("PowerShell") << "PowerShell" << QStringLiteral(R"(\[guid\]'%1')").arg(guid);
    QTest::newRow("SQL") << "SQL" << QStringLiteral(R"('%1')").arg(guid);
    QTest::newRow("PostgreSQL") << "PostgreSQL" << QStringLiteral(R"('%1'::uuid)").arg(guid);
    QTest::newRow("C bytes") << "C bytes" << QStringLiteral(R"(\{ %1(, %1){15} \})").arg(byte);
    // 128 bits fill 21 Base64 characters with 126 bits, so the last character holds 2 bits and
    // four zero bits, leaving only A, Q, g or w before "==".
    QTest::newRow("Active Directory") << "Active Directory" << QStringLiteral("[A-Za-z0-9+/]{21}[AQgw]==");
    QTest::newRow("Oracle RAW") << "Oracle RAW" << QStringLiteral(R"(HEXTORAW\('[0-9A-Fa-f]{32}'\))");
}

// anchoredPattern forces the whole rendering to match; every corner GUID is tried with both case
// and swap settings.
void TestGuidTemplate::starterFormsAreValidLiterals()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    const QRegularExpression literal(QRegularExpression::anchoredPattern(pattern));
    QVERIFY(literal.isValid());
    const qsizetype index = FindOutputForm(StarterOutputForms(), name);
    QVERIFY(index >= 0);
    const auto parsed = Parsed(StarterOutputForms().at(index).Template);
    QVERIFY(parsed);
    for (const TGuid &guid : CornerGuids())
        for (const bool lower : {false, true})
            for (const bool swap : {false, true}) {
                const QString rendered = parsed->Render(guid, lower, swap);
                QVERIFY2(literal.match(rendered).hasMatch(), qPrintable(rendered));
            }
    // The C byte array lists the bytes in {hex} order.
    if (name == u"C bytes")
        QCOMPARE(
            parsed->Render(SampleGuid(), false, false),
            QStringLiteral("{ 0x6B, 0x29, 0xFC, 0x40, 0xCA, 0x47, 0x10, 0x67, 0xB3, 0x1D, 0x00, 0xDD, 0x01, "
                           "0x06, 0x62, 0xDA }"));
}

// Names are refused when empty or blank, padded at either end, holding control characters,
// numeric, equal to a built-in key in any case or braced form, too long, or holding half a
// surrogate pair.
void TestGuidTemplate::formNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Kotlin" << true;
    QTest::newRow("inner blank") << "C bytes" << true;
    QTest::newRow("non-ASCII") << "Gu\u00efd" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("leading blank") << " Go" << false;
    QTest::newRow("tab inside") << "a\tb" << false;
    QTest::newRow("built-in key") << "URN" << false;
    QTest::newRow("built-in key any case") << "hexh" << false;
    QTest::newRow("built-in braced key") << "{HEX}" << false;
    QTest::newRow("index") << "11" << false;
    QTest::newRow("any number") << "42" << false;
    QTest::newRow("signed number") << "-1" << false;
    QTest::newRow("too long") << QString(MaxOutputFormNameLength + 1, u'n') << false;
    // A name of exactly MaxOutputFormNameLength characters is accepted; one more is refused.
    QTest::newRow("longest") << QString(MaxOutputFormNameLength, u'n') << true;
    QTest::newRow("whole non-BMP character") << "Smile\U0001F600" << true;
    QTest::newRow("lone surrogate") << QStringLiteral("Smile") + QChar(0xD83D) << false;
}

void TestGuidTemplate::formNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    const std::optional<TOutputFormNameError> refusal = RefuseOutputFormName(name);
    QCOMPARE(!refusal.has_value(), accepted);
    if (refusal)
        QVERIFY(!refusal->Message.isEmpty());
}

// Column 0 marks a fault of the whole name; a lone surrogate gets its 1-based position, so "ab"
// followed by a high half gives 3.
void TestGuidTemplate::nameFaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TOutputFormNameFault>("fault");
    QTest::addColumn<int>("column");
    using enum TOutputFormNameFault;
    QTest::newRow("empty") << "" << Empty << 0;
    QTest::newRow("blank") << " " << Empty << 0;
    QTest::newRow("trailing blank") << "Go " << BlankAtEnds << 0;
    QTest::newRow("too long") << QString(MaxOutputFormNameLength + 1, u'n') << TooLong << 0;
    QTest::newRow("line break inside") << "a\nb" << ControlCharacter << 0;
    QTest::newRow("lone high surrogate") << QStringLiteral("ab") + QChar(0xD800) << LoneSurrogate << 3;
    QTest::newRow("lone low surrogate")
        << QString(QChar(0xDC00)) + QStringLiteral("ab") << LoneSurrogate << 1;
    // A leading plus sign still makes the name a number.
    QTest::newRow("number") << "+7" << Number << 0;
    QTest::newRow("built-in key") << "reg" << FormatKey << 0;
}

// Each refusal says which rule refused the name, for a text of its own.
void TestGuidTemplate::nameFaults()
{
    QFETCH(QString, name);
    QFETCH(TOutputFormNameFault, fault);
    QFETCH(int, column);
    const std::optional<TOutputFormNameError> refusal = RefuseOutputFormName(name);
    QVERIFY(refusal);
    QCOMPARE(refusal->Fault, fault);
    QCOMPARE(refusal->Column, column);
    QVERIFY(!refusal->Message.isEmpty());
}

// Lookup ignores case and surrounding blanks and returns the index in the list, or -1 when nothing
// matches or the list is empty.
void TestGuidTemplate::findFormByName()
{
    const QList<TOutputForm> &forms = StarterOutputForms();
    QCOMPARE(FindOutputForm(forms, u"C#"), 0);
    QCOMPARE(FindOutputForm(forms, u"c bytes"), 10);
    QCOMPARE(FindOutputForm(forms, u"oracle raw"), forms.size() - 1);
    QCOMPARE(FindOutputForm(forms, u" postgresql "), 9);
    QCOMPARE(FindOutputForm(forms, u"Kotlin"), -1);
    QCOMPARE(FindOutputForm({}, u"C#"), -1);
}

// .NET's Guid.ToByteArray() of 6B29FC40-CA47-1067-B31D-00DD010662DA: the
// documented layout keeps the int _a and the shorts _b and _c little-endian,
// then the eight bytes _d to _k as they stand.
const QByteArray DotNetBytes = QByteArray::fromHex("40FC296B47CA6710B31D00DD010662DA");

// Each ":ms" form is checked against the same reordered bytes: bN:ms is byte N of that array, and
// hex and Base64 encode all sixteen.
void TestGuidTemplate::microsoftOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hex:ms") << "{hex:ms}" << QString::fromLatin1(DotNetBytes.toHex().toUpper());
    for (int i = 0; i < 16; ++i)
        QTest::addRow("b%d:ms", i) << QStringLiteral("{b%1:ms}").arg(i)
                                   << QString::fromLatin1(DotNetBytes.mid(i, 1).toHex().toUpper());
    QTest::newRow("base64:ms") << "{base64:ms}" << QString::fromLatin1(DotNetBytes.toBase64());
    QTest::newRow("base64url:ms") << "{base64url:ms}"
                                  << QString::fromLatin1(DotNetBytes.toBase64(
                                         QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // ":ms" applies per placeholder; a plain {guid} beside it keeps text order.
    QTest::newRow("beside the plain placeholder")
        << "{guid} {base64:ms}"
        << "6B29FC40-CA47-1067-B31D-00DD010662DA QPwpa0fKZxCzHQDdAQZi2g==";
    QTest::newRow("Oracle RAW") << "HEXTORAW('{hex:ms}')"
                                << "HEXTORAW('40FC296B47CA6710B31D00DD010662DA')";
}

void TestGuidTemplate::microsoftOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Rendered with neither switch, so only the ":ms" modifier reorders the bytes.
    QCOMPARE(Render(text), expected);
    // Lower case as without ":ms": the hex digits only.
    if (text.count(u'{') == 1 && text.startsWith(u'{'))
        QCOMPARE(Render(text, true), text.contains(u"base64") ? expected : expected.toLower());
}

// ":ms" reverses what the placeholder gives without it: after Swap bytes
// that is the text order again.
void TestGuidTemplate::microsoftOrderAfterSwap()
{
    // With the swap switch on, ":ms" gives the plain text order again, and the plain form gives
    // the ":ms" order.
    for (const TGuid &guid : CornerGuids()) {
        const auto msHex = Parsed(QStringLiteral("{hex:ms}|{base64:ms}|{b0:ms}{b7:ms}{b8:ms}"));
        const auto plain = Parsed(QStringLiteral("{hex}|{base64}|{b0}{b7}{b8}"));
        QCOMPARE(msHex->Render(guid, false, true), plain->Render(guid, false, false));
        QCOMPARE(msHex->Render(guid, false, false), plain->Render(guid, false, true));
    }
}

// Runs the slots without creating a QApplication, since no test here needs an event loop or
// widgets.
QTEST_APPLESS_MAIN(TestGuidTemplate)
#include "tst_guidtemplate.moc"
