#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// Titles for the cards gallery, read from the catalogue's list endpoint.
class CardGalleryModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList videos READ videos NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    static constexpr int kLimit = 24;

    explicit CardGalleryModel(QObject *parent = nullptr);

    QVariantList videos() const { return _videos; }
    bool loading() const { return _loading; }
    QString errorText() const { return _errorText; }

    Q_INVOKABLE void reload();
    QCoro::Task<void> load();

signals:
    void changed();
    // The first batch of titles has been drawn into the model (or failed).
    void loaded();

private:
    QVariantList _videos;
    bool _loading = false;
    QString _errorText;
    int _generation = 0;
};
