/*
 * Exercises the command-line parser on its own: turning a command line into parameters,
 * classifying each one, binding values to registered options, recording errors and unknown
 * parameters, and building usage text. A parser is made from a text or a list whose first entry is
 * the program, options are registered, Parse is called, and only then are values, errors and lists
 * read back. Error lines give a name, a message and a position counted from 1 among the non-empty
 * parameters, joined with CR LF.
 */
#include "cmdlineparser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

namespace {

// Errors, usage lines and the parsed-parameter dump all separate lines with CR LF.
const QString CRLF = QStringLiteral("\r\n");

// Adds no break after the last line, which is how GetUsage and ErrorsToStr end; a trailing empty
// entry gives a closing break, as the parsed dump needs.
QString Lines(const QStringList &lines)
{
    return lines.join(CRLF);
}

// A parser over the given parameters, as if the run time had delivered them
// after a program path.
TZuCmdLineParser ParserFor(const QStringList &params)
{
    // The first entry is the program path; the parser keeps it in CommandLine only and starts its
    // run-time parameters after it.
    return TZuCmdLineParser(QStringList{QStringLiteral("prog")} + params);
}

// The arguments are short name, long name, value kind, extra flag, hidden flag, description,
// placeholder and category. Registration order fixes the indexes: c is 0, V 1, l 2, u 3, g 4, pf 5
// and the long-only left 6, which gives seven long names and six short ones.
void RegisterSample(TZuCmdLineParser &parser)
{
    parser.RegisterOption("c", "count", cvtRequired, false, false, "Number.", "NUM", "GUID");
    parser.RegisterOption("V", "version", cvtNone, false, false, "Version.", "", "Info");
    parser.RegisterOption("l", "lower-case", cvtNone, false, false, "Lower.", "", "GUID");
    parser.RegisterOption("u", "upper-case", cvtNone, false, false, "Upper.", "", "GUID");
    parser.RegisterOption("g", "autogen", cvtOptional, false, false, "Auto.", "0|1", "General");
    parser.RegisterOption("pf", "prefix", cvtRequired, false, false, "Prefix.", "STR", "GUID");
    parser.RegisterLongOption("left", cvtRequired, false, false, "Left.", "INT", "SizePos");
}

// A parser over the parameters with the sample options, parsed.
TZuCmdLineParser ParsedSample(const QStringList &params)
{
    TZuCmdLineParser parser = ParserFor(params);
    RegisterSample(parser);
    parser.Parse();
    return parser;
}

// The columns of a row that parses parameters against the sample options.
void AddParseColumns()
{
    // Columns: the parameters, an option to query by either name, whether it should exist, its
    // unquoted value and the expected error text.
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("errors");
}

// Parses the row's parameters and checks what it says of its option and
// the errors.
void CheckParseRow(bool slashPrefix)
{
    QFETCH(QStringList, params);
    QFETCH(QString, option);
    QFETCH(bool, exists);
    QFETCH(QString, value);
    QFETCH(QString, errors);

    TZuCmdLineParser parser = ParserFor(params);
    // The slash setting must be applied before Parse, since it decides whether a slash-led
    // parameter is an option.
    parser.SetSlashPrefix(slashPrefix);
    RegisterSample(parser);
    parser.Parse();
    QCOMPARE(parser.IsOptionExists(option), exists);
    // A registered option that was not given returns an empty value, not the default, so the
    // default string never shows up among the expected values.
    QCOMPARE(parser.GetOptionValue(option, "default"), value);
    // ErrorsToStr lists option errors first and unknown parameters after them, each as name,
    // message and position, with nothing after the last line.
    QCOMPARE(parser.ErrorsToStr(), errors);
}

// The program's own option table, used to check the usage text it shows.
void RegisterProgramOptions(TZuCmdLineParser &p)
{
    // Twenty-eight registrations in the order and categories that the usage rows below expect.
    const QString general = "General", guid = "GUID", sizePos = "SizePos", info = "Info";
    p.RegisterLongOption("reset", cvtNone, false, false, "Reset all parameters to default values.", "",
                         general);
    p.RegisterOption("i", "inifile", cvtRequired, false, false,
                     "INI file, which will be used to read and store settings.", "FILE", general);
    p.RegisterLongOption("nosave", cvtNone, false, false, "Do not save settings to INI file.", "", general);
    p.RegisterLongOption("noload", cvtNone, false, false, "Do not load settings from INI file.", "", general);
    p.RegisterOption("g", "autogen", cvtOptional, false, false,
                     "Auto generate GUIDs. 0 = false, 1 = true. Default value: 1.", "0|1", general);
    p.RegisterOption("of", "output-file", cvtRequired, false, false,
                     "Output file. If specified, all GUIDs will be saved to output file.", "FILE", general);
    p.RegisterOption("ee", "esc-exit", cvtNone, false, false, "Exit the program by pressing the ESC key.", "",
                     general);
    p.RegisterLongOption("close", cvtNone, false, false, "Auto close.", "", general);
    p.RegisterOption("c", "count", cvtRequired, false, false, "Number of GUIDs to generate.", "NUM", guid);
    p.RegisterOption("f", "format", cvtRequired, false, false, "GUID format name or index", "FMT|IND", guid);
    p.RegisterOption("l", "lower-case", cvtNone, false, false, "Display GUIDs in lower case.", "", guid);
    p.RegisterOption("u", "upper-case", cvtNone, false, false, "Display GUIDs in upper case.", "", guid);
    p.RegisterOption("s", "swap-bytes", cvtOptional, false, false,
                     "Reverse byte order in  multi-byte members of the GUID stucture. 0 = false, 1 = true. "
                     "Default 1.",
                     "0|1", guid);
    p.RegisterLongOption("wincompat", cvtNone, false, false,
                         "The first hex digit in the Data3 field = 4 (CoCreateGuid compatible).", "", guid);
    p.RegisterOption("pf", "prefix", cvtRequired, false, false, "Prefix string.", "STR", guid);
    p.RegisterOption("pfc", "prefix-checked", cvtOptional, false, false,
                     "Check the Prefix checkbox. Default 1.", "0|1", guid);
    p.RegisterOption("sf", "suffix", cvtRequired, false, false, "Suffix string.", "STR", guid);
    p.RegisterOption("sfc", "suffix-checked", cvtOptional, false, false,
                     "Check the Suffix checkbox. Default 1.", "0|1", guid);
    p.RegisterOption("cp", "copy", cvtOptional, false, false,
                     "Copy FIRST|LAST|ALL|0|DISABLE. Default value: ALL.", "VAL", guid);
    p.RegisterOption("xl", "left", cvtRequired, false, false, "Left position of the main window.", "INT",
                     sizePos);
    p.RegisterOption("xt", "top", cvtRequired, false, false, "Top position.", "INT", sizePos);
    p.RegisterOption("xw", "width", cvtRequired, false, false, "Width of the main window.", "INT", sizePos);
    p.RegisterOption("xh", "height", cvtRequired, false, false, "Height.", "INT", sizePos);
    p.RegisterLongOption("show-options", cvtNone, false, false, "Show run-time parameters (parsed options).",
                         "", info);
    p.RegisterOption("h", "help", cvtNone, false, false, "Show application help.", "", info);
    // The fifth argument marks this option hidden, so no usage row lists the question mark.
    p.RegisterShortOption("?", cvtNone, false, true, "", "", info);
    p.RegisterOption("V", "version", cvtNone, false, false, "Show program version.", "", info);
    p.RegisterLongOption("home", cvtNone, false, false, "Opens program homepage.", "", info);
}

} // namespace

