#include "clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <QThread>

#include <atomic>

namespace {

class TSystemClipboard : public TClipboardAccess
{
public:
    void SetText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
    QString Text() const override { return QGuiApplication::clipboard()->text(); }
};

// A function-local static, so the setting exists before its first use; nullptr means the system
// clipboard.
TClipboardAccess *&TestAccess()
{
    static TClipboardAccess *access = nullptr;
    return access;
}

// Collects the warnings logged on this thread while it lives, and hands
// every message on to the handler that was there before.
class TWarningCollector
{
public:
    TWarningCollector() : m_previous(qInstallMessageHandler(&TWarningCollector::Handle)) { Current() = this; }
    ~TWarningCollector()
    {
        Current() = nullptr;
        qInstallMessageHandler(m_previous);
    }
    TWarningCollector(const TWarningCollector &) = delete;
    TWarningCollector &operator=(const TWarningCollector &) = delete;

    QStringList Warnings() const { return m_warnings; }

private:
    // Read by whichever thread logs.
    static std::atomic<TWarningCollector *> &Current()
    {
        static std::atomic<TWarningCollector *> current = nullptr;
        return current;
    }

    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        TWarningCollector *collector = Current();
        if (!collector)
            return;
        // Messages from other threads are passed on but not kept, so another thread's warning
        // cannot become this call's reason.
        if (type != QtDebugMsg && type != QtInfoMsg && QThread::currentThread() == collector->m_thread)
            collector->m_warnings.append(message);
        if (collector->m_previous)
            collector->m_previous(type, context, message);
    }

    QtMessageHandler m_previous;
    QThread *m_thread = QThread::currentThread();
    QStringList m_warnings;
};

} // namespace

TClipboardResult PutTextOnClipboard(const QString &text)
{
    TSystemClipboard system;
    TClipboardAccess &clipboard = TestAccess() ? *TestAccess() : system;
    QStringList warnings;
    {
        // Scoped so the earlier handler is back before the read-back, and only warnings logged
        // during SetText are kept.
        const TWarningCollector collector;
        clipboard.SetText(text);
        warnings = collector.Warnings();
    }
    TClipboardResult result;
    result.Taken = clipboard.Text() == text;
    if (!result.Taken)
        result.Reason = warnings.join(u'\n');
    return result;
}

void SetClipboardAccess(TClipboardAccess *access)
{
    TestAccess() = access;
}
