#include "langmgr.h"

#include "asciitext.h"
#include "fileio.h"
#include "langtext.h"
#include "propertyaccess.h"
#include "zuinifile.h"

#include <QAction>
#include <QSet>
#include <QSignalBlocker>
#include <QWidget>

namespace {

const QString CaptionProperty = QStringLiteral("Caption");
const QString HintProperty = QStringLiteral("Hint");

// QAction makes up a tool tip from its text when none was set; that is not a
// hint of its own and must not become the registered default. A hint set to
// the very words of the caption reads the same, so the text is changed for a
// moment: a made-up tool tip follows it, a hint of its own stays.
QString OwnActionHint(QAction *action)
{
    const QString toolTip = action->toolTip();
    const QString text = action->text();
    const QSignalBlocker blocker(action);
    action->setText(text + u'?');
    const bool own = action->toolTip() == toolTip;
    action->setText(text);
    return own ? toolTip : QString();
}

QString CurrentText(const QObject *object, const QString &name)
{
    QString text;
    GetStringProperty(object, name, text);
    return text;
}

} // namespace

// --- TLangSection

void TLangSection::AddString(const QString &key, const QString &defaultValue)
{
    m_strings.insert(key, defaultValue);
}

QString TLangSection::GetString(const QString &key, const QString &defaultValue, const QString &first,
                                const QString &second) const
{
    const auto it = m_strings.constFind(key);
    return ProcessLangText(it == m_strings.cend() ? defaultValue : *it, first, second);
}

TLangComponentItem *TLangSection::RegisterComponent(QObject *component)
{
    if (!component)
        return nullptr;
    // Texts are bound by name, so a name must stand for one object: without
    // one, or with a name another live object holds, this object's texts
    // would be written into the other.
    const QString name = component->objectName();
    if (name.isEmpty()) {
        qWarning("Language section %s: a %s without a name is not registered", qUtf8Printable(m_name),
                 component->metaObject()->className());
        return nullptr;
    }
    const auto [it, inserted] = m_components.try_emplace(name);
    TLangComponentItem &item = it->second;
    if (inserted || !item.Component) {
        // New, or the object bound before is gone: this one takes its texts.
        item.Component = component;
    } else if (item.Component != component) {
        qWarning("Language section %s: the name \"%s\" is bound to another %s already; this %s is not "
                 "registered",
                 qUtf8Printable(m_name), qUtf8Printable(name), item.Component->metaObject()->className(),
                 component->metaObject()->className());
        return nullptr;
    }
    return &item;
}

void TLangSection::AddProperty(TLangComponentItem *item, const QString &propertyName,
                               const QString &defaultValue)
{
    if (item)
        item->Properties.insert(propertyName, defaultValue);
}

TLangComponentItem *TLangSection::RegisterWithTexts(QObject *component, const QString &caption,
                                                    bool withCaption, const QString &hint, bool withHint)
{
    TLangComponentItem *item = RegisterComponent(component);
    if (withCaption)
        AddProperty(item, CaptionProperty, caption);
    if (withHint)
        AddProperty(item, HintProperty, hint);
    return item;
}

TLangComponentItem *TLangSection::RegisterAction(QAction *action, bool withCaption, bool withHint)
{
    if (!action)
        return nullptr;
    return RegisterWithTexts(action, CurrentText(action, CaptionProperty), withCaption, OwnActionHint(action),
                             withHint);
}

TLangComponentItem *TLangSection::RegisterLabel(QWidget *label, bool withCaption, bool withHint)
{
    return RegisterWithTexts(label, CurrentText(label, CaptionProperty), withCaption,
                             CurrentText(label, HintProperty), withHint);
}

TLangComponentItem *TLangSection::RegisterCheckBox(QWidget *checkBox, bool withCaption, bool withHint)
{
    return RegisterWithTexts(checkBox, CurrentText(checkBox, CaptionProperty), withCaption,
                             CurrentText(checkBox, HintProperty), withHint);
}

void TLangSection::LoadFromIni(TZuIniFile &file)
{
    const TZuIniSection *section = file.GetSection(m_name, false);
    if (!section)
        return;
    LoadTexts([section](const QString &key, QString &value) {
        if (!section->KeyExists(key))
            return false;
        value = section->ReadString(key, QString());
        return true;
    });
}

QStringList TLangSection::TextKeys() const
{
    QStringList keys = m_strings.keys();
    for (const auto &[componentName, item] : m_components) {
        for (auto it = item.Properties.cbegin(); it != item.Properties.cend(); ++it)
            keys.append(componentName + m_propSeparator + it.key());
    }
    return keys;
}

void TLangSection::LoadTexts(const std::function<bool(const QString &key, QString &value)> &lookup)
{
    for (auto it = m_strings.begin(); it != m_strings.end(); ++it)
        lookup(it.key(), it.value());
    for (auto &[componentName, item] : m_components) {
        for (auto it = item.Properties.begin(); it != item.Properties.end(); ++it)
            lookup(componentName + m_propSeparator + it.key(), it.value());
    }
}

