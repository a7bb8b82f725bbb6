#include "settings.h"

#include "guid.h"
#include "inidocument.h"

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
const QString KeyFormatListHeight = QStringLiteral("FormatList.Height");
const QString KeyEscExit = QStringLiteral("EscExit");

const QString KeyWinCompat = QStringLiteral("WinCompat");
const QString KeyGuidFormat = QStringLiteral("GuidFormat");
const QString KeyGuidCount = QStringLiteral("GuidCount");
const QString KeyLowerCase = QStringLiteral("LowerCase");
const QString KeySwapBytes = QStringLiteral("SwapBytes");
const QString KeyPrefix = QStringLiteral("Prefix");
const QString KeyPrefixStr = QStringLiteral("PrefixStr");
const QString KeySuffix = QStringLiteral("Suffix");
const QString KeySuffixStr = QStringLiteral("SuffixStr");
const QString KeyAutoCopy = QStringLiteral("AutoCopy");
const QString KeyCopyRange = QStringLiteral("CopyRange");
const QString KeyAutoGen = QStringLiteral("AutoGen");
const QString KeyGuidKind = QStringLiteral("GuidKind");

// The bounds a window may take from the file: the left edge may hang 10
// pixels off the desktop, and at least 50 pixels of the window stay on it.
void ReadBounds(const TIniDocument &ini, TWindowBounds &bounds, QSize desktop)
{
    bounds.Left = LimitToRange(ini.ReadInteger(SectionMain, KeyLeft, bounds.Left), -10, desktop.width() - 50);
    bounds.Top = LimitToRange(ini.ReadInteger(SectionMain, KeyTop, bounds.Top), 0, desktop.height() - 50);
    bounds.Width = LimitToRange(ini.ReadInteger(SectionMain, KeyWidth, bounds.Width), 200, 10000);
    bounds.Height =
        LimitToRange(ini.ReadInteger(SectionMain, KeyHeight, bounds.Height), 200, desktop.height());
}

void ReadMain(const TIniDocument &ini, TSettings &s, QSize desktop)
{
    ReadBounds(ini, s.Bounds, desktop);
    s.Maximized = ini.ReadBool(SectionMain, KeyMaximized, false);
    s.PanelExpanded = ini.ReadBool(SectionMain, KeyPanelExpanded, s.PanelExpanded);
    s.GridLines = ini.ReadBool(SectionMain, KeyGridLines, s.GridLines);
    s.GridIndicator = ini.ReadBool(SectionMain, KeyGridIndicator, s.GridIndicator);
    s.GridFooter = ini.ReadBool(SectionMain, KeyGridFooter, s.GridFooter);
    int listHeight = ini.ReadInteger(SectionMain, KeyFormatListHeight, s.FormatListHeight);
    if (listHeight <= 0)
        listHeight = UnsetFormatListHeight;
    s.FormatListHeight = LimitToRange(listHeight, MinFormatListHeight, MaxFormatListHeight);
    // Only exactly "1": this key is added by hand and never written.
    s.EscExit = ini.ReadString(SectionMain, KeyEscExit, QString()) == QLatin1String("1");
    s.LanguageIni = ini.ReadString(SectionMain, KeyLanguageIni, s.LanguageIni);
    s.MonospaceFont = ini.ReadString(SectionMain, KeyMonospaceFont, s.MonospaceFont);
}

// A bracket-quoted text; an absent key leaves the text as it is.
void ReadQuoted(const TIniDocument &ini, const QString &key, QString &text)
{
    if (ini.ValueExists(SectionGuidParams, key))
        text = UnquoteBrackets(ini.ReadString(SectionGuidParams, key, QString()));
}

