#pragma once
// Catches what the program hands to the desktop (QDesktopServices::openUrl)
// instead of starting a browser or a viewer. The handlers are registered for
// the given schemes while the catcher lives.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit TUrlCatcher(const QStringList &schemes) : m_schemes(schemes)
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~TUrlCatcher() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    TUrlCatcher(const TUrlCatcher &) = delete;
    TUrlCatcher &operator=(const TUrlCatcher &) = delete;

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }

private:
    QStringList m_schemes;
};
