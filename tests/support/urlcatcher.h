#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Receives what the desktop is asked to open (QDesktopServices::setUrlHandler), so a test sees
// it and no browser or mail program starts.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};
