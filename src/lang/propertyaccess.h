#pragma once
// Text properties reached by name through Qt's meta-object system. Names are
// compared with only the ASCII letters folded, and only writable QString
// properties are set. Our own controls publish the names language files use
// (Caption, Hint, LabelCaption); for Qt's classes QtTextPropertyName maps
// those names onto Qt's own.

#include <QString>

class QObject;

// Qt's name for a text that language files call by another name ("Caption"
// of a QMenu is its "title"), or an empty string when Qt has no such text.
// This table is the only place that knows Qt's names.
QString QtTextPropertyName(const QObject *object, const QString &name);

// Sets every property of that name (a property redeclared in a subclass is
// listed twice) and returns true when at least one was set. The first match
// that is read-only or not text ends the search. Only when the class has no
// property of that name at all is QtTextPropertyName consulted.
bool SetStringProperty(QObject *object, const QString &name, const QString &text);

// The text of the first readable QString property of that name (or its Qt
// name); false when there is none.
bool GetStringProperty(const QObject *object, const QString &name, QString &text);

// The first property of that name decides: when it holds a QObject pointer,
// result is that object and the return value tells whether it is not null.
// Any other kind of property, or none, gives false and a null result.
bool GetObjectProperty(QObject *object, const QString &name, QObject *&result);
