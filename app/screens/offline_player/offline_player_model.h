#pragma once

#include "platform/desktop/media_session.h"
#include "platform/video/abstract_video_controller.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// The offline player: one downloaded episode's local playlist, played from disk
// (opened within the players' open limit, so a stuck opening ends in the error view).
// The video controller is made when the screen opens and again on "Thử lại"; a
// failed opening releases its controller before the error is shown, and a screen
// closed while opening releases it without showing anything. A video that fails
// while playing (a damaged or missing segment on disk) shows "Lỗi phát video";
// its "Thử lại" goes on from where it stopped.
class OfflinePlayerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    // The video being opened or played; none after a failure.
    Q_PROPERTY(AbstractVideoController *videoController READ videoController NOTIFY videoControllerChanged)

public:
    // Makes the video for a local playlist (tests may give their own outputs).
    using ControllerFactory = std::function<std::unique_ptr<AbstractVideoController>(const QString &playlistPath)>;
    static void setControllerFactory(ControllerFactory factory);

    explicit OfflinePlayerModel(QObject *parent = nullptr);
    ~OfflinePlayerModel() override;

    QString title() const { return _title; }
    void setTitle(const QString &title);
    QString filePath() const { return _filePath; }
    void setFilePath(const QString &path);
    bool isLoading() const { return _loading; }
    QString error() const { return _error; }
    AbstractVideoController *videoController() const { return _video.get(); }

    // Opens the playlist (the screen calls it once its properties are set).
    Q_INVOKABLE void start();
    // "Thử lại" on the error view.
    Q_INVOKABLE void retry();

    QCoro::Task<void> initPlayer();

signals:
    void titleChanged();
    void filePathChanged();
    void stateChanged();
    void videoControllerChanged();

private:
    void _release();
    void _onVideoChanged(AbstractVideoController *video);

    QString _title;
    QString _filePath;
    bool _loading = true;
    bool _started = false;
    QString _error;
    std::optional<double> _retryAt; // where "Thử lại" reopens a video that failed while playing
    std::unique_ptr<AbstractVideoController> _video;

    // The desktop's media controls follow this screen while it is open (offline_player_media.cpp).
    void _registerMedia();
    std::unique_ptr<MediaSession::Registration> _media;
};
