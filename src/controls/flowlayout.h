#pragma once
// A layout that places its items left to right and starts a new line when
// the next item does not fit, so that a panel of controls stays whole and
// unclipped at any width: narrower means more lines, never overlap.
//
// Items keep their size hint. An item may ask for a line of its own start
// (addLineBreak before it); an item that can trade width for height (a
// nested flow) gets the rest of the line and the height it needs there.
// Items on one line are centred vertically on it.
//
// The layout reports height-for-width. Because a top-level window does not
// follow height-for-width by itself, setKeepMinimumHeight(true) makes the
// layout hold its widget's minimum height at what the current width needs.

#include <QLayout>
#include <QList>

class TZupFlowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit TZupFlowLayout(QWidget *parent = nullptr);
    ~TZupFlowLayout() override;

    // Gaps between items on a line and between lines.
    void setHorizontalSpacing(int spacing);
    int horizontalSpacing() const { return m_hSpacing; }
    void setVerticalSpacing(int spacing);
    int verticalSpacing() const { return m_vSpacing; }
    // Lines an item had to wrap onto start this far right (a caption's
    // continuation under its text rather than under its check box).
    void setWrapIndent(int indent);
    int wrapIndent() const { return m_wrapIndent; }

    // The next item added starts a line of its own.
    void addLineBreak();
    void addLayout(QLayout *layout);

    void setKeepMinimumHeight(bool on);

    // QLayout
    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    struct TEntry
    {
        QLayoutItem *item;
        bool lineBreak;
    };

    // Lays the items out in rect (only measuring when apply is false) and
    // returns the height used, margins included.
    int doLayout(const QRect &rect, bool apply, int *usedWidth = nullptr) const;
    void keepMinimumHeight(int width);

    QList<TEntry> m_entries;
    bool m_breakBeforeNext = false;
    int m_hSpacing = 6;
    int m_vSpacing = 6;
    int m_wrapIndent = 0;
    bool m_keepMinimumHeight = false;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = -1;
};