void TLangSection::ApplyTexts()
{
    for (const auto &[componentName, item] : m_components) {
        QObject *component = item.Component.data();
        if (!component)
            continue;
        for (auto it = item.Properties.cbegin(); it != item.Properties.cend(); ++it) {
            const QString text = ProcessLangText(it.value());
            const QString &name = it.key();
            const qsizetype dot = name.indexOf(u'.');
            if (dot < 0) {
                SetStringProperty(component, name, text);
                continue;
            }
            QObject *holder = nullptr;
            if (GetObjectProperty(component, name.left(dot), holder))
                SetStringProperty(holder, name.mid(dot + 1), text);
        }
    }
}

// --- TLangMgr

TLangMgr::TLangMgr() = default;
TLangMgr::~TLangMgr() = default;

TLangSection *TLangMgr::Section(int index) const
{
    if (index < 0 || index >= SectionCount())
        return nullptr;
    return m_sections[std::size_t(index)].get();
}

TLangSection *TLangMgr::AddSection(const QString &name)
{
    m_sections.push_back(std::make_unique<TLangSection>(name));
    return m_sections.back().get();
}

void TLangMgr::ScanLangFolder(const QString &folder, const QString &extension)
{
    m_langIniList.Scan(folder, extension);
}

int TLangMgr::IndexOfLangFile(const QString &path) const
{
    for (int i = 0; i < m_langIniList.Count(); ++i) {
        if (m_langIniList.Items(i)->FileName.compare(path, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TLangMgr::LangFileReadError(const QString &path) const
{
    return path.isEmpty() ? QString() : m_langIniList.ReadError(path);
}

void TLangMgr::GetLanguageNames(QStringList &list, const QString &separator) const
{
    m_langIniList.GetLanguageNames(list, separator);
}

QString TLangMgr::GetLangFileName(int index) const
{
    const TLangIniListItem *item = m_langIniList.Items(index);
    return item ? item->FileName : QString();
}

void TLangMgr::SetActiveLanguage(int index)
{
    const TLangIniListItem *item = m_langIniList.Items(index);
    if (!item) {
        m_activeLanguageIndex = -1;
        return;
    }
    m_activeLanguageIndex = index;
    LoadLanguageFile(item->FileName);
}

void TLangMgr::SetActiveLanguageByFile(const QString &path)
{
    SetActiveLanguage(IndexOfLangFile(path));
}

namespace {

// The texts a language file gives for the keys the sections ask for, found
// as TZuIniFile's look-ups find them: in the first section of each name, the
// first line of each key, names compared without regard to ASCII case. The
// file is read line by line and nothing else is kept, so a file of any size
// costs little memory and one pass.
class TLangFileTexts
{
public:
    explicit TLangFileTexts(const std::vector<std::unique_ptr<TLangSection>> &sections)
    {
        for (const auto &section : sections) {
            TSlot &slot = m_slots[ToAsciiUpper(section->Name())];
            for (const QString &key : section->TextKeys())
                slot.Wanted.insert(ToAsciiUpper(key));
        }
        // Lines before the first header belong to a section without a name.
        EnterSection(QStringView());
    }

    void Take(QStringView rawLine)
    {
        const TZuIniLine line = ParseZuIniLine(rawLine);
        if (line.Kind == TZuIniLineKind::Section) {
            EnterSection(line.Name);
            return;
        }
        if (line.Kind != TZuIniLineKind::KeyValue || !m_current)
            return;
        const QString key = ToAsciiUpper(line.Name);
        if (m_current->Wanted.contains(key) && !m_current->Found.contains(key))
            m_current->Found.insert(key, line.Value.toString());
    }

    // The lookup for TLangSection::LoadTexts of the section of that name.
    std::function<bool(const QString &, QString &)> LookupFor(const QString &sectionName) const
    {
        const TSlot *slot = &m_slots.find(ToAsciiUpper(sectionName)).value();
        return [slot](const QString &key, QString &value) {
            const auto it = slot->Found.constFind(ToAsciiUpper(key));
            if (it == slot->Found.cend())
                return false;
            value = *it;
            return true;
        };
    }

private:
    struct TSlot
    {
        QSet<QString> Wanted;          // keys in ASCII upper case
        QHash<QString, QString> Found; // the same keys -> their texts
    };

    void EnterSection(QStringView name)
    {
        const QString upper = ToAsciiUpper(name);
        m_current = nullptr;
        // A later section of a name seen before is never looked at.
        if (m_seenSections.contains(upper))
            return;
        m_seenSections.insert(upper);
        const auto it = m_slots.find(upper);
        if (it != m_slots.end())
            m_current = &it.value();
    }

    QHash<QString, TSlot> m_slots; // section name in ASCII upper case -> its keys
    QSet<QString> m_seenSections;
    TSlot *m_current = nullptr;
};

} // namespace

void TLangMgr::LoadLanguageFile(const QString &path)
{
    if (!IsRegularFile(path))
        return;
    // The file is read to its end before any text changes: a file that
    // fails halfway changes nothing.
    TLangFileTexts texts(m_sections);
    ForEachZuIniFileLine(path, QStringConverter::Utf8, [&texts](QStringView line) { texts.Take(line); });
    for (const auto &section : m_sections) {
        section->LoadTexts(texts.LookupFor(section->Name()));
        section->ApplyTexts();
    }
    m_loadedLanguageFile = path;
}
