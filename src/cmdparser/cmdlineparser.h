#pragma once
// A general parser of run-time parameters. Clients register options, call
// Parse() once and then ask what was given. Bad input never raises: every
// problem becomes an error record that the client may print. The parser also
// lays out aligned, word-wrapped usage text and a dump of its classification.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

enum TClpValueType : quint8
{
    cvtNone,
    cvtRequired,
    cvtOptional
};

enum TClpNameKind : quint8
{
    cnkNone, // not set yet
    cnkShort,
    cnkLong,
    cnkShortAndLong
};

enum TClpUsageFormat : quint8
{
    cufPlain,
    cufTwoColumns,
    cufThreeColumns
};

enum TClpParamsSource : quint8
{
    cpsSplitCommandLine, // one command-line text, split by SplitCommandLine
    cpsSystemArgs        // the argument list the run time has already split
};

enum class TClpParamType : quint8
{
    Command,
    StickedParam,
    None,
    Short,
    MixedShort,
    Long,
    MixedLong,
    Invalid,
    StopParsingSwitch,
    String
};

struct TClpOption
{
    QString ShortName; // without prefix
    QString LongName;  // without prefix
    QString Value;     // as given on the command line, quotes included
    TClpValueType ValueType = cvtNone;
    TClpNameKind NameKind = cnkNone;
    bool ExtraFlag = false; // stored for the client, never read here
    bool Exists = false;    // given on the command line
    bool Parsed = false;
    bool Hidden = false; // left out of usage text
    QString Description;
    QString ArgName = QStringLiteral("ARG");
    QString Category;
};

struct TClpParam
{
    QString ParamStr;
    QString OptionName;
    QString OptionValue;
    TClpParamType ParamType = TClpParamType::None;
    qint32 Index = 0; // position in the run-time parameters
    bool Parsed = false;
};

struct TClpError
{
    QString ParamStr; // parameter text, or the bare option name for option errors
    QString ErrorMsg;
    qint32 Index = 0; // position in the parsed list
};

struct TClpUnknownParam
{
    QString ParamStr;
    qint32 Index = 0;
};

struct TClpCommand
{
    QString ShortName;
    QString LongName;
    QString Description; // for the client; the parser ignores it
    qint32 Tag = 0;      // for the client; the parser ignores it
};

struct TClpStickedParam
{
    qint32 Position = 0; // 1-based position among the run-time parameters
    QString Value;
    QString Name;        // for the client; the parser ignores it
    QString Description; // for the client; the parser ignores it
};

struct TClpOptionExtraInfo
{
    QString OptionName; // short or long name
    qint32 Indent = 0;  // blanks before each extra line
    QString Text;       // extra lines separated by CR LF
};

class TZuCmdLineParser
{
public:
    // Reads the process's own command line.
    TZuCmdLineParser();
    // As if the system had reported this command line; its first token is the program path.
    explicit TZuCmdLineParser(const QString &commandLine);
    // As if the run time had delivered these arguments; args[0] is the program path.
    explicit TZuCmdLineParser(const QStringList &args);

    static QStringList SplitCommandLine(const QString &text);
    // slashPrefix: "/" starts a short option as "-" does. Windows convention only:
    // elsewhere "/" starts absolute paths, which must stay plain values.
    static TClpParamType ClassifyParam(const QString &param, const QString &stopSwitch = QStringLiteral("--"),
                                       bool slashPrefix = true);
    static QString ParamTypeToStr(TClpParamType type);
    static QString WrapText(const QString &text, int maxLen, int indent, const QString &lineBreak,
                            QChar padChar, bool indentFirst);

    // Registration
    void RegisterOption(const QString &shortName, const QString &longName, TClpValueType valueType,
                        bool extraFlag, bool hidden, const QString &description, const QString &argName,
                        const QString &category);
    void RegisterShortOption(const QString &shortName, TClpValueType valueType, bool extraFlag, bool hidden,
                             const QString &description, const QString &argName, const QString &category);
    void RegisterLongOption(const QString &longName, TClpValueType valueType, bool extraFlag, bool hidden,
                            const QString &description, const QString &argName, const QString &category);
    void RegisterCommand(const QString &shortName, const QString &longName,
                         const QString &description = QString(), qint32 tag = 0);
    void RegisterStickedParam(qint32 position, const QString &name = QString(),
                              const QString &description = QString());
    void AddOptionExtraInfo(const QString &optionName, qint32 indent, const QString &text);

