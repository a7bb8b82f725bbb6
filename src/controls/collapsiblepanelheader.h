#pragma once

#include <QWidget>

class TZupCollapsiblePanel;

// The part of the panel's header that takes focus: it lies over the header
// the panel paints, lets clicks through to the panel, toggles the panel with
// Space, Enter or the caption's access key, and frames itself while it has
// the focus.
class TZupCollapsiblePanelHeader : public QWidget
{
    Q_OBJECT
public:
    explicit TZupCollapsiblePanelHeader(TZupCollapsiblePanel *panel);

    TZupCollapsiblePanel *panel() const { return m_panel; }
    // Takes the access key of this caption; none when it has no "&".
    void setAccessKeyFrom(const QString &caption);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TZupCollapsiblePanel *m_panel;
    int m_shortcutId = 0;
};
