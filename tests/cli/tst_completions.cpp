// The shell completions of quorvale-cli, loaded into real bash, zsh and fish
// shells the way each shell loads a package's completions, and asked what
// they offer. Options and formats come from the built program.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "treepath.h"

namespace {

// Upper bound for one shell run; past it the shell is killed and the run fails with an error
// message instead of hanging the test.
constexpr int ShellTimeoutMs = 30000;

// Folder that the tests join to quorvale-cli.bash, quorvale-cli.fish and _quorvale-cli.
const QString CompletionsDir = TreePath(QUORVALE_COMPLETIONS_DIR);

// Outcome of one shell run, checked by every test the same way: exit code 0 and nothing on
// standard error.
struct TShellRun
{
    // Stays -1 when the shell is not installed or timed out, so the exit-code check fails and err
    // becomes the failure message.
    int exitCode = -1;
    // Standard output split at newlines with empty pieces dropped, each piece cut at its first
    // tab.
    QStringList lines;
    QByteArray err;
};

// Runs a shell with the built quorvale-cli first in PATH.
TShellRun RunShell(const QString &shell, const QStringList &args)
{
    // findExecutable searches PATH and returns an empty string when the shell is not installed, so
    // the run fails with a message naming the shell rather than a QProcess start error.
    const QString program = QStandardPaths::findExecutable(shell);
    if (program.isEmpty())
        return {-1, {}, shell.toUtf8() + " is missing: scripts/install-deps.sh installs it"};
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The built program's folder goes before the inherited PATH, so `quorvale-cli` called from the
    // completion scripts resolves to the build rather than to any installed copy.
    const QString cliFolder = QFileInfo(TreePath(QUORVALE_CLI_PATH)).absolutePath();
    env.insert(QStringLiteral("PATH"), cliFolder + u':' + env.value(QStringLiteral("PATH")));
    // No user start-up files: only what the test loads.
    env.insert(QStringLiteral("HOME"), QDir::tempPath());
    // Config and data homes under the temporary folder keep the shells from reading the user's own
    // configuration or functions.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"),
               QDir::tempPath() + QStringLiteral("/tst_completions-config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir::tempPath() + QStringLiteral("/tst_completions-data"));
    process.setProcessEnvironment(env);
    // Arguments go to the shell as they are, without quoting, and the scripts see them as
    // positional parameters.
    process.start(program, args);
    TShellRun run;
    // On timeout the process is killed and waited for again, so it has ended before the QProcess
    // object goes out of scope.
    if (!process.waitForFinished(ShellTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = "the shell did not finish";
        return run;
    }
    run.exitCode = process.exitCode();
    run.err = process.readAllStandardError();
    // SkipEmptyParts drops the piece after the final newline. A fish line such as
    // "--format<TAB>Output format" keeps only "--format", so bash and fish replies compare alike.
    for (const QString &line :
         QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        run.lines.append(line.section(u'\t', 0, 0)); // fish adds a tab and a description
    return run;
}

// bash, as bash-completion would: source the file, then call the function
// that `complete -p` names with the words of the command line.
const QString BashScript = QStringLiteral(R"(
source "$1" || exit 3
shift
binding=$(complete -p quorvale-cli) || exit 4
function=${binding#*-F }; function=${function%% *}
COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()
"$function" quorvale-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
)");

// fish, as from its vendor folder: the file is sourced, then `complete -C`
// asks for what a Tab would offer.
const QString FishScript = QStringLiteral("source $argv[1]; or exit 3; complete -C $argv[2]");

} // namespace

// Runs each shell's completions for quorvale-cli against a temporary folder holding one file,
// ids.txt.
class TestCompletions : public QObject
{
    Q_OBJECT

private slots:
    // Creates the empty ids.txt before any row runs, so completing "@DIR@/ids" has exactly one
    // file to match.
    void initTestCase();
    void offers_data();
    void offers();
    void zshLoadsFromItsFunctionPath();

private:
    // Temporary folder whose path replaces "@DIR@" in the words and expected items; it holds
    // ids.txt and zsh's zcompdump.
    QTemporaryDir m_dir;
};

void TestCompletions::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Opening for writing creates the empty file; it is closed when `file` goes out of scope at
    // the end of the function.
    QFile file(m_dir.filePath(QStringLiteral("ids.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestCompletions::offers_data()
{
    QTest::addColumn<QString>("shell");
    // offered items must all be among the replies, notOffered items must all be absent; an empty
    // list checks nothing.
    QTest::addColumn<QStringList>("words"); // the command line; the last word is being completed
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("notOffered");

    const QString cli = QStringLiteral("quorvale-cli");
    // Written with a placeholder here and swapped for m_dir's real path in offers().
    const QString ids = QStringLiteral("@DIR@/ids");
    const QString idsFile = QStringLiteral("@DIR@/ids.txt");

    // Options that take a value are offered with a trailing "=", so "--fo" gives "--format=",
    // while "--crlf" does not share the prefix.
    QTest::addRow("bash: long option")
        << "bash" << QStringList{cli, "--fo"} << QStringList{"--format="} << QStringList{"--crlf"};
    QTest::addRow("bash: every option")
        << "bash" << QStringList{cli, "-"}
        << QStringList{"-c", "--count=", "-pf", "--crlf", "--swap-bytes", "-V"} << QStringList{};
    // Bash rows pass "--format=HEX1" as the three words "--format", "=", "HEX1", the way bash
    // splits at "=" when it is in COMP_WORDBREAKS.
    QTest::addRow("bash: format key after =") << "bash" << QStringList{cli, "--format", "=", "HEX1"}
                                              << QStringList{"HEX128"} << QStringList{"HEX64"};
    // A digit completes format indexes by prefix: "1" gives 1, 17 and 18, but neither 2 nor a key
    // such as REG.
    QTest::addRow("bash: format index after -f")
        << "bash" << QStringList{cli, "-f", "1"} << QStringList{"1", "17", "18"} << QStringList{"2", "REG"};
    QTest::addRow("bash: braced key")
        << "bash" << QStringList{cli, "-f", "{"} << QStringList{"{HEX}"} << QStringList{};
    QTest::addRow("bash: file after -i")
        << "bash" << QStringList{cli, "-i", ids} << QStringList{idsFile} << QStringList{};
    // An empty word after -i offers "-" for standard input and no options.
    QTest::addRow("bash: standard input after -i")
        << "bash" << QStringList{cli, "-i", ""} << QStringList{"-"} << QStringList{"--format="};
    QTest::addRow("bash: file after --output=")
        << "bash" << QStringList{cli, "--output", "=", ids} << QStringList{idsFile} << QStringList{};
    QTest::addRow("bash: name options")
        << "bash" << QStringList{cli, "--name"} << QStringList{"--name=", "--name-hex=", "--name-file="}
        << QStringList{"--namespace"};
    QTest::addRow("bash: file after --name-file=")
        << "bash" << QStringList{cli, "--name-file", "=", ids} << QStringList{idsFile} << QStringList{};
    QTest::addRow("bash: standard input after --name-file")
        << "bash" << QStringList{cli, "--name-file", ""} << QStringList{"-"} << QStringList{"--format="};
    QTest::addRow("bash: template option")
        << "bash" << QStringList{cli, "--tem"} << QStringList{"--template="} << QStringList{"--format="};
    QTest::addRow("bash: placeholder after --template=")
        << "bash" << QStringList{cli, "--template", "=", "{b1"} << QStringList{"{b1}", "{b10}", "{b15}"}
        << QStringList{"{b2}", "{guid}"};
    QTest::addRow("bash: ULID and Microsoft order after --template=")
        << "bash" << QStringList{cli, "--template", "=", "{"} << QStringList{"{ulid}", "{hex:ms}", "{b15:ms}"}
        << QStringList{};
    // The starter forms of --form, and none of them after -f.
    QTest::addRow("bash: starter form after --form=")
        << "bash" << QStringList{cli, "--form", "=", "o"} << QStringList{"Oracle\\ RAW"} << QStringList{"Go"};
    QTest::addRow("bash: every starter form")
        << "bash" << QStringList{cli, "--form", ""} << QStringList{"C#", "C\\ bytes", "Active\\ Directory"}
        << QStringList{"-", "HEX"};
    // After -f only format keys and indexes are offered; starter forms belong to --form alone.
    QTest::addRow("bash: no starter form after -f")
        << "bash" << QStringList{cli, "-f", ""} << QStringList{"HEXH", "0"} << QStringList{"-", "C#", "Rust"};
    // -l takes no value, so the "-" after it completes options again.
    QTest::addRow("bash: no value after a switch")
        << "bash" << QStringList{cli, "-l", "-"} << QStringList{"-f", "--lower-case"} << QStringList{};

    // Fish offers long options without the trailing "=" that bash adds.
    QTest::addRow("fish: long option")
        << "fish" << QStringList{cli, "--fo"} << QStringList{"--format"} << QStringList{"--crlf"};
    QTest::addRow("fish: template option")
        << "fish" << QStringList{cli, "--tem"} << QStringList{"--template"} << QStringList{"--format"};
    QTest::addRow("fish: two-letter option")
        << "fish" << QStringList{cli, "-p"} << QStringList{"-pf"} << QStringList{};
    QTest::addRow("fish: format key")
        << "fish" << QStringList{cli, "-f", "HEX1"} << QStringList{"HEX128"} << QStringList{"HEX64"};
    // Fish completes "--format=1" as one token and keeps the "--format=" prefix in each reply.
    QTest::addRow("fish: format index after =") << "fish" << QStringList{cli, "--format=1"}
                                                << QStringList{"--format=17"} << QStringList{"--format=2"};
    // Unlike bash, fish replies are unescaped: "Oracle RAW".
    QTest::addRow("fish: starter form")
        << "fish" << QStringList{cli, "--form", "Or"} << QStringList{"Oracle RAW"} << QStringList{"Go"};
    QTest::addRow("fish: no starter form after -f")
        << "fish" << QStringList{cli, "-f", "R"} << QStringList{"REG"} << QStringList{"Rust"};
    QTest::addRow("fish: file after -i")
        << "fish" << QStringList{cli, "-i", ids} << QStringList{idsFile} << QStringList{};
    QTest::addRow("fish: file after --name-file")
        << "fish" << QStringList{cli, "--name-file", ids} << QStringList{idsFile} << QStringList{};
    QTest::addRow("fish: standard input after --name-file")
        << "fish" << QStringList{cli, "--name-file", ""} << QStringList{"-"} << QStringList{};
    QTest::addRow("fish: file after -o")
        << "fish" << QStringList{cli, "-o", ids} << QStringList{idsFile} << QStringList{};
}

void TestCompletions::offers()
{
    QFETCH(QString, shell);
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, notOffered);
    // Takes the list by value, so replaceInStrings changes a copy and the fetched data stays as it
    // was.
    const auto resolve = [this](QStringList list) {
        return list.replaceInStrings(QStringLiteral("@DIR@"), m_dir.path());
    };
    words = resolve(words);

    TShellRun run;
    // With -c, "bash" becomes $0 and the completion file $1; after the script's shift, "$@" is
    // exactly the words.
    if (shell == u"bash") {
        run = RunShell(shell, QStringList{QStringLiteral("-c"), BashScript, QStringLiteral("bash"),
                                          CompletionsDir + QStringLiteral("/quorvale-cli.bash")} +
                                  words);
    } else {
        // The words are joined by spaces into one command line, so an empty last word leaves a
        // trailing space and fish completes a new empty token, e.g. "quorvale-cli --name-file ".
        run = RunShell(shell, {QStringLiteral("--no-config"), QStringLiteral("-c"), FishScript,
                               CompletionsDir + QStringLiteral("/quorvale-cli.fish"), words.join(u' ')});
    }
    // Any output on standard error fails the row, even with exit code 0.
    QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.err.constData());
    for (const QString &item : resolve(offered))
        QVERIFY2(run.lines.contains(item),
                 qPrintable(item + QStringLiteral(" not in: ") + run.lines.join(u' ')));
    for (const QString &item : resolve(notOffered))
        QVERIFY2(!run.lines.contains(item), qPrintable(item + QStringLiteral(" offered")));
}

void TestCompletions::zshLoadsFromItsFunctionPath()
{
    // compinit finds _quorvale-cli in fpath, as in the vendor folder, and
    // binds it to the command; its option table comes from the program.
    const QString script = QStringLiteral(R"(
fpath=("$1" $fpath)
autoload -Uz compinit && compinit -u -D -d "$2/zcompdump" || exit 3
print -r -- "bound:${_comps[quorvale-cli]}"
source "$1/_quorvale-cli" || exit 4
_quorvale-cli_optdefs quorvale-cli || exit 5
)");
    // -f skips zsh's start-up files; after the script, "zsh" is $0, CompletionsDir is $1 (the
    // fpath entry) and m_dir is $2, where zcompdump is written.
    const TShellRun run =
        RunShell(QStringLiteral("zsh"), {QStringLiteral("-f"), QStringLiteral("-c"), script,
                                         QStringLiteral("zsh"), CompletionsDir, m_dir.path()});
    QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), run.err.constData());
    // compinit records the function bound to a command in _comps; this line shows that
    // _quorvale-cli was found in fpath and bound.
    QVERIFY2(run.lines.contains(QStringLiteral("bound:_quorvale-cli")), qPrintable(run.lines.join(u'\n')));
    // True if any output line begins with the given option-definition prefix.
    const auto hasOptionDef = [&run](const QString &start) {
        return std::any_of(run.lines.cbegin(), run.lines.cend(),
                           [&start](const QString &line) { return line.startsWith(start); });
    };
    QVERIFY(hasOptionDef(QStringLiteral("--format=[Output format")));
    QVERIFY(hasOptionDef(QStringLiteral("-f+[")));
    QVERIFY(hasOptionDef(QStringLiteral("-pf+[")));
    QVERIFY(hasOptionDef(QStringLiteral("--swap-bytes=-[")));
    QVERIFY(hasOptionDef(QStringLiteral("--crlf[End lines")));
    // Exactly two definitions use plain file completion; a third would fail this count.
    QVERIFY(run.lines.filter(QStringLiteral(":file:_files")).size() == 2); // -o and --output
    QVERIFY(hasOptionDef(QStringLiteral("--name-hex=[Name of a name-based GUID as hexadecimal")));
    // --name-file takes a file or "-", as -i does.
    QCOMPARE(run.lines.filter(QStringLiteral(":file or - for standard input:_quorvale-cli_input")).size(), 3);
    QVERIFY(hasOptionDef(QStringLiteral("--name-file=[Name of a name-based GUID")));
}

QTEST_GUILESS_MAIN(TestCompletions)
#include "tst_completions.moc"