    // Settings
    void SetParamsSource(TClpParamsSource source);
    TClpParamsSource ParamsSource() const { return m_paramsSource; }
    void SetUsageFormat(TClpUsageFormat format) { m_usageFormat = format; }
    TClpUsageFormat UsageFormat() const { return m_usageFormat; }
    void SetAcceptUnknownParams(bool accept) { m_acceptUnknownParams = accept; }
    bool AcceptUnknownParams() const { return m_acceptUnknownParams; }
    void SetStopSwitch(const QString &stopSwitch) { m_stopSwitch = stopSwitch; }
    QString StopSwitch() const { return m_stopSwitch; }
    void SetIgnoreCase(bool ignoreCase) { m_ignoreCase = ignoreCase; }
    bool IgnoreCase() const { return m_ignoreCase; }
    void SetAllowDuplicates(bool allow) { m_allowDuplicates = allow; }
    bool AllowDuplicates() const { return m_allowDuplicates; }
    void SetCommandPosition(qint32 position) { m_commandPosition = position; }
    // On by default in Windows builds, off elsewhere.
    void SetSlashPrefix(bool on) { m_slashPrefix = on; }
    bool SlashPrefix() const { return m_slashPrefix; }
    qint32 CommandPosition() const { return m_commandPosition; }

    void Parse();

    // Look-up and queries
    int FindShortOption(const QString &name) const;
    int FindLongOption(const QString &name) const;
    int FindOption(const QString &name) const;
    int FindCommand(const QString &name) const;
    bool IsShortOptionExists(const QString &name) const;
    bool IsLongOptionExists(const QString &name) const;
    bool IsOptionExists(const QString &name) const;
    QString GetOptionValue(const QString &name, const QString &defaultValue) const;
    QString GivenCommand() const { return m_givenCommand; }
    QString CommandLine() const { return m_commandLine; }

    // Texts
    QString ErrorsToStr() const;
    QString GetUsage(const QString &prefix, const QString &category, int lineWidth, const QString &separator,
                     int maxNamesWidth) const;
    QString ParsedParamsToStr() const;

    // The lists by index; an index out of range gives an empty record.
    QString GetRunTimeParam(int index) const;
    TClpParam GetParsedParam(int index) const;
    TClpError GetError(int index) const;
    TClpOption GetOption(int index) const;
    QString GetSkippedParam(int index) const;
    TClpCommand GetCommand(int index) const;
    TClpStickedParam GetStickedParam(int index) const;
    TClpUnknownParam GetUnknownParam(int index) const;
    TClpOptionExtraInfo GetOptionExtraInfo(int index) const;

    // Counts
    int RunTimeParamsCount() const { return int(m_runTimeParams.size()); }
    int ParsedParamsCount() const { return int(m_parsedParams.size()); }
    int ErrorsCount() const { return int(m_errors.size()); }
    int OptionsCount() const { return int(m_options.size()); }
    int SkippedParamsCount() const { return int(m_skippedParams.size()); }
    int CommandsCount() const { return int(m_commands.size()); }
    int StickedParamsCount() const { return int(m_stickedParams.size()); }
    int UnknownParamsCount() const { return int(m_unknownParams.size()); }
    int OptionsExtraInfoCount() const { return int(m_optionsExtraInfo.size()); }
    int LongOptionsCount() const;
    int ShortOptionsCount() const;

    // Whole lists, for clients that iterate
    const QStringList &RunTimeParams() const { return m_runTimeParams; }
    const QList<TClpParam> &ParsedParams() const { return m_parsedParams; }
    const QList<TClpError> &Errors() const { return m_errors; }
    const QList<TClpOption> &Options() const { return m_options; }
    const QStringList &SkippedParams() const { return m_skippedParams; }
    const QList<TClpUnknownParam> &UnknownParams() const { return m_unknownParams; }

private:
    // The system's custom: on in Windows builds, off elsewhere.
    static bool SlashPrefixByDefault();
    void ReadRunTimeParams();
    bool NamesEqual(const QString &a, const QString &b) const;
    void AddError(const QString &paramStr, const QString &message, int index);
    void ParseOption(int j);
    void BuildParsedList();
    void VisitParsedList();
    QString UsageLine(const TClpOption &option, const QString &prefix, int lineWidth,
                      const QString &separator, int maxNamesWidth, int maxShort, int maxLong, int maxNames,
                      int shortCount, int longCount) const;
    QString ExtraInfoLines(const TClpOption &option) const;

    // What the system (or the constructor's caller) delivered.
    bool m_hasSystemText = false;
    bool m_argsFromText = false; // the argument list is the split text
    QString m_systemText;
    QStringList m_systemArgs;

    bool m_acceptUnknownParams = false;
    QString m_commandLine;
    QStringList m_runTimeParams;
    QList<TClpError> m_errors;
    QList<TClpParam> m_parsedParams;
    QList<TClpOption> m_options;
    QStringList m_skippedParams;
    QList<TClpCommand> m_commands;
    QList<TClpStickedParam> m_stickedParams;
    QList<TClpUnknownParam> m_unknownParams;
    QList<TClpOptionExtraInfo> m_optionsExtraInfo;
    TClpParamsSource m_paramsSource = cpsSplitCommandLine;
    QString m_stopSwitch = QStringLiteral("--");
    bool m_ignoreCase = false;
    bool m_allowDuplicates = false;
    bool m_slashPrefix = SlashPrefixByDefault();
    TClpUsageFormat m_usageFormat = cufTwoColumns;
    qint32 m_commandPosition = -1;
    QString m_givenCommand;
};