class TestCmdLineParser : public QObject
{
    Q_OBJECT

private slots:
    void splitCommandLine_data();
    void splitCommandLine();
    void readingFromText_data();
    void readingFromText();
    void readingFromArgs();
    void readingOwnCommandLine();
    void switchingSource();
    void classify_data();
    void classify();
    void parse_data();
    void parse();
    void slashPrefix_data();
    void slashPrefix();
    void slashPrefixDefault();
    void errorRecords();
    void queries();
    void registration();
    void registerSingleNameKinds();
    void allowDuplicates();
    void acceptUnknownParams();
    void stopSwitch();
    void ignoreCase();
    void commandsAndStickedParams();
    void secondParseAppends();
    void wrapText_data();
    void wrapText();
    void usage_data();
    void usage();
    void programUsage_data();
    void programUsage();
    void usageEdgeCases();
    void parsedParamsToStr();
    void paramTypeNames();
    void hugeInput();
    void indexOutOfRange();
};

void TestCmdLineParser::splitCommandLine_data()
{
    // The splitter breaks only at spaces, collapses runs of them and keeps every quote in its
    // token; a quote opens a quoted part only at the start of a token or right after =, and that
    // part ends at a quote followed by a space or the end of the text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");

    QTest::addRow("empty") << "" << QStringList{};
    QTest::addRow("blanks only") << "   " << QStringList{};
    QTest::addRow("runs of blanks") << "  a   b  " << QStringList{"a", "b"};
    // A tab is part of the word; only the space separates.
    QTest::addRow("tab is ordinary") << "a\tb c" << QStringList{"a\tb", "c"};
    QTest::addRow("quoted value after blank") << "-pf \"a b\"" << QStringList{"-pf", "\"a b\""};
    QTest::addRow("quoted value after =") << "--prefix=\"a b\"" << QStringList{"--prefix=\"a b\""};
    // A quote in the middle of a word is an ordinary character, so the blank after b still splits.
    QTest::addRow("quote inside a word opens nothing") << "a\"b c\"" << QStringList{"a\"b", "c\""};
    QTest::addRow("quoted program path")
        << "\"C:\\Program Files\\q.exe\" -c 5" << QStringList{"\"C:\\Program Files\\q.exe\"", "-c", "5"};
    // An unclosed quote takes the rest of the text, blanks included.
    QTest::addRow("unclosed quote runs to the end") << "x \"a b" << QStringList{"x", "\"a b"};
    // The quote after a is followed by b, not a blank, so it does not close; the quoted part runs
    // on to the quote before the blank and d.
    QTest::addRow("closing quote glued to a word") << "\"a\"b c\" d" << QStringList{"\"a\"b c\"", "d"};
    QTest::addRow("mixed value with inner quote") << "-a=\"x y\"z w\"" << QStringList{"-a=\"x y\"z w\""};
    QTest::addRow("two quotes") << "\"\"" << QStringList{"\"\""};
    QTest::addRow("two quotes then word") << "\"\" x" << QStringList{"\"\"", "x"};
    // Two blanks after the closing quote still give no empty token.
    QTest::addRow("skip eats one blank only") << "\"a\"  b" << QStringList{"\"a\"", "b"};
    // Letters outside ASCII are ordinary characters inside and outside quotes.
    QTest::addRow("non-ASCII") << QString::fromUtf8("żółw \"ä ö\"")
                               << QStringList{QString::fromUtf8("żółw"), QString::fromUtf8("\"ä ö\"")};
}

void TestCmdLineParser::splitCommandLine()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QCOMPARE(TZuCmdLineParser::SplitCommandLine(text), tokens);
}

void TestCmdLineParser::readingFromText_data()
{
    // The text constructor trims leading blanks, takes the first token as the program and the rest
    // as parameters, with their quotes still in place.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("params");

    QTest::addRow("program only") << "prog"
                                  << "prog" << QStringList{};
    // A quoted program path with blanks stays one token and is not a parameter.
    QTest::addRow("quoted program path with blanks") << "\"C:\\My Tools\\q.exe\""
                                                     << "\"C:\\My Tools\\q.exe\"" << QStringList{};
    QTest::addRow("leading blanks trimmed") << "   prog -c 5"
                                            << "prog -c 5" << QStringList{"-c", "5"};
    QTest::addRow("empty") << ""
                           << "" << QStringList{};
    QTest::addRow("quoted path and quoted value")
        << "\"C:\\My Tools\\q.exe\" --prefix \"a b\""
        << "\"C:\\My Tools\\q.exe\" --prefix \"a b\"" << QStringList{"--prefix", "\"a b\""};
}

void TestCmdLineParser::readingFromText()
{
    QFETCH(QString, text);
    QFETCH(QString, commandLine);
    QFETCH(QStringList, params);

    TZuCmdLineParser parser(text);
    QCOMPARE(parser.CommandLine(), commandLine);
    QCOMPARE(parser.RunTimeParams(), params);
    QCOMPARE(parser.RunTimeParamsCount(), params.size());
    // A parser built from text reports the split source.
    QCOMPARE(parser.ParamsSource(), cpsSplitCommandLine);

    RegisterSample(parser);
    parser.Parse();
    // With no parameters the program token is never bound to an option nor reported as an error.
    if (params.isEmpty()) {
        QCOMPARE(parser.ErrorsToStr(), QString());
        QVERIFY(!parser.IsOptionExists("c"));
        QVERIFY(!parser.IsOptionExists("count"));
        QVERIFY(!parser.IsOptionExists("prog"));
    }
}

void TestCmdLineParser::readingFromArgs()
{
    // From a list, CommandLine joins the entries with blanks and puts quotes around those that
    // contain a blank; an entry that already carries quotes but no blank is written as it is.
    TZuCmdLineParser parser(QStringList{"/opt/my tools/q", "a b", "-c", "\"x\""});
    QCOMPARE(parser.CommandLine(), QString("\"/opt/my tools/q\" \"a b\" -c \"x\""));
    QCOMPARE(parser.RunTimeParams(), (QStringList{"a b", "-c", "\"x\""}));
    // Run-time parameter indexes start after the program path, so index 0 is the first parameter.
    QCOMPARE(parser.GetRunTimeParam(0), QString("a b"));

    // An empty list has no program path, so it gives no parameters and an empty command line.
    TZuCmdLineParser empty{QStringList{}};
    QCOMPARE(empty.RunTimeParamsCount(), 0);
    QCOMPARE(empty.CommandLine(), QString());
}

void TestCmdLineParser::readingOwnCommandLine()
{
    // The default constructor reads the running test's own command line.
    const QStringList args = QCoreApplication::arguments();
    TZuCmdLineParser parser;
    QCOMPARE(parser.ParamsSource(), cpsSplitCommandLine);
    // Only the base name of the executable has to appear in the command line.
    QVERIFY(parser.CommandLine().contains(QFileInfo(args.value(0)).baseName()));
#ifndef Q_OS_WIN
    // Elsewhere there is no single text: the delivered arguments are used as they are.
    QCOMPARE(parser.RunTimeParams(), args.mid(1));
#endif
    // The system source yields the run time's arguments after the program path on every platform.
    parser.SetParamsSource(cpsSystemArgs);
    QCOMPARE(parser.RunTimeParams(), args.mid(1));
}

