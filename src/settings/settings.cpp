/*
 * Maps TSettings to and from the MAIN, GUID_PARAMS, list and output-form sections of a
 * TIniDocument. The GUID parameters are driven by GuidParamTable: each row names a key and a
 * pointer to a member, and std::visit picks the reader, writer or setter by the member's type. As
 * a result the constructor, ReadSettings, WriteSettingKeys and ResetGuidParameters all walk the
 * same rows in the same order. ReadSettings reads over the caller's current values and limits
 * numbers to their ranges. WriteSettings first keeps a damaged forms section, then writes the
 * keys, then the list sections.
 */
#include "settings.h"

#include "guid.h"
#include "inidocument.h"
#include "outputformsection.h"
#include "overloaded.h"
#include "version.h"

#include <algorithm>

namespace {

const QString KeyAppName = QStringLiteral("AppName");
const QString KeyAppVer = QStringLiteral("AppVer");
const QString KeyMaximized = QStringLiteral("Maximized");
const QString KeyLeft = QStringLiteral("Left");
const QString KeyTop = QStringLiteral("Top");
const QString KeyWidth = QStringLiteral("Width");
const QString KeyHeight = QStringLiteral("Height");
const QString KeyLanguageIni = QStringLiteral("LanguageIni");
const QString KeyMonospaceFont = QStringLiteral("MonospaceFont");
const QString KeyPanelExpanded = QStringLiteral("pnSettingsExpanded");
const QString KeyGridLines = QStringLiteral("GridLines");
const QString KeyGridIndicator = QStringLiteral("GridIndicator");
const QString KeyGridFooter = QStringLiteral("GridFooter");
const QString KeyGuidDetails = QStringLiteral("GuidDetails");
const QString KeyTrayNotify = QStringLiteral("TrayNotify");
const QString KeyFormatListHeight = QStringLiteral("FormatList.Height");
const QString KeyEscExit = QStringLiteral("EscExit");

// The bounds a window may take from the file: the left edge may hang 10
// pixels off the desktop, and at least 50 pixels of the window stay on it.
void ReadBounds(const TIniDocument &ini, TWindowBounds &bounds, QSize desktop)
{
    // Left ranges from -10 to the desktop width minus 50: on a 1920-pixel-wide desktop, a stored
    // 5000 becomes 1870.
    bounds.Left = LimitToRange(ini.ReadInteger(SectionMain, KeyLeft, bounds.Left), -10, desktop.width() - 50);
    bounds.Top = LimitToRange(ini.ReadInteger(SectionMain, KeyTop, bounds.Top), 0, desktop.height() - 50);
    bounds.Width = LimitToRange(ini.ReadInteger(SectionMain, KeyWidth, bounds.Width), 200, 10000);
    // On a desktop less than 200 pixels high the range is empty, and LimitToRange gives 200.
    bounds.Height =
        LimitToRange(ini.ReadInteger(SectionMain, KeyHeight, bounds.Height), 200, desktop.height());
}

void ReadMain(const TIniDocument &ini, TSettings &s, QSize desktop)
{
    ReadBounds(ini, s.Bounds, desktop);
    // Maximized falls back to false rather than to the current value, so a file without the key
    // opens the window unmaximized.
    s.Maximized = ini.ReadBool(SectionMain, KeyMaximized, false);
    s.PanelExpanded = ini.ReadBool(SectionMain, KeyPanelExpanded, s.PanelExpanded);
    s.GridLines = ini.ReadBool(SectionMain, KeyGridLines, s.GridLines);
    s.GridIndicator = ini.ReadBool(SectionMain, KeyGridIndicator, s.GridIndicator);
    s.GridFooter = ini.ReadBool(SectionMain, KeyGridFooter, s.GridFooter);
    s.GuidDetails = ini.ReadBool(SectionMain, KeyGuidDetails, s.GuidDetails);
    // Whether the key is present is recorded, so that WriteSettingKeys writes it back even when
    // its value is true.
    s.TrayNotifyInFile = ini.ValueExists(SectionMain, KeyTrayNotify);
    s.TrayNotify = ini.ReadBool(SectionMain, KeyTrayNotify, s.TrayNotify);
    int listHeight = ini.ReadInteger(SectionMain, KeyFormatListHeight, s.FormatListHeight);
    // A value of zero or less becomes UnsetFormatListHeight before the clamp to
    // MinFormatListHeight to MaxFormatListHeight: 0 gives 516, and 900 gives 600.
    if (listHeight <= 0)
        listHeight = UnsetFormatListHeight;
    s.FormatListHeight = LimitToRange(listHeight, MinFormatListHeight, MaxFormatListHeight);
    // Only exactly "1": this key is added by hand and never written.
    s.EscExit = ini.ReadString(SectionMain, KeyEscExit, QString()) == QLatin1String("1");
    s.LanguageIni = ini.ReadString(SectionMain, KeyLanguageIni, s.LanguageIni);
    s.MonospaceFont = ini.ReadString(SectionMain, KeyMonospaceFont, s.MonospaceFont);
}

QString KeyOf(const TGuidParam &param)
{
    // The table holds keys as Latin-1 C strings.
    return QLatin1String(param.Key);
}

void ReadGuidParam(const TIniDocument &ini, const TGuidParam &param, TGuidParameters &s)
{
    const QString &g = SectionGuidParams;
    const QString key = KeyOf(param);
    std::visit(TOverloaded{
                   [&](bool TGuidParameters::*m) {
                       // When the row has WhenMissing, an absent key takes it, and any nonzero
                       // value is true (WinCompat reads as true); otherwise the current value
                       // stays.
                       s.*m = ini.ReadBool(g, key, param.WhenMissing ? *param.WhenMissing != 0 : s.*m);
                   },
                   [&](int TGuidParameters::*m) {
                       // The value read, or its fallback, passes FitGuidParam, so a stored
                       // GuidCount of 0 becomes 1 and 300000 becomes 250000.
                       s.*m = FitGuidParam(param, ini.ReadInteger(g, key, param.WhenMissing.value_or(s.*m)));
                   },
                   // Present, any value but 7 (a word too) is random.
                   [&](TGuidKind TGuidParameters::*m) {
                       if (ini.ValueExists(g, key))
                           s.*m = GuidKindFromNumber(ini.ReadInteger(g, key, 0));
                   },
                   [&](TCopyRange TGuidParameters::*m) {
                       const TCopyRange missing = param.WhenMissing ? TCopyRange(*param.WhenMissing) : s.*m;
                       // The fallback is passed as a word, so an absent key and a stored word both
                       // go through CopyRangeFromWord; the CopyRange row's WhenMissing makes an
                       // absent key First.
                       s.*m = CopyRangeFromWord(ini.ReadString(g, key, CopyRangeToWord(missing)));
                   },
                   // An absent text stays as it is.
                   [&](QString TGuidParameters::*m) {
                       if (ini.ValueExists(g, key))
                           s.*m = UnquoteBrackets(ini.ReadString(g, key, QString()));
                   },
               },
               param.Member);
}

void WriteGuidParam(TIniDocument &ini, const TGuidParam &param, const TGuidParameters &s)
{
    const QString &g = SectionGuidParams;
    const QString key = KeyOf(param);
    // Each member type has its own writer: copy ranges go out as words from CopyRangeToWord, kinds
    // as their number, 0 or 7, and texts inside brackets.
    std::visit(TOverloaded{
                   [&](bool TGuidParameters::*m) { ini.WriteBool(g, key, s.*m); },
                   [&](int TGuidParameters::*m) { ini.WriteInteger(g, key, s.*m); },
                   [&](TCopyRange TGuidParameters::*m) { ini.WriteString(g, key, CopyRangeToWord(s.*m)); },
                   [&](TGuidKind TGuidParameters::*m) { ini.WriteInteger(g, key, int(s.*m)); },
                   [&](QString TGuidParameters::*m) { ini.WriteString(g, key, QuoteBrackets(s.*m)); },
               },
               param.Member);
}

// Sets a switch, number or copy range; texts have no value of their own.
void SetGuidParam(const TGuidParam &param, TGuidParameters &s, int value)
{
    // Every type receives the same int: nonzero is true, copy ranges are cast, and kinds go
    // through GuidKindFromNumber. Texts ignore it, so the constructor and Reset leave texts as
    // they are.
    std::visit(TOverloaded{
                   [&](bool TGuidParameters::*m) { s.*m = value != 0; },
                   [&](int TGuidParameters::*m) { s.*m = value; },
                   [&](TCopyRange TGuidParameters::*m) { s.*m = TCopyRange(value); },
                   [&](TGuidKind TGuidParameters::*m) { s.*m = GuidKindFromNumber(value); },
                   [](QString TGuidParameters::*) {},
               },
               param.Member);
}

void ReadGuidParams(const TIniDocument &ini, TSettings &s)
{
    for (const TGuidParam &param : GuidParams())
        ReadGuidParam(ini, param, s);
    LoadListSection(ini, SectionPrefixes, s.PrefixList);
    LoadListSection(ini, SectionSuffixes, s.SuffixList);
}

// The forms, and the chosen one when the forms still hold it (any spelling
// of its name); older copies of the program read GuidFormat alone.
void ReadUserOutputForms(const TIniDocument &ini, TSettings &s, QStringList *notes)
{
    QString note;
    s.OutputForms = ReadOutputForms(ini, &note);
    if (!note.isEmpty() && notes)
        notes->append(note);
    else if (!note.isEmpty())
        qWarning("%s", qUtf8Printable(note));
    // An absent OutputForm key leaves the current choice, which is then checked against the forms
    // just read.
    if (ini.ValueExists(SectionGuidParams, KeyOutputForm))
        s.OutputForm = TrimControl(ini.ReadString(SectionGuidParams, KeyOutputForm, QString()));
    const qsizetype chosen = s.OutputForm.isEmpty() ? -1 : FindOutputForm(s.OutputForms, s.OutputForm);
    // The stored spelling is replaced by the form's own name, and a name no form has clears the
    // choice, so the built-in GuidFormat applies.
    s.OutputForm = chosen < 0 ? QString() : s.OutputForms.at(chosen).Name;
}

} // namespace

