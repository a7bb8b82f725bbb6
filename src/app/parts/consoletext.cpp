/*
 * Builds the version and help texts the program prints to a terminal, and writes text to standard
 * output. It also installs a message handler that drops two known warnings of the offscreen
 * platform. The filter keeps the handler it replaced in a file-level variable and hands every
 * other message to it.
 */
#include "consoletext.h"

#include "version.h"

#include <QtGlobal>

#include <cstdio>

namespace console {

QString VersionText()
{
    return QStringLiteral("quorvale " QUORVALE_VERSION "\n");
}

QString HelpText(const QString &manual, int formatCount, const QString &formatRange)
{
    // The three arguments fill %1, %2 and %3 in one pass: the manual's location, the index range,
    // and the count as a number. For example, a count of 19 and the range "0 to 18" give "in 19
    // text forms" and "or index 0 to 18".
    return VersionText() +
           QStringLiteral("Usage: quorvale [OPTION]...\n"
                          "Makes GUIDs in bulk in a window and renders them in %3 text forms.\n"
                          "\n"
                          "  -g, --autogen            generate at start-up\n"
                          "  -c, --count=NUM          how many GUIDs, 1 to 250000\n"
                          "  -f, --format=FMT|IND     output form by key (REG, HEXH, URN, ...) or index %2\n"
                          "  -of, --output-file=FILE  write all GUIDs to FILE after start-up\n"
                          "  --close                  close after start-up; works without a display\n"
                          "  --show-options           list every option and how the command line was read\n"
                          "  -h, --help               the manual (this text without a display)\n"
                          "  -V, --version            the About window (the version without a display)\n"
                          "\n"
                          "Example: quorvale -g -c 1000 -f REG -of guids.txt --close\n"
                          "GUIDs in a terminal or a script without a window: quorvale-cli --help\n"
                          "\n"
                          "Manual: %1\n")
               .arg(manual, formatRange, QString::number(formatCount));
}

bool WriteToStandardOutput(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const std::size_t written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    // The flush stands first, so it runs even when fwrite came up short. Success needs all three:
    // a good flush, the full byte count, and no error flag on the stream.
    return std::fflush(stdout) == 0 && written == std::size_t(bytes.size()) && !std::ferror(stdout);
}

bool IsOffscreenNoise(QStringView message)
{
    return message == u"This plugin does not support propagateSizeHints()" ||
           message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set");
}

namespace {

QtMessageHandler PreviousHandler = nullptr;

void FilterOffscreenNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only warnings are matched, so the same text logged at another level still reaches the
    // earlier handler.
    if (type == QtWarningMsg && IsOffscreenNoise(message))
        return;
    if (PreviousHandler)
        PreviousHandler(type, context, message);
}

} // namespace

void InstallOffscreenNoiseFilter()
{
    PreviousHandler = qInstallMessageHandler(FilterOffscreenNoise);
}

} // namespace console