void ReadGuidParams(const TIniDocument &ini, TSettings &s)
{
    const QString &g = SectionGuidParams;
    // A file from before the option existed made compatible GUIDs.
    s.WinCompat = ini.ReadBool(g, KeyWinCompat, true);
    s.GuidCount = LimitToRange(ini.ReadInteger(g, KeyGuidCount, s.GuidCount), MinGuidCount, MaxGuidCount);
    s.LowerCase = ini.ReadBool(g, KeyLowerCase, s.LowerCase);
    s.AutoCopy = ini.ReadBool(g, KeyAutoCopy, s.AutoCopy);
    s.CopyRange = CopyRangeFromWord(ini.ReadString(g, KeyCopyRange, QStringLiteral("first")));
    s.AutoGen = ini.ReadBool(g, KeyAutoGen, s.AutoGen);
    s.GuidFormat = LimitToRange(ini.ReadInteger(g, KeyGuidFormat, s.GuidFormat), 0, GuidFormatCount - 1);
    s.SwapBytes = ini.ReadBool(g, KeySwapBytes, s.SwapBytes);
    // The lists first, so that the texts read below are what the boxes show.
    LoadListSection(ini, SectionPrefixes, s.PrefixList);
    LoadListSection(ini, SectionSuffixes, s.SuffixList);
    s.Prefix = ini.ReadBool(g, KeyPrefix, s.Prefix);
    ReadQuoted(ini, KeyPrefixStr, s.PrefixStr);
    s.Suffix = ini.ReadBool(g, KeySuffix, s.Suffix);
    ReadQuoted(ini, KeySuffixStr, s.SuffixStr);
    // Present, any value but 7 (a word too) is random: a later kind this
    // version does not know falls back to the one it always makes.
    if (ini.ValueExists(g, KeyGuidKind))
        s.GuidKind = GuidKindFromNumber(ini.ReadInteger(g, KeyGuidKind, 0));
}

} // namespace

TGuidKind GuidKindFromNumber(int number)
{
    return number == int(TGuidKind::TimeOrdered) ? TGuidKind::TimeOrdered : TGuidKind::Random;
}

QString CopyRangeToWord(int range)
{
    switch (range) {
    case crFirst:
        return QStringLiteral("first");
    case crLast:
        return QStringLiteral("last");
    case crAll:
        return QStringLiteral("all");
    default:
        return {};
    }
}

int CopyRangeFromWord(const QString &word)
{
    const QString w = TrimControl(word).toLower();
    if (w == QLatin1String("last"))
        return crLast;
    if (w == QLatin1String("all"))
        return crAll;
    return crFirst;
}

int LimitToRange(int value, int lo, int hi)
{
    if (value < lo)
        return lo;
    if (value > hi)
        return std::max(hi, lo);
    return value;
}

void ReadSettings(const TIniDocument &ini, TSettings &settings, QSize desktop)
{
    ReadMain(ini, settings, desktop);
    ReadGuidParams(ini, settings);
}

void WriteSettings(TIniDocument &ini, const TSettings &s)
{
    const QString &m = SectionMain;
    ini.WriteString(m, KeyAppName, QStringLiteral("Quorvale"));
    ini.WriteString(m, KeyAppVer, QStringLiteral("1.1"));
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
    if (s.FormatListHeight > 0)
        ini.WriteInteger(m, KeyFormatListHeight, s.FormatListHeight);

    const QString &g = SectionGuidParams;
    ini.WriteBool(g, KeyWinCompat, s.WinCompat);
    ini.WriteInteger(g, KeyGuidFormat, s.GuidFormat);
    ini.WriteInteger(g, KeyGuidCount, s.GuidCount);
    ini.WriteBool(g, KeyLowerCase, s.LowerCase);
    ini.WriteBool(g, KeySwapBytes, s.SwapBytes);
    ini.WriteBool(g, KeyPrefix, s.Prefix);
    ini.WriteString(g, KeyPrefixStr, QuoteBrackets(s.PrefixStr));
    ini.WriteBool(g, KeySuffix, s.Suffix);
    ini.WriteString(g, KeySuffixStr, QuoteBrackets(s.SuffixStr));
    ini.WriteBool(g, KeyAutoCopy, s.AutoCopy);
    ini.WriteString(g, KeyCopyRange, CopyRangeToWord(s.CopyRange));
    ini.WriteBool(g, KeyAutoGen, s.AutoGen);
    ini.WriteInteger(g, KeyGuidKind, int(s.GuidKind));

    SaveListSection(ini, SectionPrefixes, s.PrefixStr, s.PrefixList);
    SaveListSection(ini, SectionSuffixes, s.SuffixStr, s.SuffixList);
}

void ResetSettings(TSettings &s)
{
    s.GuidFormat = DefaultGuidFormat;
    s.LowerCase = false;
    s.SwapBytes = false;
    s.GuidCount = 10;
    s.Prefix = false;
    s.Suffix = false;
    s.CopyRange = crFirst;
    s.AutoCopy = false;
    s.AutoGen = true;
    s.WinCompat = false;
    s.GuidKind = TGuidKind::Random;
    s.GridFooter = true;
    s.GridLines = true;
    s.GridIndicator = true;
    s.PanelExpanded = true;
    s.FormatListHeight = DefaultFormatListHeight;
    if (s.Bounds.Height < 375)
        s.Bounds.Height = 524;
    if (!s.Maximized)
        s.Bounds.Width = 375;
}
