/*
 * Chooses the language file for a first start and maps between language numbers, file names and
 * locales. UserPrimaryLanguage turns the user's locale into a primary language number,
 * LangFileNameForPrimaryLanguage turns that number into a file name, and InitLang checks the file
 * exists in the language folder. LocaleOfLangFile goes the other way, from a file name to a
 * locale, through both tables. All lookups are linear scans over the constant tables, where the
 * first matching entry wins.
 */
#include "langchoice.h"

#include "platform.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

// Primary language numbers of the operating system for the languages QLocale
// knows by another number. Variants share their language's number, and so do
// Croatian, Serbian and Bosnian (26), as the system has it.
constexpr std::pair<QLocale::Language, int> PrimaryLanguages[] = {
    {QLocale::Arabic, 1},
    {QLocale::Bulgarian, 2},
    {QLocale::Catalan, 3},
    {QLocale::Chinese, 4},
    {QLocale::Czech, 5},
    {QLocale::Danish, 6},
    {QLocale::German, 7},
    {QLocale::Greek, 8},
    {QLocale::English, 9},
    {QLocale::Spanish, 10},
    {QLocale::Finnish, 11},
    {QLocale::French, 12},
    {QLocale::Hebrew, 13},
    {QLocale::Hungarian, 14},
    {QLocale::Icelandic, 15},
    {QLocale::Italian, 16},
    {QLocale::Japanese, 17},
    {QLocale::Korean, 18},
    {QLocale::Dutch, 19},
    {QLocale::NorwegianBokmal, 20},
    {QLocale::NorwegianNynorsk, 20},
    {QLocale::Polish, 21},
    {QLocale::Portuguese, 22},
    {QLocale::Romansh, 23},
    {QLocale::Romanian, 24},
    {QLocale::Russian, 25},
    {QLocale::Croatian, 26},
    {QLocale::Serbian, 26},
    {QLocale::Bosnian, 26},
    {QLocale::Slovak, 27},
    {QLocale::Albanian, 28},
    {QLocale::Swedish, 29},
    {QLocale::Thai, 30},
    {QLocale::Turkish, 31},
    {QLocale::Urdu, 32},
    {QLocale::Indonesian, 33},
    {QLocale::Ukrainian, 34},
    {QLocale::Belarusian, 35},
    {QLocale::Slovenian, 36},
    {QLocale::Estonian, 37},
    {QLocale::Latvian, 38},
    {QLocale::Lithuanian, 39},
    {QLocale::Tajik, 40},
    {QLocale::Persian, 41},
    {QLocale::Vietnamese, 42},
    {QLocale::Armenian, 43},
    {QLocale::Azerbaijani, 44},
    {QLocale::Basque, 45},
    {QLocale::UpperSorbian, 46},
    {QLocale::LowerSorbian, 46},
    {QLocale::Macedonian, 47},
    {QLocale::Afrikaans, 54},
    {QLocale::Georgian, 55},
    {QLocale::Faroese, 56},
    {QLocale::Hindi, 57},
    {QLocale::Malay, 62},
    {QLocale::Kazakh, 63},
    {QLocale::Swahili, 65},
    {QLocale::Uzbek, 67},
    {QLocale::Tatar, 68},
    {QLocale::Bengali, 69},
    {QLocale::Tamil, 73},
    {QLocale::Galician, 86},
    {QLocale::Mongolian, 80},
    {QLocale::Welsh, 82},
    {QLocale::Irish, 60},
};

