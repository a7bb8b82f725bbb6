/*
 * Turns a stored language text into display form: the two-character escapes "\n" and "\t" become
 * CR LF and a tab, then up to two "%s" markers are filled in order.
 */
#include "langtext.h"

namespace {

void ReplaceFirst(QString &text, const QString &marker, const QString &with)
{
    const qsizetype at = text.indexOf(marker);
    if (at >= 0)
        text.replace(at, marker.size(), with);
}

} // namespace

QString ProcessLangText(const QString &text, const QString &first, const QString &second)
{
    QString result = text;
    result.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    result.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    // The second value is used only when a first one is given; an empty first leaves every "%s" in
    // place.
    if (!first.isEmpty()) {
        const QString marker = QStringLiteral("%s");
        ReplaceFirst(result, marker, first);
        if (!second.isEmpty())
            ReplaceFirst(result, marker, second);
    }
    return result;
}
