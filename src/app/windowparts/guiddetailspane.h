#pragma once
// The details of the list's current GUID below the list: what its own bits
// say (version and its name, variant, the time of versions 1, 6 and 7 in UTC
// and local time, nil and max) and its ULID. The text is read-only but
// selectable and copyable, and it takes the focus so that a screen reader
// reads it. The View menu's command shows and hides it.

#include <QString>
#include <QWidget>

class QAction;
class QItemSelectionModel;
class QPlainTextEdit;
class TGuidListModel;
struct TGuid;

// The text the pane shows for a GUID, one "label: value" line each, in the
// language of the window's texts. Local times in the system's time zone.
QString GuidDetailsText(const TGuid &guid);

class TGuidDetailsPane : public QWidget
{
    Q_OBJECT

public:
    // Follows the current row of selection on the rows of model.
    TGuidDetailsPane(const TGuidListModel *model, QItemSelectionModel *selection, QWidget *parent);

    // The View menu's check command; named for the text catalogue.
    QAction *ToggleAction() const { return m_toggle; }
    // Shows or hides the pane with its command's check mark.
    void ShowPane(bool on);
    bool PaneShown() const;

    // The text on show: the current row's details, or that there is none.
    QString Text() const;
    // Texts after a change of language.
    void SetLang();

private:
    void ShowCurrent();

    const TGuidListModel *m_model;
    QItemSelectionModel *m_selection;
    QPlainTextEdit *m_text = nullptr;
    QAction *m_toggle = nullptr;
};