void TestCmdLineParser::switchingSource()
{
    // The text's own splitter keeps quotes; the run time's list is taken as it is.
    TZuCmdLineParser parser(QString("prog -pf \"a b\""));
    QCOMPARE(parser.RunTimeParams(), (QStringList{"-pf", "\"a b\""}));
    parser.SetParamsSource(cpsSplitCommandLine); // unchanged: nothing is read again
    QCOMPARE(parser.ParamsSource(), cpsSplitCommandLine);
    // Switching a text-built parser to the system source keeps the tokens it already has, quotes
    // included, instead of reading anything again.
    parser.SetParamsSource(cpsSystemArgs);
    QCOMPARE(parser.ParamsSource(), cpsSystemArgs);
    QCOMPARE(parser.RunTimeParams(), (QStringList{"-pf", "\"a b\""}));
    // CommandLine is rebuilt from those tokens: the quoted a b token contains a blank, so another
    // pair of quotes goes around it.
    QCOMPARE(parser.CommandLine(), QString("prog -pf \"\"a b\"\""));

    // A parser built from a list gives the same list under either source.
    TZuCmdLineParser fromArgs(QStringList{"prog", "x y"});
    fromArgs.SetParamsSource(cpsSystemArgs);
    QCOMPARE(fromArgs.RunTimeParams(), QStringList{"x y"});
    fromArgs.SetParamsSource(cpsSplitCommandLine);
    QCOMPARE(fromArgs.RunTimeParams(), QStringList{"x y"});
}

void TestCmdLineParser::classify_data()
{
    // ClassifyParam is static and judges one parameter against a stop switch, so it treats a slash
    // as a prefix whatever the slash setting; in a parse, the slash setting decides instead.
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("stopSwitch");
    QTest::addColumn<TClpParamType>("type");

    using T = TClpParamType;
    QTest::addRow("stop switch") << "--"
                                 << "--" << T::StopParsingSwitch;
    QTest::addRow("custom stop switch") << "++"
                                        << "++" << T::StopParsingSwitch;
    // Two hyphens are a stop switch only when they are the stop switch given; otherwise they are
    // Invalid, and Parse reports them as an unknown parameter.
    QTest::addRow("two hyphens with another stop switch") << "--"
                                                          << "++" << T::Invalid;
    // A parameter starting with a quote is a string even when its inside looks like an option.
    QTest::addRow("quoted") << "\"-c\""
                            << "--" << T::String;
    // A prefix with nothing after it, or with only = after it, is Invalid.
    QTest::addRow("lone hyphen") << "-"
                                 << "--" << T::Invalid;
    QTest::addRow("lone slash") << "/"
                                << "--" << T::Invalid;
    QTest::addRow("hyphen =") << "-="
                              << "--" << T::Invalid;
    QTest::addRow("slash =") << "/="
                             << "--" << T::Invalid;
    QTest::addRow("two hyphens =") << "--="
                                   << "--" << T::Invalid;
    QTest::addRow("long") << "--count"
                          << "--" << T::Long;
    // Any parameter starting with two hyphens is long, even with a third hyphen.
    QTest::addRow("three hyphens") << "---x"
                                   << "--" << T::Long;
    QTest::addRow("mixed long") << "--count=5"
                                << "--" << T::MixedLong;
    // An = after the prefix gives the mixed form even with an empty name.
    QTest::addRow("mixed long, empty name") << "--=5"
                                            << "--" << T::MixedLong;
    QTest::addRow("short") << "-c"
                           << "--" << T::Short;
    QTest::addRow("slash short") << "/V"
                                 << "--" << T::Short;
    // A negative number looks like a short option, which is why a value such as -100 cannot follow
    // its option as a separate parameter.
    QTest::addRow("negative number") << "-5"
                                     << "--" << T::Short;
    QTest::addRow("mixed short") << "-c=5"
                                 << "--" << T::MixedShort;
    // With two = signs the name is empty and the value is =.
    QTest::addRow("mixed short, value =") << "-=="
                                          << "--" << T::MixedShort;
    QTest::addRow("word") << "foo"
                          << "--" << T::None;
    // A word with = but no prefix is no option.
    QTest::addRow("word with =") << "a=b"
                                 << "--" << T::None;
    // Only the ASCII hyphen-minus and slash count as prefixes.
    QTest::addRow("non-ASCII dash is no prefix") << QString::fromUtf8("–x") << "--" << T::None;
    QTest::addRow("fullwidth solidus is no prefix") << QString::fromUtf8("／x") << "--" << T::None;
}

void TestCmdLineParser::classify()
{
    QFETCH(QString, param);
    QFETCH(QString, stopSwitch);
    QFETCH(TClpParamType, type);
    QCOMPARE(TZuCmdLineParser::ClassifyParam(param, stopSwitch), type);
}

void TestCmdLineParser::parse_data()
{
    // Each row gives parameters, an option to query by either of its names, and the expected
    // existence, unquoted value and error text; these rows run with slash prefix on.
    AddParseColumns();

    const QString none;
    QTest::addRow("nothing") << QStringList{} << "c" << false << none << none;
    QTest::addRow("-c 5") << QStringList{"-c", "5"} << "count" << true << "5" << none;
    QTest::addRow("-c=5") << QStringList{"-c=5"} << "count" << true << "5" << none;
    QTest::addRow("--count 5") << QStringList{"--count", "5"} << "c" << true << "5" << none;
    QTest::addRow("--count=5") << QStringList{"--count=5"} << "c" << true << "5" << none;
    QTest::addRow("/c 5") << QStringList{"/c", "5"} << "count" << true << "5" << none;
    // -c= gives the option with an empty value and no error.
    QTest::addRow("-c= empty value") << QStringList{"-c="} << "count" << true << "" << none;
    // The value starts after the first =, so any further = belongs to it.
    QTest::addRow("value with =") << QStringList{"--count=a=b"} << "count" << true << "a=b" << none;
    // A single hyphen looks up short names only, so -count is unregistered and the 5 meant for it
    // becomes an unknown parameter.
    QTest::addRow("short form of a long name")
        << QStringList{"-count", "5"} << "count" << false << ""
        << "count - Unregistered option  (Position: 1)\r\n5 - Unknown parameter  (Position: 2)";
    QTest::addRow("long form of a short name")
        << QStringList{"--c", "5"} << "c" << false << ""
        << "c - Unregistered option  (Position: 1)\r\n5 - Unknown parameter  (Position: 2)";
    // A required option without its value still exists, with an empty value and an error at its
    // own position.
    QTest::addRow("required value missing at end") << QStringList{"-c"} << "count" << true << ""
                                                   << "c - Option requires value  (Position: 1)";
    // A required option does not take a following option as its value.
    QTest::addRow("required value missing before option")
        << QStringList{"--count", "-l"} << "count" << true << ""
        << "count - Option requires value  (Position: 1)";
    // A switch given a value still counts as given, but records an error.
    QTest::addRow("value for a flag") << QStringList{"-V=1"} << "version" << true << ""
                                      << "V - Option does not accept value  (Position: 1)";
    QTest::addRow("flag does not take the next word") << QStringList{"-V", "1"} << "V" << true << ""
                                                      << "1 - Unknown parameter  (Position: 2)";
    // -100 is classified as a short option named 100, so left gets no value and 100 is reported as
    // unregistered; the mixed form in the next row works.
    QTest::addRow("negative number is not taken")
        << QStringList{"--left", "-100"} << "left" << true << ""
        << "left - Option requires value  (Position: 1)\r\n100 - Unregistered option  (Position: 2)";
    QTest::addRow("negative number in mixed form")
        << QStringList{"--left=-100"} << "left" << true << "-100" << none;
    // GetOptionValue removes enclosing quotes; the stored value keeps them.
    QTest::addRow("quoted value") << QStringList{"--prefix", "\"a b\""} << "pf" << true << "a b" << none;
    QTest::addRow("quoted mixed value") << QStringList{"-pf=\"a b\""} << "prefix" << true << "a b" << none;
    QTest::addRow("two quotes") << QStringList{"-pf", "\"\""} << "pf" << true << "" << none;
    // A quote at one end only is kept as part of the value, and so is a lone quote.
    QTest::addRow("unbalanced quote kept") << QStringList{"-pf", "\"a b"} << "pf" << true << "\"a b" << none;
    QTest::addRow("one quote kept") << QStringList{"-pf=\""} << "pf" << true << "\"" << none;
    // Quotes make option-like text a plain value.
    QTest::addRow("quoted option text is a value")
        << QStringList{"-pf", "\"-c\""} << "pf" << true << "-c" << none;
    QTest::addRow("optional without value") << QStringList{"-g"} << "autogen" << true << "" << none;
    // An optional value is not taken from a following option.
    QTest::addRow("optional before an option") << QStringList{"-g", "-c", "5"} << "g" << true << "" << none;
    QTest::addRow("optional with value") << QStringList{"-g", "0"} << "g" << true << "0" << none;
    // Repeats overwrite the value, so the last one given wins.
    QTest::addRow("last value wins") << QStringList{"-c", "1", "--count=2"} << "c" << true << "2" << none;
    // Each occurrence without a value reports its own error, and the one in the middle, which has
    // a value, sets it.
    QTest::addRow("each occurrence reports")
        << QStringList{"-c", "-c=3", "-c"} << "c" << true << "3"
        << "c - Option requires value  (Position: 1)\r\nc - Option requires value  (Position: 3)";
    QTest::addRow("names are case-sensitive") << QStringList{"-v"} << "V" << false << ""
                                              << "v - Unregistered option  (Position: 1)";
    // Short options are not bundled: -lu is one unknown name.
    QTest::addRow("short options are not combined") << QStringList{"-lu"} << "l" << false << ""
                                                    << "lu - Unregistered option  (Position: 1)";
    // Invalid parameters are reported as unknown parameters under their full text.
    QTest::addRow("invalid parameters")
        << QStringList{"-", "/", "-=", "--="} << "c" << false << ""
        << "- - Unknown parameter  (Position: 1)\r\n/ - Unknown parameter  (Position: 2)\r\n"
           "-= - Unknown parameter  (Position: 3)\r\n--= - Unknown parameter  (Position: 4)";
    QTest::addRow("foo at the third position") << QStringList{"-c", "5", "foo"} << "c" << true << "5"
                                               << "foo - Unknown parameter  (Position: 3)";
    // All option errors come first and the unknown parameters after them in order, so x at
    // position 2 is listed before a at position 1.
    QTest::addRow("unknown after option errors")
        << QStringList{"a", "-x", "b"} << "c" << false << ""
        << "x - Unregistered option  (Position: 2)\r\na - Unknown parameter  (Position: 1)\r\n"
           "b - Unknown parameter  (Position: 3)";
    QTest::addRow("stop switch") << QStringList{"-c", "5", "--", "-x", "foo"} << "c" << true << "5" << none;
    // The empty parameter is dropped and positions count only what remains, so foo, the second
    // entry, stands at position 1.
    QTest::addRow("empty parameter shifts positions") << QStringList{"", "foo"} << "c" << false << ""
                                                      << "foo - Unknown parameter  (Position: 1)";
    // Unregistered names are reported without prefix or value, with non-ASCII letters intact.
    QTest::addRow("non-ASCII name") << QStringList{QString::fromUtf8("--zähl=5")} << "c" << false << ""
                                    << QString::fromUtf8("zähl - Unregistered option  (Position: 1)");
    // The empty name shows as nothing before the dash.
    QTest::addRow("empty short name") << QStringList{"-=5"} << "c" << false << ""
                                      << " - Unregistered option  (Position: 1)";
}

