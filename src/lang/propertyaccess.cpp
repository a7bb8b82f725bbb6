/*
 * Reads and writes named properties of Qt objects for the language sections. SetStringProperty and
 * GetStringProperty first look for a property of that name on the object's meta-object. Only when
 * no property has that name do they ask QtTextPropertyName, whose alias table maps a language-file
 * name onto Qt's own, and retry with it. A write to a QLabel's text first switches the label from
 * automatic to plain format. GetObjectProperty follows a property that holds a QObject pointer.
 */
#include "propertyaccess.h"

#include "asciitext.h"

#include <QLabel>
#include <QMetaProperty>
#include <QWidget>

namespace {

struct TextAlias
{
    const char *name;      // as language files write it
    const char *className; // the Qt class (or a base of it) that names it differently
    const char *qtName;
    bool windowsOnly; // only when the widget is a top-level window
};

// First match wins, so the more specific classes come first (a QMenu is a
// window too, but its caption is its title).
constexpr TextAlias TextAliases[] = {
    {"Caption", "QAction", "text", false},         {"Caption", "QMenu", "title", false},
    {"Caption", "QGroupBox", "title", false},      {"Caption", "QLabel", "text", false},
    {"Caption", "QAbstractButton", "text", false}, {"Caption", "QWidget", "windowTitle", true},
    {"Hint", "QAction", "toolTip", false},         {"Hint", "QWidget", "toolTip", false},
};

// The outcome of one write: no property has the name, one or more do but none took the text, or at
// least one did. Only NoSuchProperty lets SetStringProperty fall back to Qt's name.
enum class WriteResult
{
    NoSuchProperty,
    Refused,
    Set,
};

// Language texts are plain text: a QLabel left on Qt::AutoText would take a
// text that looks like HTML as rich text and load whatever it refers to.
void KeepLabelPlain(QObject *object, const QMetaProperty &property)
{
    // Only the "text" property is affected, and a label whose format was set explicitly keeps that
    // format.
    if (qstrcmp(property.name(), "text") != 0)
        return;
    if (auto *label = qobject_cast<QLabel *>(object); label && label->textFormat() == Qt::AutoText)
        label->setTextFormat(Qt::PlainText);
}

WriteResult WriteTextProperty(QObject *object, const QString &name, const QString &text)
{
    const QMetaObject *meta = object->metaObject();
    bool matched = false;
    bool set = false;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!SameAsciiName(QLatin1String(property.name()), name))
            continue;
        matched = true;
        // A match that is read-only or not a QString stops the loop, so later properties of the
        // same name are not tried; one written before it still counts as Set.
        if (!property.isWritable() || property.metaType().id() != QMetaType::QString)
            break;
        KeepLabelPlain(object, property);
        if (property.write(object, text))
            set = true;
    }
    if (!matched)
        return WriteResult::NoSuchProperty;
    return set ? WriteResult::Set : WriteResult::Refused;
}

bool ReadTextProperty(const QObject *object, const QString &name, QString &text, bool &matched)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!SameAsciiName(QLatin1String(property.name()), name))
            continue;
        matched = true;
        // The first match decides, and matched tells the caller that the name exists even when it
        // could not be read.
        if (!property.isReadable() || property.metaType().id() != QMetaType::QString)
            return false;
        text = property.read(object).toString();
        return true;
    }
    return false;
}

} // namespace

QString QtTextPropertyName(const QObject *object, const QString &name)
{
    if (!object)
        return QString();
    for (const TextAlias &alias : TextAliases) {
        if (!SameAsciiName(QLatin1String(alias.name), name) || !object->inherits(alias.className))
            continue;
        // A QWidget alias such as windowTitle applies only to top-level windows. Example: a
        // top-level dialog asking for "Caption" passes over the rows from QAction to
        // QAbstractButton and gets "windowTitle"; a child widget skips that row and gets an empty
        // name.
        if (alias.windowsOnly) {
            const auto *widget = qobject_cast<const QWidget *>(object);
            if (!widget || !widget->isWindow())
                continue;
        }
        return QString::fromLatin1(alias.qtName);
    }
    return QString();
}

bool SetStringProperty(QObject *object, const QString &name, const QString &text)
{
    if (!object)
        return false;
    const WriteResult direct = WriteTextProperty(object, name, text);
    // A Refused write does not try Qt's name, because the object's own property of that name
    // already decides.
    if (direct != WriteResult::NoSuchProperty)
        return direct == WriteResult::Set;
    const QString qtName = QtTextPropertyName(object, name);
    return !qtName.isEmpty() && WriteTextProperty(object, qtName, text) == WriteResult::Set;
}

bool GetStringProperty(const QObject *object, const QString &name, QString &text)
{
    if (!object)
        return false;
    bool matched = false;
    if (ReadTextProperty(object, name, text, matched))
        return true;
    if (matched)
        return false;
    const QString qtName = QtTextPropertyName(object, name);
    return !qtName.isEmpty() && ReadTextProperty(object, qtName, text, matched);
}

bool GetObjectProperty(QObject *object, const QString &name, QObject *&result)
{
    result = nullptr;
    if (!object)
        return false;
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!SameAsciiName(QLatin1String(property.name()), name))
            continue;
        // The property's meta-type flags decide; a property that holds a null pointer still gives
        // false with a null result.
        if (!(property.metaType().flags() & QMetaType::PointerToQObject))
            return false;
        result = property.read(object).value<QObject *>();
        return result != nullptr;
    }
    return false;
}