// Language numbers that have a file of their own. English (9) and the other numbers missing here
// fall back to "English.ini", and 22 stands for the Brazilian file.
constexpr std::pair<int, const char *> LangFileNames[] = {
    {1, "Arabic.ini"},      {2, "Bulgarian.ini"},      {4, "Chinese_Simplified.ini"},
    {5, "Czech.ini"},       {6, "Danish.ini"},         {7, "German.ini"},
    {8, "Greek.ini"},       {10, "Spanish.ini"},       {11, "Finnish.ini"},
    {12, "French.ini"},     {13, "Hebrew.ini"},        {14, "Hungarian.ini"},
    {15, "Icelandic.ini"},  {16, "Italian.ini"},       {17, "Japanese.ini"},
    {18, "Korean.ini"},     {19, "Dutch.ini"},         {20, "Norwegian.ini"},
    {21, "Polish.ini"},     {22, "Portuguese_BR.ini"}, {24, "Romanian.ini"},
    {25, "Russian.ini"},    {26, "Croatian.ini"},      {27, "Slovak.ini"},
    {28, "Albanian.ini"},   {29, "Swedish.ini"},       {30, "Thai.ini"},
    {31, "Turkish.ini"},    {34, "Ukrainian.ini"},     {35, "Belarusian.ini"},
    {36, "Slovenian.ini"},  {37, "Estonian.ini"},      {38, "Latvian.ini"},
    {39, "Lithuanian.ini"}, {42, "Vietnamese.ini"},
};

constexpr int LangEnglish = 9;

} // namespace

int PrimaryLanguageOf(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    // C and AnyLanguage name no language and count as English, as a locale identifier with its low
    // 16 bits 0 does.
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return LangEnglish;
    for (const auto &[qtLanguage, primary] : PrimaryLanguages) {
        if (qtLanguage == language)
            return primary;
    }
    // 0 is in no LangFileNames entry, so a language without a number gets "English.ini".
    return 0;
}

int PrimaryLanguageOfLocaleId(quint32 localeId)
{
    // Example: 0x0415 has nonzero low 16 bits, and 0x415 & 0x3FF gives 21 (Polish).
    if ((localeId & 0xFFFF) == 0)
        return LangEnglish;
    return int(localeId & 0x3FF);
}

int UserPrimaryLanguage()
{
    if (const std::optional<quint32> localeId = platform::ThreadLocaleId())
        return PrimaryLanguageOfLocaleId(*localeId);
    // The language the user reads messages in (LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG), which may differ from the one numbers and dates
    // follow.
    const QLocale system = QLocale::system();
    const QStringList uiLanguages = system.uiLanguages();
    // An empty list falls back to the system locale itself. Otherwise a name such as "de-DE" makes
    // a German locale and gives 7.
    return PrimaryLanguageOf(uiLanguages.isEmpty() ? system : QLocale(uiLanguages.first()));
}

QString LangFileNameForPrimaryLanguage(int primaryLanguage)
{
    for (const auto &[primary, name] : LangFileNames) {
        if (primary == primaryLanguage)
            return QLatin1String(name);
    }
    return QStringLiteral("English.ini");
}

QLocale LocaleOfLangFile(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    for (const auto &[primary, fileForLanguage] : LangFileNames) {
        if (name.compare(QLatin1String(fileForLanguage), Qt::CaseInsensitive) != 0)
            continue;
        // Portuguese_BR.ini needs its country as well, which the table search below cannot give.
        if (primary == 22)
            return QLocale(QLocale::Portuguese, QLocale::Brazil);
        // A number shared by several languages gives the first of them in PrimaryLanguages:
        // "Croatian.ini" (26) gives Croatian and "Norwegian.ini" (20) gives Bokmal.
        for (const auto &[qtLanguage, number] : PrimaryLanguages) {
            if (number == primary)
                return QLocale(qtLanguage);
        }
    }
    // English has no LangFileNames entry, so its file is matched here, after the table.
    if (name.compare(QLatin1String("English.ini"), Qt::CaseInsensitive) == 0)
        return QLocale(QLocale::English);
    return QLocale::c();
}

QString InitLang(const QString &settingsFilePath, const QString &langDir, int primaryLanguage)
{
    // Any file at the settings path, whatever it holds, leaves the choice to the settings.
    if (QFileInfo::exists(settingsFilePath))
        return {};
    const QString path = langDir + QDir::separator() + LangFileNameForPrimaryLanguage(primaryLanguage);
    // isFile is false for a missing path and for a folder of that name, and both give the built-in
    // texts.
    return QFileInfo(path).isFile() ? path : QString();
}
