#pragma once

#include <QString>

// Resolves the escapes of a translatable text ("\n" to CR LF, "\t" to a tab)
// and fills up to two "%s" markers. Nothing else in the text has a meaning:
// a language text is only ever shown, never run or opened.
QString ProcessLangText(const QString &text, const QString &first = QString(),
                        const QString &second = QString());
