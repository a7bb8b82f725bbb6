#pragma once
// Which language file the program starts with. Plain rules without widgets,
// so that they are tested as tables.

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

// The locale a language file is written for, by its name ("German.ini":
// German, "Portuguese_BR.ini": Brazilian Portuguese), folder and case
// ignored; the "C" locale for a name of no known language. Qt's own texts
// (file dialog, Yes/No) follow it.
QLocale LocaleOfLangFile(const QString &fileName);

// The language file to start with on a first start: nothing when a file
// exists at the settings path (the settings decide), else the file named for
// the language in the language folder when it exists, else nothing (the
// built-in texts, even when "English.ini" exists).
QString InitLang(const QString &settingsFilePath, const QString &langDir, int primaryLanguage);
