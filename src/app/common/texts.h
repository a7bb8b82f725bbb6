#pragma once
// The one way the main window fetches a text that the language catalogue
// owns. Until a catalogue is plugged in, the built-in default is the text.

#include <QLocale>
#include <QString>

#include <functional>

// Looks up a catalogue text by key; the default is what the built-in English
// catalogue holds for it.
QString GetString(const QString &key, const QString &defaultText);
// The same with the built-in catalogue's own text as the default.
QString GetString(const QString &key);

// A counted text: the catalogue row of key in the plural form the language
// gives count (key + "_One", "_Few", ...), with count, its digits grouped, in
// place of "%1".
QString GetCountString(const QString &key, qint64 count, QLocale::Language language);

// The catalogue installs its lookup here for its owner (the main window);
// nullptr restores the built-in texts.
using TStringLookup = std::function<QString(const QString &key, const QString &defaultText)>;
void SetStringLookup(TStringLookup lookup, const void *owner = nullptr);
// Restores the built-in texts if the lookup in force is the owner's.
void ClearStringLookup(const void *owner);
