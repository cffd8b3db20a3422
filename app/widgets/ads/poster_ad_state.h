#pragma once

#include <QImage>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QNetworkAccessManager;

// The state of a poster ad overlay: the five-second countdown before the close
// button works, and the poster image, fetched through the network image cache.
// A poster that fails to load closes itself a second later.
class PosterAdState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString imageUrl READ imageUrl WRITE setImageUrl NOTIFY imageChanged)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(bool canClose READ canClose NOTIFY countdownChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY imageChanged)
    Q_PROPERTY(bool failed READ isFailed NOTIFY imageChanged)
    Q_PROPERTY(QImage image READ image NOTIFY imageChanged)

public:
    static constexpr int kCountdownStart = 5;
    static constexpr int kTickMs = 1000;
    static constexpr int kFailedCloseDelayMs = 1000;

    explicit PosterAdState(QObject *parent = nullptr);
    ~PosterAdState() override;

    QString imageUrl() const { return _imageUrl; }
    void setImageUrl(const QString &url);
    int countdown() const { return _countdown; }
    bool canClose() const { return _countdown == 0; }
    bool isLoading() const { return _loading; }
    bool isFailed() const { return _failed; }
    QImage image() const { return _image; }

    // Starts the countdown and the image fetch; the view calls it once when shown.
    Q_INVOKABLE void start();
    // The close button: only once the countdown is over.
    Q_INVOKABLE void pressClose();
    // After a failure the view calls this once the broken-image panel has been drawn.
    Q_INVOKABLE void failureShown();

    // Timer handlers (tests call them instead of waiting).
    void tick();
    void failedCloseDelayPassed() { emit close(); }

signals:
    void imageChanged();
    void countdownChanged();
    void close();

private:
    void _fail(const QString &error);

    QString _imageUrl;
    int _countdown = kCountdownStart;
    bool _loading = true;
    bool _failed = false;
    QImage _image;
    QTimer _ticker;
    QTimer _failedClose;
    QNetworkAccessManager *_network = nullptr; // made on the first fetch
    QPointer<QNetworkReply> _reply;
};