// The choices of the GuidKind row: with them, FitGuidParam admits 0 and 7 and gives the row's
// Default for any other number.
constexpr int GuidKinds[] = {int(TGuidKind::Random), int(TGuidKind::TimeOrdered)};

// One row per key, in the order a save writes them: a new key goes last, so
// that the files written so far keep their layout.
constexpr TGuidParam GuidParamTable[] = {
    // A file from before the option existed made compatible GUIDs.
    {.Key = "WinCompat", .Member = &TSettings::WinCompat, .WhenMissing = 1, .Reset = TResetRule::ToDefault},
    {.Key = "GuidFormat",
     .Member = &TSettings::GuidFormat,
     .Default = DefaultGuidFormat,
     .Min = 0,
     .Max = GuidFormatCount - 1,
     .Reset = TResetRule::ToDefault},
    {.Key = "GuidCount",
     .Member = &TSettings::GuidCount,
     .Default = 10,
     .Min = 1,
     .Max = 250000,
     .Reset = TResetRule::ToDefault},
    {.Key = "LowerCase", .Member = &TSettings::LowerCase, .Reset = TResetRule::ToDefault},
    {.Key = "SwapBytes", .Member = &TSettings::SwapBytes, .Reset = TResetRule::ToDefault},
    {.Key = "Prefix", .Member = &TSettings::Prefix, .Reset = TResetRule::ToDefault},
    {.Key = "PrefixStr", .Member = &TSettings::PrefixStr},
    {.Key = "Suffix", .Member = &TSettings::Suffix, .Reset = TResetRule::ToDefault},
    {.Key = "SuffixStr", .Member = &TSettings::SuffixStr},
    {.Key = "AutoCopy", .Member = &TSettings::AutoCopy, .Reset = TResetRule::ToDefault},
    {.Key = "CopyRange",
     .Member = &TSettings::CopyRange,
     .Default = int(TCopyRange::First),
     .WhenMissing = int(TCopyRange::First),
     .Reset = TResetRule::ToDefault},
    // Off at a first start; after a Reset the next start generates.
    {.Key = "AutoGen", .Member = &TSettings::AutoGen, .Reset = TResetRule::SwitchesOn},
    // A kind this version does not know (any number but 7, a word too)
    // falls back to the one it always makes.
    {.Key = "GuidKind",
     .Member = &TSettings::GuidKind,
     .Default = int(TGuidKind::Random),
     .Choices = GuidKinds,
     .Reset = TResetRule::ToDefault},
};