void TestCmdLineParser::parse()
{
    CheckParseRow(true); // the rows spell out the Windows form too
}

void TestCmdLineParser::slashPrefix_data()
{
    // The same checks, with the slash setting as a column.
    QTest::addColumn<bool>("slashPrefix");
    AddParseColumns();

    const QString none;
    // With slash prefix off, an absolute path is an ordinary value.
    QTest::addRow("off: absolute path is a value")
        << false << QStringList{"-pf", "/tmp/out.txt"} << "prefix" << true << "/tmp/out.txt" << none;
    // With it off, /c is an unknown word reported with its slash, and its 5 is unknown too.
    QTest::addRow("off: /c is an unknown word") << false << QStringList{"/c", "5"} << "count" << false << ""
                                              << "/c - Unknown parameter  (Position: 1)\r\n"
                                                 "5 - Unknown parameter  (Position: 2)";
    // With it on, the path's leading slash makes it an option named tmp/out.txt, so the prefix
    // loses its value.
    QTest::addRow("on: absolute path is an option")
        << true << QStringList{"-pf", "/tmp/out.txt"} << "prefix" << true << ""
        << "pf - Option requires value  (Position: 1)\r\ntmp/out.txt - Unregistered option  (Position: 2)";
    QTest::addRow("on: /c 5") << true << QStringList{"/c", "5"} << "count" << true << "5" << none;
}

void TestCmdLineParser::slashPrefix()
{
    QFETCH(bool, slashPrefix);
    CheckParseRow(slashPrefix);
}

// Slash prefix is on by default only on Windows.
void TestCmdLineParser::slashPrefixDefault()
{
#ifdef Q_OS_WIN
    QVERIFY(TZuCmdLineParser(QStringList{"q"}).SlashPrefix());
#else
    QVERIFY(!TZuCmdLineParser(QStringList{"q"}).SlashPrefix());
#endif
}

void TestCmdLineParser::errorRecords()
{
    // The parameters are an empty one, -count, 5, the stop switch and two parameters after it.
    TZuCmdLineParser parser = ParsedSample({"", "-count", "5", "--", "x", "-c"});

    // There are only two errors, the unknown single-hyphen name and the stray 5; nothing after the
    // stop switch is checked.
    QCOMPARE(parser.ErrorsCount(), 2);
    QCOMPARE(parser.GetError(0).ParamStr, QString("count"));
    QCOMPARE(parser.GetError(0).ErrorMsg, QString("Unregistered option"));
    // Error indexes count from 0 in the parsed list, which leaves out the empty parameter: -count
    // is 0 and 5 is 1, shown as Positions 1 and 2.
    QCOMPARE(parser.GetError(0).Index, 0);
    QCOMPARE(parser.GetError(1).ParamStr, QString("5"));
    QCOMPARE(parser.GetError(1).ErrorMsg, QString("Unknown parameter"));
    QCOMPARE(parser.GetError(1).Index, 1);

    QCOMPARE(parser.UnknownParamsCount(), 1);
    QCOMPARE(parser.GetUnknownParam(0).ParamStr, QString("5"));
    QCOMPARE(parser.GetUnknownParam(0).Index, 1);
    // Parameters after the stop switch are kept as they are, so the -c there never sets the
    // option.
    QCOMPARE(parser.SkippedParams(), (QStringList{"x", "-c"}));
    QVERIFY(!parser.IsOptionExists("c"));

    // The parsed list skips the empty parameter but remembers where each came from.
    QCOMPARE(parser.ParsedParamsCount(), 5);
    QCOMPARE(parser.GetParsedParam(0).ParamStr, QString("-count"));
    // Here the index is the parameter's place in the run-time list, 1 because the empty parameter
    // came first.
    QCOMPARE(parser.GetParsedParam(0).Index, 1);
    // OptionName is filled in even for a name that was not registered.
    QCOMPARE(parser.GetParsedParam(0).OptionName, QString("count"));
    QVERIFY(parser.GetParsedParam(0).Parsed);
    QVERIFY(!parser.GetParsedParam(1).Parsed);
    QCOMPARE(parser.GetParsedParam(2).ParamType, TClpParamType::StopParsingSwitch);
    // The -c after the stop switch is marked parsed too.
    QVERIFY(parser.GetParsedParam(4).Parsed);
}

