#pragma once
// The window's language: the language files of the program's language
// folder, the one in force, the Language menu that lists them, and Qt's own
// texts to match.

#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QTranslator;
class QWidget;
class TLangMgr;
class TLangSection;

class TLanguageMenu : public QObject
{
    Q_OBJECT

public:
    // Lists the files of `folder` in `menu` once loaded; error messages go
    // to `window`, which owns the menu and this.
    TLanguageMenu(const QString &folder, QMenu *menu, QWidget *window);
    ~TLanguageMenu() override;

    // Startup: on a first start (no settings file yet) the language of the
    // user's locale; the manager of the folder's files and its section
    // "MAIN", whose texts go to the window's components and its lookups.
    void Load(const QString &settingsFilePath);

    QString Folder() const { return m_folder; }
    TLangMgr *Manager() const { return m_langMgr.get(); }
    TLangSection *MainSection() const { return m_lsMain; }
    QMenu *Menu() const { return m_menu; }
    // The chosen file, full path; empty for the built-in texts.
    QString CurrentFile() const { return m_currentFile; }
    // The file's name as the settings keep it, and back: a name the folder
    // does not hold leaves the choice as it is.
    QString SettingsName() const;
    void ChooseSettingsName(const QString &fileName);

    // Rebuilds the menu from the files listed at startup.
    void Rebuild();
    // Puts the chosen file's texts in force.
    void ActivateChosen();
    // When the chosen language file could not be read (too large, no
    // permission), says so on stderr and returns the note for the status
    // line naming the file and the reason; empty otherwise.
    QString ReportUnreadFile() const;
    // Qt's own texts (file dialog, message box buttons) in the language of
    // the chosen file, when the system has Qt's translations for it.
    void LoadQtTranslations();
    // The language of the texts in force, whose rule picks the plural form
    // of a counted text; the "C" locale's for the built-in texts.
    QLocale::Language TextLanguage() const;

signals:
    // A menu item has put another language in force.
    void languageChanged();

private:
    // A click on a menu item: loads its file and marks it.
    void Choose(QAction *item);

    QString m_folder;
    QMenu *m_menu;
    QWidget *m_window;
    QString m_currentFile;
    std::unique_ptr<TLangMgr> m_langMgr;
    TLangSection *m_lsMain = nullptr;
    std::unique_ptr<QTranslator> m_qtTranslator;
};
