#pragma once
// The status line's text: one line that never widens the window. A text
// longer than the room is cut in the middle ("Saved to "/home/…/ids.txt""),
// where a file name keeps both its start and its name; the whole text is
// then the label's hint.

#include <QLabel>

class TStatusLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TStatusLabel(QWidget *parent = nullptr);

    // QLabel::setText, and the hint that goes with the room there is; the
    // parts of the window report here.
    void SetStatusText(const QString &text);
    // The text as drawn: whole, or cut in the middle.
    QString ShownText() const;

    QSize minimumSizeHint() const override;

signals:
    // Every text the line is given, in order (progress texts included).
    void statusChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateHint();
};
