#pragma once
// The output forms editor: the user's own forms, each a name and a template,
// with a live preview of one GUID in the window's case, swap, prefix and
// suffix. Nothing reaches the window until OK, and OK stays unavailable
// while a name or a template is refused.

#include "guid.h"
#include "guidtemplate.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

class TFormOutputForms : public QDialog
{
    Q_OBJECT

public:
    explicit TFormOutputForms(QWidget *parent = nullptr);

    // The forms to edit with `current` chosen in the list (the first when it
    // names none); the preview shows `guid` rendered with `options`, whose
    // template each form replaces. Texts come from the catalogue.
    void Prepare(const QList<TOutputForm> &forms, const QString &current, const TGuid &guid,
                 const TGuidRenderOptions &options);

    // The forms as they stand in the editor.
    QList<TOutputForm> Forms() const { return m_forms; }
    // The name of the form chosen in the list; empty when the list is empty.
    QString CurrentName() const;
    // The preview's text: the chosen form applied to the preview GUID.
    QString PreviewText() const;
    // Why the chosen form's name or template is refused (empty: neither is),
    // and the 1-based column a refused template is refused at (0: none).
    QString NameError() const;
    QString TemplateError() const;
    int TemplateErrorColumn() const;

    // The commands, as the buttons carry them out.
    void AddForm();
    void RemoveForm();
    void MoveForm(int step);
    void RestoreStarterForms();
    // Puts `text` into the template at the caret, in place of a selection.
    void InsertPlaceholder(const QString &text);

    QPushButton *OkButton() const { return m_btnOK; }
    QPushButton *CancelButton() const { return m_btnCancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Why a form cannot be kept: its name, else its template (empty: it can).
    QString NameRefusal(int row) const;
    std::optional<TGuidTemplateError> TemplateRefusal(int row) const;
    bool IsRefused(int row) const;
    // Why a form cannot be kept, its name's reason and its template's, one a
    // line; empty when it can.
    QString RefusalOf(int row) const;

    void SetTexts();
    void FillPlaceholderMenu();
    void FillList(int currentRow);
    void ShowCurrentForm();
    void nameEdited(const QString &text);
    void templateEdited(const QString &text);
    // The list's marks, the error lines, the preview and the buttons' states.
    void UpdateState();
    void ShowError(QLabel *icon, QLabel *text, const QString &message);
    int CurrentRow() const;

    QList<TOutputForm> m_forms;
    TGuid m_previewGuid{};
    TGuidRenderOptions m_previewOptions;
    // The edits below belong to this row; set while they are filled.
    bool m_filling = false;

    QLabel *m_lblForms = nullptr;
    QListWidget *m_lbForms = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnRemove = nullptr;
    QPushButton *m_btnMoveUp = nullptr;
    QPushButton *m_btnMoveDown = nullptr;
    QPushButton *m_btnRestore = nullptr;
    QLabel *m_lblName = nullptr;
    QLineEdit *m_edName = nullptr;
    QLabel *m_lblNameErrorIcon = nullptr;
    QLabel *m_lblNameError = nullptr;
    QLabel *m_lblTemplate = nullptr;
    QLineEdit *m_edTemplate = nullptr;
    QAction *m_templateMark = nullptr;
    QPushButton *m_btnPlaceholders = nullptr;
    QMenu *m_mnuPlaceholders = nullptr;
    QLabel *m_lblTemplateErrorIcon = nullptr;
    QLabel *m_lblTemplateError = nullptr;
    QLabel *m_lblPreview = nullptr;
    QLineEdit *m_edPreview = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnOK = nullptr;
};
