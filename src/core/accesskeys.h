#pragma once
// Access keys in captions: "&" before a character marks the key that reaches
// a control with Alt, or an item while its menu is open; "&&" stands for a
// literal "&". Qt reads the same marks (QKeySequence::mnemonic); these
// helpers serve code that must not depend on Qt GUI and texts built at run
// time.

#include <QChar>
#include <QString>
#include <QStringView>

// The character after the first single "&" that is followed by a printable
// character, upper case; a null QChar when the caption has none.
inline QChar AccessKeyOf(QStringView caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        const QChar next = caption[i + 1];
        if (next == u'&') {
            ++i; // a literal "&"
            continue;
        }
        if (next.isPrint())
            return next.toUpper();
    }
    return {};
}

// The caption as a reader hears it: the marks dropped, "&&" as "&".
inline QString WithoutAccessKey(QStringView caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

// A text written as a caption: every "&" doubled, and the first letter or
// digit whose key is not yet in `taken` marked (and added to it). A text
// with no such character gets no key.
inline QString WithFreeAccessKey(QStringView text, QString &taken)
{
    QString caption;
    caption.reserve(text.size() + 2);
    bool marked = false;
    for (const QChar c : text) {
        if (c == u'&') {
            caption += QStringLiteral("&&");
            continue;
        }
        const QChar key = c.toUpper();
        if (!marked && c.isLetterOrNumber() && !taken.contains(key)) {
            caption += u'&';
            taken += key;
            marked = true;
        }
        caption += c;
    }
    return caption;
}

// A control's name as a reader hears it, from the caption of its label:
// without the access-key mark and without the colon that ends a caption on
// screen ("Count:", "Nom :"), so that every window names its controls alike.
inline QString ControlName(QStringView caption)
{
    QString name = WithoutAccessKey(caption).trimmed();
    while (name.endsWith(u':') || name.endsWith(u'\uFF1A'))
        name = name.chopped(1).trimmed();
    return name;
}