void TestCmdLineParser::queries()
{
    TZuCmdLineParser parser = ParsedSample({"-c", "\"7\"", "--version"});

    // Short and long look-ups are separate, while IsOptionExists and FindOption accept either
    // name; an empty name matches nothing.
    QVERIFY(parser.IsShortOptionExists("c"));
    QVERIFY(!parser.IsShortOptionExists("count"));
    QVERIFY(parser.IsLongOptionExists("count"));
    QVERIFY(!parser.IsLongOptionExists("c"));
    QVERIFY(parser.IsOptionExists("count"));
    QVERIFY(parser.IsOptionExists("V"));
    QVERIFY(!parser.IsOptionExists("l"));
    QVERIFY(!parser.IsOptionExists("nothing"));
    QVERIFY(!parser.IsOptionExists(""));

    // The stored value keeps its quotes, while GetOptionValue removes them.
    QCOMPARE(parser.GetOption(parser.FindOption("c")).Value, QString("\"7\""));
    QCOMPARE(parser.GetOptionValue("count", "x"), QString("7"));
    // The default is returned only for a name that is not registered; a registered option that was
    // not given yields an empty string.
    QCOMPARE(parser.GetOptionValue("l", "x"), QString()); // registered, not given
    QCOMPARE(parser.GetOptionValue("nothing", "x"), QString("x"));
    // The parsed record also keeps the value with its quotes.
    QCOMPARE(parser.GetParsedParam(0).OptionValue, QString("\"7\""));

    QCOMPARE(parser.FindShortOption("c"), 0);
    QCOMPARE(parser.FindLongOption("count"), 0);
    QCOMPARE(parser.FindLongOption("c"), -1);
    // FindOption returns the registration index; left is the seventh option registered.
    QCOMPARE(parser.FindOption("left"), 6);
    QCOMPARE(parser.FindOption(""), -1);
    // The counts are of names, not options: all seven options have a long name, six of them a
    // short one.
    QCOMPARE(parser.LongOptionsCount(), 7);
    QCOMPARE(parser.ShortOptionsCount(), 6);
}

void TestCmdLineParser::registration()
{
    TZuCmdLineParser parser = ParserFor({"--count=3"});
    // Names are trimmed, and when both are blank nothing is registered.
    parser.RegisterOption(" \t", "  ", cvtRequired, false, false, "ignored", "X", "");
    QCOMPARE(parser.OptionsCount(), 0);

    // The fourth argument is the extra flag; the fifth is the hidden flag.
    parser.RegisterOption(" c ", "\tcount\n", cvtRequired, true, false, "Number.", "NUM", "GUID");
    QCOMPARE(parser.OptionsCount(), 1);
    TClpOption option = parser.GetOption(0);
    QCOMPARE(option.ShortName, QString("c"));
    QCOMPARE(option.LongName, QString("count"));
    QCOMPARE(option.NameKind, cnkShortAndLong);
    QCOMPARE(option.ValueType, cvtRequired);
    QVERIFY(option.ExtraFlag);
    QCOMPARE(option.ArgName, QString("NUM"));
    QCOMPARE(option.Category, QString("GUID"));

    parser.Parse();
    QVERIFY(parser.IsOptionExists("c"));

    // Registering again by the long name updates the same record: the value
    // stays, the flags start over, an empty placeholder is stored as given.
    parser.RegisterOption("", "count", cvtOptional, false, true, "Again.", "", "Other");
    // Matching by long name replaced the short name as well: the empty short name clears it, and
    // the kind becomes long only.
    QCOMPARE(parser.OptionsCount(), 1);
    option = parser.GetOption(0);
    QCOMPARE(option.ShortName, QString());
    QCOMPARE(option.NameKind, cnkLong);
    QCOMPARE(option.Value, QString("3"));
    QVERIFY(!option.Exists);
    QVERIFY(!option.Parsed);
    QVERIFY(option.Hidden);
    QCOMPARE(option.ArgName, QString());
    // With Exists cleared, the option no longer counts as given.
    QVERIFY(!parser.IsOptionExists("count"));

    // A short name alone gives the short-only kind and a new record at index 1.
    parser.RegisterOption("x", "", cvtNone, false, false, "", "A", "");
    QCOMPARE(parser.GetOption(1).NameKind, cnkShort);

    // A default-constructed option's placeholder is ARG, as in --wide=[ARG] in the usage rows.
    QCOMPARE(TClpOption().ArgName, QString("ARG"));
}

void TestCmdLineParser::registerSingleNameKinds()
{
    TZuCmdLineParser parser = ParserFor({});
    parser.RegisterLongOption("help", cvtNone, false, false, "", "", "");
    QCOMPARE(parser.GetOption(0).NameKind, cnkLong);
    parser.RegisterShortOption("h", cvtNone, false, false, "", "", "");
    QCOMPARE(parser.OptionsCount(), 2);
    QCOMPARE(parser.GetOption(1).NameKind, cnkShort);

    // A single-name registration finds an option by either name.
    parser.RegisterShortOption("help", cvtRequired, false, false, "d", "A", "c");
    // Registering the short name help finds the long-only help, adds the short name, and keeps one
    // record with both names.
    QCOMPARE(parser.OptionsCount(), 2);
    QCOMPARE(parser.GetOption(0).NameKind, cnkShortAndLong);
    QCOMPARE(parser.GetOption(0).ShortName, QString("help"));
    QCOMPARE(parser.GetOption(0).LongName, QString("help"));

    parser.RegisterLongOption("h", cvtNone, false, false, "", "", "");
    // Likewise a long h joins the short-only h.
    QCOMPARE(parser.GetOption(1).NameKind, cnkShortAndLong);
    parser.RegisterShortOption("h", cvtNone, false, false, "", "", "");
    // Registering a name the record already has leaves both names in place.
    QCOMPARE(parser.GetOption(1).NameKind, cnkShortAndLong);

    // Single-name registration neither trims nor rejects an empty name.
    parser.RegisterLongOption("", cvtNone, false, false, "", "", "");
    // The empty long name is added as a third record.
    QCOMPARE(parser.OptionsCount(), 3);
    QCOMPARE(parser.GetOption(2).NameKind, cnkLong);
}

void TestCmdLineParser::allowDuplicates()
{
    TZuCmdLineParser parser = ParserFor({"-a=2"});
    // With duplicates allowed each registration adds a record even under the same name; look-ups
    // stop at the first, so only that record is bound.
    parser.SetAllowDuplicates(true);
    parser.RegisterOption("a", "", cvtRequired, false, false, "", "", "");
    parser.RegisterOption("a", "", cvtRequired, false, false, "", "", "");
    parser.RegisterShortOption("a", cvtRequired, false, false, "", "", "");
    QCOMPARE(parser.OptionsCount(), 3);
    parser.Parse();
    QVERIFY(parser.GetOption(0).Exists); // the first registration wins the look-up
    QVERIFY(!parser.GetOption(1).Exists);
}

void TestCmdLineParser::acceptUnknownParams()
{
    TZuCmdLineParser parser = ParserFor({"foo", "-", "\"q\"", "-x"});
    // Words, invalid parameters and quoted strings then go only to the unknown list, while an
    // unregistered option is still an error.
    parser.SetAcceptUnknownParams(true);
    parser.Parse();
    QCOMPARE(parser.ErrorsToStr(), QString("x - Unregistered option  (Position: 4)"));
    QCOMPARE(parser.UnknownParamsCount(), 3);
    QCOMPARE(parser.GetUnknownParam(2).ParamStr, QString("\"q\""));
    // The index is the parameter's place in the run-time list, counted from 0.
    QCOMPARE(parser.GetUnknownParam(2).Index, 2);
}

