#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// QML's way to the network picture provider: creating it for an engine adds
// the provider there, and address() turns a picture address into the
// provider's. Widgets keep taking plain http(s) addresses.
class NetworkImages : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static NetworkImages *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE QUrl address(const QUrl &url) const;

private:
    explicit NetworkImages(QObject *parent = nullptr) : QObject(parent) {}
};