TGuidKind GuidKindFromNumber(int number)
{
    return number == int(TGuidKind::TimeOrdered) ? TGuidKind::TimeOrdered : TGuidKind::Random;
}

TGuidParameters::TGuidParameters()
{
    // Each row's Default is applied in table order, and rows without one give 0, so switches start
    // off and GuidCount starts at 10. WinCompat starts false here, although a file without the key
    // reads it as true.
    for (const TGuidParam &param : GuidParams())
        SetGuidParam(param, *this, param.Default);
}

std::span<const TGuidParam> GuidParams()
{
    return GuidParamTable;
}

const TGuidParam &GuidParamOf(const TGuidParamMember &member)
{
    const auto row = std::ranges::find(GuidParamTable, member, &TGuidParam::Member);
    // Rows are matched by comparing whole variants, so both the alternative and the member pointer
    // must be equal.
    Q_ASSERT(row != std::end(GuidParamTable));
    return *row;
}

int FitGuidParam(const TGuidParam &param, int value)
{
    // Without choices the value is clamped, so a GuidCount of 0 becomes 1; with choices, a value
    // outside them becomes Default, so a kind of 3 becomes 0.
    if (param.Choices.empty())
        return LimitToRange(value, param.Min, param.Max);
    return std::ranges::find(param.Choices, value) != param.Choices.end() ? value : param.Default;
}

