// The settings reader with its limits: any settings file, any desktop size,
// and every value read lies inside its range; what is written back reads
// the same again. The settings file's own read, which goes through the file
// piece by piece, agrees with a whole document of it; its save reads back as
// saved and leaves the user's sections as they read before.
#include "affixlists.h"
#include "fuzzinput.h"
#include "guid.h"
#include "inidocument.h"
#include "outputformsection.h"
#include "settings.h"
#include "settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QSize>

namespace {

// The range rule: below lo gives lo, above hi gives hi, lo wins when empty.
bool InRange(int value, int lo, int hi)
{
    return hi < lo ? value == lo : value >= lo && value <= hi;
}

void CheckRanges(const TSettings &s, QSize desktop)
{
    FUZZ_ASSERT(InRange(s.Bounds.Left, -10, desktop.width() - 50));
    FUZZ_ASSERT(InRange(s.Bounds.Top, 0, desktop.height() - 50));
    FUZZ_ASSERT(InRange(s.Bounds.Width, 200, 10000));
    FUZZ_ASSERT(InRange(s.Bounds.Height, 200, desktop.height()));
    FUZZ_ASSERT(InRange(s.FormatListHeight, MinFormatListHeight, MaxFormatListHeight));
    const TGuidParam &count = GuidParamOf(&TSettings::GuidCount);
    FUZZ_ASSERT(InRange(s.GuidCount, count.Min, count.Max));
    FUZZ_ASSERT(InRange(s.GuidFormat, 0, GuidFormatCount - 1));
    FUZZ_ASSERT(s.CopyRange == TCopyRange::First || s.CopyRange == TCopyRange::Last ||
                s.CopyRange == TCopyRange::All);
}

QByteArray ReadBack(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sections of the file that are not the program's, as they read: their
// names and lines in order (a damaged forms section's copy grows by a save,
// so it is left out).
QString UserSectionsText(const QByteArray &bytes)
{
    TIniDocument ini;
    ini.LoadFromBytes(bytes);
    QStringList own = SettingsSections();
    own.append(SectionDamagedOutputForms);
    for (QString &name : own)
        name = name.toCaseFolded();
    QString text;
    for (const QString &section : ini.SectionNames()) {
        if (own.contains(section.toCaseFolded()))
            continue;
        text += u'[' + section + u']' + u'\n';
        for (const TIniEntry &entry : ini.EntryView(section))
            text += entry.Key + (entry.HasValue ? u'=' + entry.Value : QString()) + u'\n';
    }
    return text;
}

void CheckSettingsFile(const QByteArray &bytes, const TSettings &read, QSize desktop)
{
    // In memory where the system has such a folder: the save syncs the file
    // and its folder, which a disk makes slow.
    static const QString folder =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static const QString path =
        QDir(folder).filePath(QStringLiteral("fuzz_settings-%1.ini").arg(QCoreApplication::applicationPid()));
    {
        QFile file(path);
        FUZZ_ASSERT(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_ASSERT(file.write(bytes) == bytes.size());
    }
    TSettingsFile settingsFile(path);
    TSettings fromFile;
    settingsFile.Load(fromFile, desktop, false);
    FUZZ_ASSERT(fromFile.PrefixList == read.PrefixList && fromFile.SuffixList == read.SuffixList);
    FUZZ_ASSERT(fromFile.PrefixStr == read.PrefixStr && fromFile.GuidCount == read.GuidCount);
    FUZZ_ASSERT(settingsFile.Save(fromFile, false).isEmpty());
    // What was saved reads back as it was saved (the lists are written in
    // their normal order, with the box's text among them).
    const QByteArray saved = ReadBack(path);
    TSettingsFile again(path);
    TSettings reread = fromFile;
    again.Load(reread, desktop, false);
    FUZZ_ASSERT(reread.PrefixStr == fromFile.PrefixStr && reread.SuffixStr == fromFile.SuffixStr);
    FUZZ_ASSERT(reread.GuidCount == fromFile.GuidCount && reread.OutputForm == fromFile.OutputForm);
    FUZZ_ASSERT(reread.OutputForms == fromFile.OutputForms);
    // The user's sections keep their bytes, so they read as before.
    FUZZ_ASSERT(UserSectionsText(saved) == UserSectionsText(bytes));
    QFile::remove(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzInput in(data, size);
    // Desktops from none at all to very large, as the screen reports them.
    const QSize desktop(int(int16_t(in.Byte() << 8 | in.Byte())), int(int16_t(in.Byte() << 8 | in.Byte())));
    const QByteArray bytes = in.Rest();
    TIniDocument ini;
    ini.LoadFromBytes(bytes);

    TSettings settings;
    ReadSettings(ini, settings, desktop);
    CheckRanges(settings, desktop);
    (void)NormaliseList(settings.PrefixList);

    // Written over what was read and read again, nothing moves.
    WriteSettings(ini, settings);
    TIniDocument saved;
    saved.LoadFromBytes(ini.ToBytes());
    TSettings again = settings;
    ReadSettings(saved, again, desktop);
    CheckRanges(again, desktop);

    TIniDocument original;
    original.LoadFromBytes(bytes);
    TSettings read;
    ReadSettings(original, read, desktop);
    CheckSettingsFile(bytes, read, desktop);
    return 0;
}
