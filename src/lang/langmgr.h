#pragma once
// The language manager: translatable texts registered in named sections with
// their built-in defaults, replaced from language files on request and
// written into the bound components by property name.

#include "langinilist.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QAction;
class QObject;
class QWidget;
class TZuIniFile;

struct TLangComponentItem
{
    // Not owned. A component destroyed before the manager is skipped.
    QPointer<QObject> Component;
    // Property name (or "objectProperty.property") to its current text.
    QHash<QString, QString> Properties;
};

class TLangSection
{
public:
    explicit TLangSection(const QString &name) : m_name(name) {}

    const QString &Name() const { return m_name; }
    const QString &PropSeparator() const { return m_propSeparator; }
    const QHash<QString, QString> &Strings() const { return m_strings; }
    const std::unordered_map<QString, TLangComponentItem> &Components() const { return m_components; }

    void AddString(const QString &key, const QString &defaultValue);
    // The current text of a registered key, else the default; escapes and up
    // to two "%s" resolved.
    QString GetString(const QString &key, const QString &defaultValue, const QString &first = QString(),
                      const QString &second = QString()) const;

    // The binding of the component, stored under its objectName; the same
    // binding for the same object again. Null, with a warning, for a null
    // component, an empty name, or a name another live object is bound to
    // (a binding whose object is gone passes to the new one). The pointer
    // stays valid as long as the section.
    TLangComponentItem *RegisterComponent(QObject *component);
    void AddProperty(TLangComponentItem *item, const QString &propertyName, const QString &defaultValue);

    // Register "Caption" and/or "Hint" with the component's current texts as
    // defaults, so they must run after the window's texts are set.
    TLangComponentItem *RegisterAction(QAction *action, bool withCaption, bool withHint);
    TLangComponentItem *RegisterLabel(QWidget *label, bool withCaption, bool withHint);
    TLangComponentItem *RegisterCheckBox(QWidget *checkBox, bool withCaption, bool withHint);

    // Takes the texts the file's section of this name supplies.
    void LoadFromIni(TZuIniFile &file);
    // Every key LoadTexts asks for: the strings' keys and
    // "componentName<PropSeparator>property" for the bound properties.
    QStringList TextKeys() const;
    // Takes the text of every key for which lookup gives one (returns true
    // and sets the value); the other texts stay.
    void LoadTexts(const std::function<bool(const QString &key, QString &value)> &lookup);
    // Writes every bound text into its component.
    void ApplyTexts();

private:
    TLangComponentItem *RegisterWithTexts(QObject *component, const QString &caption, bool withCaption,
                                          const QString &hint, bool withHint);

    QString m_name;
    QString m_propSeparator = QStringLiteral(".");
    QHash<QString, QString> m_strings;
    // Node-based so that the items handed out keep their address.
    std::unordered_map<QString, TLangComponentItem> m_components;
};

class TLangMgr
{
public:
    TLangMgr();
    ~TLangMgr();
    TLangMgr(const TLangMgr &) = delete;
    TLangMgr &operator=(const TLangMgr &) = delete;

    TLangIniList &LangIniList() { return m_langIniList; }
    const TLangIniList &LangIniList() const { return m_langIniList; }
    int SectionCount() const { return int(m_sections.size()); }
    // The section at a position, or null.
    TLangSection *Section(int index) const;
    int ActiveLanguageIndex() const { return m_activeLanguageIndex; }

    TLangSection *AddSection(const QString &name);
    void ScanLangFolder(const QString &folder, const QString &extension);
    int IndexOfLangFile(const QString &path) const;
    // Why the scan left the file out of the list because it could not be
    // read (the message names the file); empty when it did not.
    QString LangFileReadError(const QString &path) const;
    void GetLanguageNames(QStringList &list, const QString &separator) const;
    QString GetLangFileName(int index) const;

    // A valid index becomes active and its file is loaded; any other index
    // clears the active language and loads nothing. Loading may raise
    // TFileError (fileio.h) for a file that exists but cannot be read.
    void SetActiveLanguage(int index);
    void SetActiveLanguageByFile(const QString &path);
    // A missing file changes nothing. The file is only read, never written.
    void LoadLanguageFile(const QString &path);
    // The file the texts in force were last loaded from; empty while none
    // has been (the built-in texts).
    const QString &LoadedLanguageFile() const { return m_loadedLanguageFile; }

private:
    TLangIniList m_langIniList;
    std::vector<std::unique_ptr<TLangSection>> m_sections;
    int m_activeLanguageIndex = -1;
    QString m_loadedLanguageFile;
};
