/*
 * Copies a new GUID text from the command line. A resident instance, when desktop::ResidentRunning
 * finds one, is asked to do the copy. Otherwise this process builds the text from the settings
 * file's parameters and forms and puts it on the clipboard. It then keeps running as the
 * clipboard's owner until another program takes it or the session ends. A failure prints its
 * reason to stderr.
 */
#include "copyguidrun.h"

#include "apputils.h"
#include "clipboardtext.h"
#include "desktopbus.h"
#include "errors.h"
#include "guidcopy.h"
#include "runtimeoptions.h"
#include "sessionsignals.h"
#include "settingsfile.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Returns 1 every time, so callers hand it straight back as the exit code.
int Fail(const QString &reason)
{
    std::fprintf(stderr, "quorvale: cannot copy: %s\n", qUtf8Printable(reason));
    return 1;
}

// The parameters and forms of the settings file, or the defaults when it
// is missing, not to be read (--noload) or cannot be read.
TGuidCopySource SourceFromSettingsFile(const TRunTimeOptions &options)
{
    TSettings settings;
    const QString path = SettingsFilePath({QCoreApplication::applicationFilePath(),
                                           ProgramFolderPath(QCoreApplication::applicationDirPath()),
                                           UserSettingsDir(), options.HasIniFile, options.IniFile});
    TSettingsFile file(path, UserSettingsDir());
    QStringList notes;
    // An empty QSize passes no desktop size. Only EQuorvaleError falls back to the defaults; other
    // exceptions go on to the caller.
    try {
        file.Load(settings, QSize(), options.NoLoad, &notes);
    } catch (const EQuorvaleError &error) {
        std::fprintf(stderr, "quorvale: %s; the defaults apply\n", qUtf8Printable(error.Message()));
    }
    return {settings, settings.OutputForms, settings.OutputForm};
}

} // namespace

std::optional<int> CopyThroughResident(int &argc, char **argv, const TRunTimeOptions &options)
{
    // A core application is enough to ask the resident, and it lives only for this call; nullopt
    // tells the caller that no resident is running.
    const QCoreApplication app(argc, argv);
    if (!desktop::ResidentRunning())
        return std::nullopt;
    QString textOrReason;
    if (!desktop::CallResidentCopy(options.CopyGuid.value_or(QString()), textOrReason))
        return Fail(textOrReason);
    return 0;
}

int RunCopyGuid(const TRunTimeOptions &options)
{
    const QString form = options.CopyGuid.value_or(QString());
    QString textOrReason;
    // The resident is asked first here too, so a running one makes the copy.
    if (desktop::ResidentRunning()) {
        if (!desktop::CallResidentCopy(form, textOrReason))
            return Fail(textOrReason);
        return 0;
    }
    // Fails before any GUID is made: on these platforms no other program could read the clipboard.
    const QString platformName = QGuiApplication::platformName();
    if (platformName.startsWith(QLatin1String("offscreen")) ||
        platformName.startsWith(QLatin1String("minimal")))
        return Fail(QStringLiteral("no display, so no clipboard that other programs can read"));
    TGuidCopier copier;
    // On success textOrReason holds the text to copy; on failure it holds the reason.
    if (!copier.NewGuidText(SourceFromSettingsFile(options), form, textOrReason))
        return Fail(textOrReason);
    const TClipboardResult result = PutTextOnClipboard(textOrReason);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A text that was taken but is not owned by this process means the clipboard now belongs to
    // someone else.
    if (!result.Taken || !clipboard->ownsClipboard())
        return Fail(result.Reason.isEmpty()
                        ? QStringLiteral("the window system gave the clipboard to no program "
                                         "without focus")
                        : result.Reason);
    // The text lives in this process: it stays until another program owns
    // the clipboard (or the session ends this one).
    QObject::connect(clipboard, &QClipboard::changed, clipboard, [clipboard](QClipboard::Mode mode) {
        // Selection changes are ignored; exit only once another program owns the clipboard.
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QCoreApplication::exit(0);
    });
    TSessionEndSignals endSignals;
    QObject::connect(&endSignals, &TSessionEndSignals::endRequested, [] { QCoreApplication::exit(0); });
    // Blocks until one of the two exits above and returns their 0.
    return QCoreApplication::exec();
}