void TestCmdLineParser::stopSwitch()
{
    TZuCmdLineParser parser = ParserFor({"-l", "++", "-c", "--"});
    RegisterSample(parser);
    // With ++ as the stop switch everything after it is skipped, -- included, and the skipped
    // parameters raise no errors.
    parser.SetStopSwitch("++");
    parser.Parse();
    QCOMPARE(parser.ErrorsToStr(), QString());
    QVERIFY(parser.IsOptionExists("l"));
    QVERIFY(!parser.IsOptionExists("c"));
    QCOMPARE(parser.SkippedParams(), (QStringList{"-c", "--"}));

    TZuCmdLineParser other = ParserFor({"--"});
    other.SetStopSwitch("++");
    other.Parse();
    // Once the stop switch is something else, -- is an unknown parameter.
    QCOMPARE(other.ErrorsToStr(), QString("-- - Unknown parameter  (Position: 1)"));
}

void TestCmdLineParser::ignoreCase()
{
    TZuCmdLineParser parser = ParserFor({"-v", "--COUNT=4", QString::fromUtf8("--Ä")});
    RegisterSample(parser);
    parser.RegisterLongOption(QString::fromUtf8("ä"), cvtNone, false, false, "", "", "");
    // Case folding applies to option names, so -v matches V, COUNT matches count, and the value
    // query by Count finds it too.
    parser.SetIgnoreCase(true);
    parser.Parse();
    QVERIFY(parser.IsOptionExists("V"));
    QCOMPARE(parser.GetOptionValue("Count", ""), QString("4"));
    // Only ASCII letters are folded.
    QCOMPARE(parser.ErrorsToStr(), QString::fromUtf8("Ä - Unregistered option  (Position: 3)"));
}

void TestCmdLineParser::commandsAndStickedParams()
{
    TZuCmdLineParser parser = ParserFor({"build", "file.txt", "-l", "extra"});
    RegisterSample(parser);
    // The arguments are short name, long name, description and a tag that GetCommand returns
    // unchanged.
    parser.RegisterCommand("b", "build", "Builds.", 7);
    parser.RegisterStickedParam(2, "FILE");
    // The command must stand at position 1 and the sticked parameter at 2, both counted from 1;
    // the option and the extra word follow them.
    parser.SetCommandPosition(1);
    parser.Parse();
    QCOMPARE(parser.GivenCommand(), QString("build"));
    QCOMPARE(parser.GetStickedParam(0).Value, QString("file.txt"));
    QCOMPARE(parser.GetParsedParam(0).ParamType, TClpParamType::Command);
    QCOMPARE(parser.GetParsedParam(1).ParamType, TClpParamType::StickedParam);
    QVERIFY(parser.IsOptionExists("l"));
    QCOMPARE(parser.ErrorsToStr(), QString("extra - Unknown parameter  (Position: 4)"));
    QCOMPARE(parser.GetCommand(0).Tag, 7);

    TZuCmdLineParser unknown = ParserFor({"make", "-b"});
    // Only the command's names are registered, with no options, so -b is not an option here.
    unknown.RegisterCommand("b", "build");
    unknown.SetCommandPosition(1);
    unknown.Parse();
    QCOMPARE(unknown.GivenCommand(), QString());
    // A word at the command position that matches no command is reported as an unknown command.
    QCOMPARE(unknown.ErrorsToStr(),
             QString("make - Unknown command  (Position: 1)\r\nb - Unregistered option  (Position: 2)"));

    // Positions are matched against the run-time list when classifying but
    // against the parsed list when binding, so a skipped empty parameter in
    // front shows up as an error.
    TZuCmdLineParser shifted = ParserFor({"", "file.txt"});
    shifted.RegisterStickedParam(2);
    shifted.Parse();
    // The empty parameter makes file.txt the first parsed entry while it is the second run-time
    // one, so it misses the registered position 2.
    QCOMPARE(shifted.ErrorsToStr(),
             QString("file.txt - Sticked parameter not registered at position 1  (Position: 1)"));
}

void TestCmdLineParser::secondParseAppends()
{
    TZuCmdLineParser parser = ParsedSample({"foo", "-c", "2"});
    // Parsing again keeps the parsed list at three entries but adds the error and the unknown
    // parameter for foo a second time; values are bound again, so c still reads 2.
    parser.Parse();
    QCOMPARE(parser.ParsedParamsCount(), 3);
    QCOMPARE(parser.ErrorsCount(), 2);
    QCOMPARE(parser.UnknownParamsCount(), 2);
    QCOMPARE(parser.GetOptionValue("c", ""), QString("2"));
}

void TestCmdLineParser::wrapText_data()
{
    // Columns: the text, the line width, the indent for continuation lines, the line break to
    // insert, the pad character for the indent, and whether the first line is indented too.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLen");
    QTest::addColumn<int>("indent");
    QTest::addColumn<QString>("lineBreak");
    QTest::addColumn<QChar>("padChar");
    QTest::addColumn<bool>("indentFirst");
    QTest::addColumn<QString>("wrapped");

    const QChar blank(u' ');
    // A width not above the indent, zero or negative leaves the text as it is.
    QTest::addRow("not longer than indent") << "abc def" << 3 << 7 << CRLF << blank << false << "abc def";
    QTest::addRow("width 0") << "abc def ghi" << 0 << 2 << CRLF << blank << false << "abc def ghi";
    QTest::addRow("negative width") << "abc def ghi" << -4 << 2 << CRLF << blank << false << "abc def ghi";
    QTest::addRow("fits") << "abc def" << 20 << 2 << CRLF << blank << false << "abc def";
    // Width 8 and indent 2: the first line takes aaa bbb with its blank, and each following line
    // starts with two blanks.
    QTest::addRow("hanging indent") << "aaa bbb ccc ddd" << 8 << 2 << CRLF << blank << false
                                    << "aaa bbb \r\n  ccc\r\n  ddd";
    // Without break characters the text is cut hard: abcd, then one blank of indent before efgh,
    // then ij.
    QTest::addRow("no break characters")
        << "abcdefghij" << 4 << 1 << CRLF << blank << false << "abcd\r\n efgh\r\n ij";
    // With the first line indented the cut still falls after five characters of text: aaa b, then
    // bb.
    QTest::addRow("indent first") << "aaa bbb" << 5 << 2 << CRLF << blank << true << "  aaa b\r\n  bb";
    // A hyphen is a break point and stays at the end of its line.
    QTest::addRow("break after punctuation")
        << "ab-cd-ef" << 4 << 0 << CRLF << blank << false << "ab-\r\ncd-\r\nef";
    // & and the apostrophe are not break points, so the cut falls after four characters.
    QTest::addRow("& and ' do not break") << "ab&cd'ef" << 4 << 0 << CRLF << blank << false << "ab&c\r\nd'ef";
    // The ideographic space is not a break point either.
    QTest::addRow("wide blank does not break") << QString::fromUtf8("ab\u3000cdef") << 4 << 0 << CRLF << blank
                                               << false << QString::fromUtf8("ab\u3000c\r\ndef");
    // Here the break is | and the pad a dot: each continuation starts with three dots, and a break
    // follows the last line as well.
    QTest::addRow("pad character and line break")
        << "one two three four" << 10 << 3 << "|" << QChar(u'.') << false << "one two |...three|...four|";
    // Blanks at the end of the text are dropped.
    QTest::addRow("trailing blanks removed")
        << "aaa bbb    " << 5 << 1 << CRLF << blank << false << "aaa \r\n bbb";
}