QString CopyRangeToWord(TCopyRange range)
{
    switch (range) {
    case TCopyRange::First:
        return QStringLiteral("first");
    case TCopyRange::Last:
        return QStringLiteral("last");
    case TCopyRange::All:
        return QStringLiteral("all");
    }
    // Reached only by a value outside the three enumerators, for instance one cast from an int;
    // the empty word reads back as First.
    return {};
}

TCopyRange CopyRangeFromWord(const QString &word)
{
    // Case is ignored, so "ALL" reads as All.
    const QString w = TrimControl(word).toLower();
    if (w == QLatin1String("last"))
        return TCopyRange::Last;
    if (w == QLatin1String("all"))
        return TCopyRange::All;
    return TCopyRange::First;
}

bool CopyRangeTakes(TCopyRange range, int index, int count)
{
    switch (range) {
    case TCopyRange::First:
        return index == 1;
    case TCopyRange::Last:
        // In a run of one GUID, First and Last both take index 1.
        return index == count;
    case TCopyRange::All:
        return true;
    }
    return false;
}

int LimitToRange(int value, int lo, int hi)
{
    if (value < lo)
        return lo;
    if (value > hi)
        return std::max(hi, lo);
    return value;
}

void ReadSettings(const TIniDocument &ini, TSettings &settings, QSize desktop, QStringList *notes)
{
    ReadMain(ini, settings, desktop);
    ReadGuidParams(ini, settings);
    ReadUserOutputForms(ini, settings, notes);
}

QStringList SettingsSections()
{
    // The copy of a damaged forms section is the user's: a save keeps it.
    return {SectionMain, SectionGuidParams, SectionPrefixes, SectionSuffixes, SectionOutputForms};
}

