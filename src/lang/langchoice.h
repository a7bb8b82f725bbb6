#pragma once
// Which language file the program starts with, and where the language files
// live. Plain rules without widgets, so that they are tested as tables.

#include <QLocale>
#include <QString>

// The primary language number the operating system gives a language
// (Windows' LANG_* values: 7 German, 21 Polish, 22 Portuguese...), 9
// (English) for a locale without a language (the "C" locale) and 0 for a
// language that has no such number.
int PrimaryLanguageOf(const QLocale &locale);

// The primary language of a Windows locale identifier: its low 10 bits, or 9
// (English) when its low 16 bits are 0.
int PrimaryLanguageOfLocaleId(quint32 localeId);

// The primary language of the user's locale, read from the system: on
// Windows the main thread's locale, elsewhere the first language of the
// user's interface languages.
int UserPrimaryLanguage();

// The language file named for a primary language ("Polish.ini" for 21), or
// "English.ini" for any number without a file of its own.
QString LangFileNameForPrimaryLanguage(int primaryLanguage);

// The language file to start with on a first start: nothing when a file
// exists at the settings path (the settings decide), else the file named for
// the language in the language folder when it exists, else nothing (the
// built-in texts, even when "English.ini" exists).
QString InitLang(const QString &settingsFilePath, const QString &langDir, int primaryLanguage);

// The language folder for a program folder: "lang" beside the program; on
// Linux, when that folder does not exist, "../share/quorvale/lang" (the
// installed layout). No trailing separator.
QString LanguageFolder(const QString &programDir);

// The stored choice ("LanguageIni": a file name without folder) to the full
// path of the chosen file, or an empty text when the value is empty or
// names no file in the language folder.
QString LangFileFromSetting(const QString &langDir, const QString &value);

// The value stored for the chosen file: its name without the folder, or an
// empty text for no file.
QString LangSettingFromFile(const QString &currentLangFile);