void TestCmdLineParser::wrapText()
{
    QFETCH(QString, text);
    QFETCH(int, maxLen);
    QFETCH(int, indent);
    QFETCH(QString, lineBreak);
    QFETCH(QChar, padChar);
    QFETCH(bool, indentFirst);
    QFETCH(QString, wrapped);
    QCOMPARE(TZuCmdLineParser::WrapText(text, maxLen, indent, lineBreak, padChar, indentFirst), wrapped);
}

void TestCmdLineParser::usage_data()
{
    // The same options in each row; format picks the layout, category filters the options with
    // empty meaning all, and lineWidth sets where descriptions wrap.
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<QString>("usage");

    // The continuation indent in the wrapped row: the two-blank prefix, the 15-character names
    // column of -c, --count=NUM and the two-blank separator make 19.
    const QString pad19(19, u' ');
    // Plain puts each description one separator after its names, without alignment.
    QTest::addRow("plain") << int(cufPlain) << "X" << 80
                           << Lines({"  -c, --count=NUM  Number of GUIDs to generate.",
                                     "  -l, --lower  Lower.", "  --wide=[ARG]  Wide.", "  -q Q  Quiet."});
    // Two columns pad every names column to the widest, -c, --count=NUM.
    QTest::addRow("two columns") << int(cufTwoColumns) << "X" << 80
                                 << Lines({"  -c, --count=NUM  Number of GUIDs to generate.",
                                           "  -l, --lower      Lower.", "  --wide=[ARG]     Wide.",
                                           "  -q Q             Quiet."});
    // At width 40 the first line holds the 19 characters before the description plus Number of
    // GUIDs to, 38 in all; adding generate. would pass 40, so it moves to the next line under the
    // description column.
    QTest::addRow("two columns wrapped")
        << int(cufTwoColumns) << "X" << 40
        << Lines({"  -c, --count=NUM  Number of GUIDs to ", pad19 + "generate.", "  -l, --lower      Lower.",
                  "  --wide=[ARG]     Wide.", "  -q Q             Quiet."});
    // Three columns give short names their own column, so the long-only --wide starts where the
    // long names do.
    QTest::addRow("three columns") << int(cufThreeColumns) << "X" << 80
                                   << Lines({"  -c, --count=NUM   Number of GUIDs to generate.",
                                             "  -l, --lower       Lower.", "      --wide=[ARG]  Wide.",
                                             "  -q Q              Quiet."});
    // Only the option of category Y is listed.
    QTest::addRow("other category") << int(cufThreeColumns) << "Y" << 80 << Lines({"  -z    Zed."});
    QTest::addRow("all categories") << int(cufTwoColumns) << "" << 80
                                    << Lines({"  -c, --count=NUM  Number of GUIDs to generate.",
                                              "  -l, --lower      Lower.", "  --wide=[ARG]     Wide.",
                                              "  -q Q             Quiet.", "  -z               Zed."});
}

void TestCmdLineParser::usage()
{
    QFETCH(int, format);
    QFETCH(QString, category);
    QFETCH(int, lineWidth);
    QFETCH(QString, usage);

    TZuCmdLineParser parser = ParserFor({});
    parser.RegisterOption("c", "count", cvtRequired, false, false, "Number of GUIDs to generate.", "NUM",
                          "X");
    parser.RegisterOption("l", "lower", cvtNone, false, false, "Lower.", "", "X");
    parser.RegisterOption("", "wide", cvtOptional, false, false, "Wide.", "", "X");
    parser.RegisterShortOption("q", cvtRequired, false, false, "Quiet.", "Q", "X");
    // Hidden, so no row lists it.
    parser.RegisterShortOption("?", cvtNone, false, true, "Hidden.", "", "X");
    parser.RegisterShortOption("z", cvtNone, false, false, "Zed.", "", "Y");
    parser.SetUsageFormat(TClpUsageFormat(format));
    // The arguments include the line prefix, the category, the line width and the separator
    // between columns.
    QCOMPARE(parser.GetUsage("  ", category, lineWidth, "  ", 30), usage);
}

void TestCmdLineParser::programUsage_data()
{
    // Each category of the program's table in three columns at width 104; a longer row breaks, as
    // the swap-bytes description does, with its continuation under the description column.
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("usage");

    QTest::addRow("General")
        << "General"
        << Lines({
               "       --reset             Reset all parameters to default values.",
               "  -i,  --inifile=FILE      INI file, which will be used to read and store "
               "settings.",
               "       --nosave            Do not save settings to INI file.",
               "       --noload            Do not load settings from INI file.",
               "  -g,  --autogen=[0|1]     Auto generate GUIDs. 0 = false, 1 = true. "
               "Default value: 1.",
               "  -of, --output-file=FILE  Output file. If specified, all GUIDs will be "
               "saved to output file.",
               "  -ee, --esc-exit          Exit the program by pressing the ESC key.",
               "       --close             Auto close.",
           });
    QTest::addRow("GUID")
        << "GUID"
        << Lines({
               "  -c,   --count=NUM             Number of GUIDs to generate.",
               "  -f,   --format=FMT|IND        GUID format name or index",
               "  -l,   --lower-case            Display GUIDs in lower case.",
               "  -u,   --upper-case            Display GUIDs in upper case.",
               "  -s,   --swap-bytes=[0|1]      Reverse byte order in  multi-byte members of "
               "the GUID stucture. 0 = ",
               "                                false, 1 = true. Default 1.",
               "        --wincompat             The first hex digit in the Data3 field = 4 "
               "(CoCreateGuid compatible).",
               "  -pf,  --prefix=STR            Prefix string.",
               "  -pfc, --prefix-checked=[0|1]  Check the Prefix checkbox. Default 1.",
               "  -sf,  --suffix=STR            Suffix string.",
               "  -sfc, --suffix-checked=[0|1]  Check the Suffix checkbox. Default 1.",
               "  -cp,  --copy=[VAL]            Copy FIRST|LAST|ALL|0|DISABLE. Default value: "
               "ALL.",
           });
    QTest::addRow("SizePos") << "SizePos"
                             << Lines({
                                    "  -xl, --left=INT    Left position of the main window.",
                                    "  -xt, --top=INT     Top position.",
                                    "  -xw, --width=INT   Width of the main window.",
                                    "  -xh, --height=INT  Height.",
                                });
    QTest::addRow("Info") << "Info"
                          << Lines({
                                 "      --show-options  Show run-time parameters (parsed options).",
                                 "  -h, --help          Show application help.",
                                 "  -V, --version       Show program version.",
                                 "      --home          Opens program homepage.",
                             });
}

void TestCmdLineParser::programUsage()
{
    QFETCH(QString, category);
    QFETCH(QString, usage);

    // --show-options is given so that the parse and the parsed dump can be checked as well.
    TZuCmdLineParser parser = ParserFor({"--show-options"});
    RegisterProgramOptions(parser);
    // 28 registrations, the hidden question mark included.
    QCOMPARE(parser.OptionsCount(), 28);
    parser.SetParamsSource(cpsSplitCommandLine);
    parser.SetUsageFormat(cufThreeColumns);
    parser.Parse();
    QCOMPARE(parser.ErrorsToStr(), QString());
    QVERIFY(parser.IsOptionExists("show-options"));
    QCOMPARE(parser.GetUsage("  ", category, 104, "  ", 30), usage);
    // The dump lists each parsed parameter with its fields and ends with CR LF.
    QCOMPARE(parser.ParsedParamsToStr(),
             Lines({"CLParams array", "Param 0", "  ParamStr: --show-options", "  ParamType: Long",
                    "  OptionName: show-options", "  OptionValue: ", "  Index: 0", "  Parsed: Yes", ""}));
}