void WriteSettings(TIniDocument &ini, const TSettings &s)
{
    // The damaged section is copied before WriteSettingKeys, whose WriteOutputForms erases and
    // rewrites OUTPUT_FORMS; at this point the check still sees the old lines.
    KeepDamagedOutputForms(ini);
    WriteSettingKeys(ini, s);
    for (const TIniListSection &list : SettingsLists(s))
        WriteListSection(ini, list);
}

QList<TIniListSection> SettingsLists(const TSettings &s)
{
    return {{SectionPrefixes, ListSectionItems(s.PrefixStr, s.PrefixList)},
            {SectionSuffixes, ListSectionItems(s.SuffixStr, s.SuffixList)}};
}

void WriteSettingKeys(TIniDocument &ini, const TSettings &s)
{
    const QString &m = SectionMain;
    // AppName and AppVer are written on every save, but ReadSettings does not read them.
    ini.WriteString(m, KeyAppName, QStringLiteral("Quorvale"));
    ini.WriteString(m, KeyAppVer, QStringLiteral(QUORVALE_VERSION));
    ini.WriteBool(m, KeyMaximized, s.Maximized);
    if (!s.Maximized) {
        if (s.PositionKnown) {
            ini.WriteInteger(m, KeyLeft, s.Bounds.Left);
            ini.WriteInteger(m, KeyTop, s.Bounds.Top);
        }
        ini.WriteInteger(m, KeyWidth, s.Bounds.Width);
        ini.WriteInteger(m, KeyHeight, s.Bounds.Height);
    }
    ini.WriteString(m, KeyLanguageIni, s.LanguageIni);
    ini.WriteString(m, KeyMonospaceFont, s.MonospaceFont);
    ini.WriteBool(m, KeyPanelExpanded, s.PanelExpanded);
    ini.WriteBool(m, KeyGridLines, s.GridLines);
    ini.WriteBool(m, KeyGridIndicator, s.GridIndicator);
    ini.WriteBool(m, KeyGridFooter, s.GridFooter);
    ini.WriteBool(m, KeyGuidDetails, s.GuidDetails);
    // Written once switched off, so that files of users who never touched
    // the tray stay as they were.
    if (!s.TrayNotify || s.TrayNotifyInFile)
        ini.WriteBool(m, KeyTrayNotify, s.TrayNotify);
    // A value of 0 or less stays out of the file; ReadMain would read it as UnsetFormatListHeight
    // in any case.
    if (s.FormatListHeight > 0)
        ini.WriteInteger(m, KeyFormatListHeight, s.FormatListHeight);

    for (const TGuidParam &param : GuidParams())
        WriteGuidParam(ini, param, s);
    // An empty name is written too, so that choosing a built-in form clears the file's earlier
    // choice on the next read.
    ini.WriteString(SectionGuidParams, KeyOutputForm, s.OutputForm);
    WriteOutputForms(ini, s.OutputForms);
}

void ResetGuidParameters(TGuidParameters &parameters)
{
    for (const TGuidParam &param : GuidParams()) {
        // Rows with TResetRule::Keeps, which are the two texts, are skipped.
        if (param.Reset == TResetRule::ToDefault)
            SetGuidParam(param, parameters, param.Default);
        else if (param.Reset == TResetRule::SwitchesOn)
            SetGuidParam(param, parameters, 1);
    }
}

void ResetSettings(TSettings &s)
{
    ResetGuidParameters(s);
    // The default format is a built-in one; the forms themselves stay.
    s.OutputForm.clear();
    s.GridFooter = true;
    s.GuidDetails = false;
    s.GridLines = true;
    s.GridIndicator = true;
    s.PanelExpanded = true;
    s.FormatListHeight = DefaultFormatListHeight;
    // A height below 375 becomes 524, so 300 gives 524 while 400 stays. The width goes back to 375
    // only when the window is not maximized.
    if (s.Bounds.Height < 375)
        s.Bounds.Height = 524;
    if (!s.Maximized)
        s.Bounds.Width = 375;
}
