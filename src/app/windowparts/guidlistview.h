#pragma once
// The grid that shows the GUID list. Selection lives in the model's rows
// (a selection model with half a million ranges would not scale), so this
// view implements whole-row multi-selection itself: click, Ctrl+click,
// Shift+click, drag-select, Shift+arrows and Ctrl+A. Pressing on a selected
// row and dragging moves the selected rows.

#include <QColor>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

class TGuidListModel;

class TGuidListView : public QTableView
{
    Q_OBJECT

public:
    explicit TGuidListView(QWidget *parent = nullptr);

    void SetListModel(TGuidListModel *model);
    TGuidListModel *ListModel() const { return m_model; }

    int CurrentRow() const;
    void SetCurrentRow(int row);
    // Scrolls a row into view at once. Rows just added are laid out lazily;
    // scrolling before that layout would stop at the old end of the list.
    void ScrollToRow(int row);

    // Nested batches: the viewport does not repaint until the last one ends.
    void BeginUpdate();
    void EndUpdate();
    bool InUpdate() const { return m_updateDepth > 0; }

    void SetGridLines(bool on);
    bool GridLines() const { return m_gridLines; }
    void SetRowIndicator(bool on);
    bool RowIndicator() const;

    // The selection's colours with and without the focus, and the text on
    // them; the light desktop's blue until the window's skin says otherwise.
    void SetSelectionColors(const QColor &active, const QColor &activeText, const QColor &inactive,
                            const QColor &inactiveText);
    // Colours of the lines around selected cells (set at startup and on a
    // change of theme).
    void SetSelectedLineColors(const QColor &multiSelected, const QColor &inactive);
    void SetGridLineColor(const QColor &color);
    QColor LineColorForSelectedRow() const;
    QColor GridLineColor() const { return m_gridColor; }
    QColor SelectionColor() const;
    QColor InactiveSelectionColor() const;

    // Moving rows by mouse is refused while this is off.
    void SetReorderEnabled(bool on) { m_reorderEnabled = on; }

    // Hands the row indicator and footer the colour of the header area.
    void SetSurroundColor(const QColor &color);
    QColor SurroundColor() const { return m_surroundColor; }

    // The GUID column is as wide as this text in the column's font with the
    // cell's margins, or as the room beside the number column when that is
    // wider; a narrower window scrolls sideways instead of cutting rows off.
    // An empty list keeps the column to the room there is.
    void SetGuidColumnText(const QString &text);
    QString GuidColumnText() const { return m_guidColumnText; }
    // The width the column's text needs, margins included.
    int GuidColumnTextWidth() const;

    // Typing does not jump between rows: GUID text has no useful first letter.
    void keyboardSearch(const QString &) override {}

signals:
    // The user changed the selection flags or the current row with mouse or keys.
    void userSelectionChanged();
    void selectAllRequested();
    // The user dropped the selected rows before this row (rowCount() = end).
    void moveRequested(int destination);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool viewportEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Asks for the context menu at the current row, as the Menu key and
    // Shift+F10 do.
    void RequestKeyboardMenu();
    void FitGuidColumn();
    enum class DragMode
    {
        None,
        Selecting,
        PendingMove,
        Moving
    };

    int RowAtY(int y) const;
    int DropRowAtY(int y) const;
    void SelectOnly(int row);
    void ExtendTo(int row, bool keepOthers);
    int PageRows() const;

    TGuidListModel *m_model = nullptr;
    int m_anchor = -1;
    int m_dragEnd = -1;
    int m_dropRow = -1;
    QPoint m_pressPos;
    DragMode m_dragMode = DragMode::None;
    int m_updateDepth = 0;
    bool m_gridLines = true;
    bool m_reorderEnabled = true;
    QColor m_gridColor;
    QColor m_multiLineColor;
    QColor m_inactiveLineColor;
    QColor m_surroundColor;
    QString m_guidColumnText;
};

// Paints the model's selected flag and the grid lines, in the line colours
// the selection calls for.
class TGuidListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TGuidListDelegate(TGuidListView *view);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    TGuidListView *m_view;
};

// The narrow column at the left that marks the current row.
class TRowIndicatorHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TRowIndicatorHeader(TGuidListView *view);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TGuidListView *m_view;
};

// The summary line under the grid's columns. Screen readers read it as text:
// each value after the caption of its column.
class TGridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit TGridFooter(TGuidListView *view, QWidget *parent = nullptr);
    void SetTexts(const QString &numberText, const QString &guidText);
    // After a change of language.
    void UpdateAccessibleName();
    QString NumberText() const { return m_numberText; }
    QString GuidText() const { return m_guidText; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TGuidListView *m_view;
    QString m_numberText;
    QString m_guidText;
};