void TestCmdLineParser::usageEdgeCases()
{
    TZuCmdLineParser parser = ParserFor({});
    // No options give empty usage.
    QCOMPARE(parser.GetUsage("  ", "", 80, "  ", 30), QString());

    // With no long names at all, a short option's placeholder widens the names column.
    parser.RegisterShortOption("a", cvtRequired, false, false, "A.", "N", "");
    parser.RegisterShortOption("bb", cvtNone, false, false, "B.", "", "");
    parser.SetUsageFormat(cufThreeColumns);
    // With only short names, -a N is the widest at four characters, so -bb is padded to it; both
    // layouts then agree.
    QCOMPARE(parser.GetUsage("  ", "", 80, "  ", 30), Lines({"  -a N  A.", "  -bb   B."}));
    parser.SetUsageFormat(cufTwoColumns);
    QCOMPARE(parser.GetUsage("  ", "", 80, "  ", 30), Lines({"  -a N  A.", "  -bb   B."}));

    // A names column at least as wide as the line falls back to 30 and 90.
    parser.RegisterOption("", "long-option-name-that-is-wide", cvtOptional, false, false,
                          "Words words words words words words words words words words words words.", "VALUE",
                          "");
    const QString fallback = parser.GetUsage("  ", "", 20, "  ", 20);
    QCOMPARE(fallback, parser.GetUsage("  ", "", 90, "  ", 30));
    // Descriptions start at column 32, where continuation lines start too; the wide option's names
    // run past that column and push its own description along.
    QCOMPARE(fallback,
             Lines({"  -a N                          A.", "  -bb                           B.",
                    "  --long-option-name-that-is-wide=[VALUE]  Words words words words words words words ",
                    QString(32, u' ') + "words words words words words."}));

    // Extra lines follow the option they belong to.
    parser.AddOptionExtraInfo("bb", 4, "first\r\nsecond");
    parser.AddOptionExtraInfo("long-option-name-that-is-wide", 1, "x");
    parser.SetUsageFormat(cufPlain);
    QCOMPARE(parser.GetUsage("", "", 90, " ", 30),
             Lines({"-a N A.", "-bb B.", "    first", "    second",
                    "--long-option-name-that-is-wide=[VALUE] Words words words words words words words words "
                    "words words words words.",
                    " x"}));
    // The count is of calls, not of lines.
    QCOMPARE(parser.OptionsExtraInfoCount(), 2);
}

void TestCmdLineParser::parsedParamsToStr()
{
    TZuCmdLineParser parser = ParserFor({"-c=5", "foo"});
    // Before Parse the dump is only its heading.
    QCOMPARE(parser.ParsedParamsToStr(), QString("CLParams array\r\n"));
    RegisterSample(parser);
    parser.Parse();
    QCOMPARE(
        parser.ParsedParamsToStr(),
        Lines({"CLParams array", "Param 0", "  ParamStr: -c=5", "  ParamType: MixedShort", "  OptionName: c",
               "  OptionValue: 5", "  Index: 0", "  Parsed: Yes", "Param 1", "  ParamStr: foo",
               "  ParamType: None", "  OptionName: ", "  OptionValue: ", "  Index: 1", "  Parsed: No", ""}));
}

void TestCmdLineParser::paramTypeNames()
{
    // The names follow the enum's order from 0 to 9; any other value gives a question mark.
    const QStringList names{"Command",           "StickedParam", "None",      "Short",
                            "MixedShort",        "Long",         "MixedLong", "Invalid",
                            "StopParsingSwitch", "String"};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(TZuCmdLineParser::ParamTypeToStr(TClpParamType(i)), names[i]);
    QCOMPARE(TZuCmdLineParser::ParamTypeToStr(TClpParamType(10)), QString("?"));
    QCOMPARE(TZuCmdLineParser::ParamTypeToStr(TClpParamType(255)), QString("?"));
}

void TestCmdLineParser::hugeInput()
{
    const QString big(1 << 20, u'x');

    // A megabyte-long value, bound in both forms and through the splitter.
    TZuCmdLineParser mixed(QString("prog --prefix=") + big);
    RegisterSample(mixed);
    mixed.Parse();
    QCOMPARE(mixed.GetOptionValue("pf", "").size(), big.size());

    TZuCmdLineParser quoted(QString("prog -pf \"") + big + " " + big); // never closed
    RegisterSample(quoted);
    quoted.Parse();
    // The unclosed quote keeps the rest of the text, so the value is both runs, the blank between
    // them and the opening quote: twice the size plus two.
    QCOMPARE(quoted.GetOptionValue("pf", "").size(), 2 * big.size() + 2);
    QCOMPARE(quoted.ErrorsToStr(), QString());

    // A megabyte-long unknown name shows up in full in its error.
    TZuCmdLineParser unknown = ParserFor({"--" + big});
    // Folding the case of a megabyte-long name still reports it in full.
    unknown.SetIgnoreCase(true);
    RegisterSample(unknown);
    unknown.Parse();
    QCOMPARE(unknown.ErrorsToStr(), big + " - Unregistered option  (Position: 1)");

    // Ten thousand parameters.
    QStringList many;
    // 5000 pairs make 10000 parameters, and stray is the 10001st.
    for (int i = 0; i < 5000; ++i)
        many << "-c" << QString::number(i);
    many << "stray";
    TZuCmdLineParser lots = ParserFor(many);
    RegisterSample(lots);
    lots.Parse();
    QCOMPARE(lots.ParsedParamsCount(), 10001);
    // Each -c overwrote the previous value, leaving 4999.
    QCOMPARE(lots.GetOptionValue("c", ""), QString("4999"));
    QCOMPARE(lots.ErrorsToStr(), QString("stray - Unknown parameter  (Position: 10001)"));
    // The dump's index counts from 0, so stray shows 10000.
    QVERIFY(lots.ParsedParamsToStr().endsWith("  Index: 10000\r\n  Parsed: No\r\n"));

    QStringList words;
    for (int i = 0; i < 10000; ++i)
        words << "w" + QString::number(i);
    TZuCmdLineParser unknownWords = ParserFor(words);
    unknownWords.Parse();
    // With nothing registered, every word is an unknown parameter, one error each.
    QCOMPARE(unknownWords.ErrorsCount(), 10000);
    QVERIFY(unknownWords.ErrorsToStr().endsWith("w9999 - Unknown parameter  (Position: 10000)"));

    // A megabyte of text wraps into lines of the given width.
    const QString wrapped =
        TZuCmdLineParser::WrapText(QString("word ").repeated(200000), 80, 4, CRLF, u' ', false);
    // 80 characters on the first line, 75 after the indent on each other one.
    QCOMPARE(wrapped.count(CRLF), 13333);
    QVERIFY(wrapped.startsWith(QString("word ").repeated(16) + CRLF + "    word"));
}

void TestCmdLineParser::indexOutOfRange()
{
    // Every getter given an index outside its list returns an empty or default record instead of
    // failing; a default option carries ARG.
    TZuCmdLineParser parser = ParserFor({"a"});
    QCOMPARE(parser.GetRunTimeParam(-1), QString());
    QCOMPARE(parser.GetRunTimeParam(1), QString());
    QCOMPARE(parser.GetParsedParam(0).ParamStr, QString());
    QCOMPARE(parser.GetError(3).ErrorMsg, QString());
    QCOMPARE(parser.GetOption(0).ArgName, QString("ARG"));
    QCOMPARE(parser.GetSkippedParam(0), QString());
    QCOMPARE(parser.GetCommand(0).ShortName, QString());
    QCOMPARE(parser.GetStickedParam(0).Position, 0);
    QCOMPARE(parser.GetUnknownParam(0).Index, 0);
    QCOMPARE(parser.GetOptionExtraInfo(0).Indent, 0);
}

// A main without a GUI application runs these tests.
QTEST_GUILESS_MAIN(TestCmdLineParser)
#include "tst_cmdlineparser.moc"
