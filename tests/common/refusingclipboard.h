#pragma once
// A clipboard that refuses every text, as a Wayland compositor with no seat
// does: it logs Qt's warning (or nothing) and keeps what it held. While it
// lives, the program's copies go through it.

#include "clipboardtext.h"

#include <QString>
#include <QtGlobal>

class TRefusingClipboard : public TClipboardAccess
{
public:
    // The platform's words when a compositor has no seat.
    static constexpr const char *NoSeatWarning = "Can't set clipboard contents with no wl_seats available";

    explicit TRefusingClipboard(bool warns = true, const QString &held = QStringLiteral("held before"))
        : m_warns(warns), m_held(held)
    {
        SetClipboardAccess(this);
    }
    ~TRefusingClipboard() override { SetClipboardAccess(nullptr); }
    TRefusingClipboard(const TRefusingClipboard &) = delete;
    TRefusingClipboard &operator=(const TRefusingClipboard &) = delete;

    void SetText(const QString &) override
    {
        ++m_setCalls;
        if (m_warns)
            qWarning("%s", NoSeatWarning);
    }
    QString Text() const override { return m_held; }
    int SetCalls() const { return m_setCalls; }

private:
    bool m_warns;
    QString m_held;
    int m_setCalls = 0;
};
