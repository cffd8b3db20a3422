#pragma once

#include "core/load_generation.h"
#include "data/dto/server_episode.h"
#include "data/dto/video_detail.h"
#include "navigation/screen_model.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

// The state and actions of one title's detail screen: the detail, its related
// rows, the rating counters and the watch-later flag. The QML view sets the slug
// and itself as `view` (where the poster ad opens); the model starts once they are set.
class VideoDetailModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY stateChanged)

    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString originalName READ originalName NOTIFY stateChanged)
    Q_PROPERTY(QString description READ description NOTIFY stateChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY stateChanged)
    Q_PROPERTY(QString posterUrl READ posterUrl NOTIFY stateChanged)
    Q_PROPERTY(QString backdropUrl READ backdropUrl NOTIFY stateChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY stateChanged)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY stateChanged)
    Q_PROPERTY(QVariantList actors READ actors NOTIFY stateChanged)
    Q_PROPERTY(QVariantList directors READ directors NOTIFY stateChanged)
    Q_PROPERTY(QVariantList servers READ servers NOTIFY stateChanged)
    Q_PROPERTY(int countryCount READ countryCount NOTIFY stateChanged)
    // Flag pictures of the first and second country ("" when there is none).
    Q_PROPERTY(QString firstFlag READ firstFlag NOTIFY stateChanged)
    Q_PROPERTY(QString secondFlag READ secondFlag NOTIFY stateChanged)

    Q_PROPERTY(QVariantList relatedParts READ relatedParts NOTIFY relatedChanged)
    Q_PROPERTY(QVariantList relatedVideos READ relatedVideos NOTIFY relatedChanged)

    Q_PROPERTY(qint64 likes READ likes NOTIFY ratingChanged)
    Q_PROPERTY(qint64 dislikes READ dislikes NOTIFY ratingChanged)
    Q_PROPERTY(QString likesLabel READ likesLabel NOTIFY ratingChanged)
    Q_PROPERTY(QString dislikesLabel READ dislikesLabel NOTIFY ratingChanged)
    Q_PROPERTY(bool sendingRating READ sendingRating NOTIFY ratingChanged)

    Q_PROPERTY(bool inWatchLater READ inWatchLater NOTIFY watchLaterChanged)
    Q_PROPERTY(bool watchLaterBusy READ watchLaterBusy NOTIFY watchLaterChanged)

public:
    explicit VideoDetailModel(QObject *parent = nullptr);
    ~VideoDetailModel() override;

    QString slug() const { return _slug; }
    void setSlug(const QString &slug);
    QQuickItem *view() const { return _view; }
    void setView(QQuickItem *view);

    bool loading() const { return _loading; }
    QString errorText() const { return _errorText; }
    bool hasDetail() const { return _detail.has_value(); }

    QString title() const;
    QString originalName() const;
    QString description() const;
    QString notice() const;
    QString posterUrl() const;
    QString backdropUrl() const;
    QVariantList chips() const;
    QVariantList categories() const;
    QVariantList actors() const;
    QVariantList directors() const;
    QVariantList servers() const;
    int countryCount() const;
    QString firstFlag() const;
    QString secondFlag() const;
    QVariantList relatedParts() const { return _relatedParts; }
    QVariantList relatedVideos() const { return _relatedVideos; }

    qint64 likes() const { return _likes; }
    qint64 dislikes() const { return _dislikes; }
    QString likesLabel() const;
    QString dislikesLabel() const;
    bool sendingRating() const { return _sendingRating; }
    bool inWatchLater() const { return _inWatchLater; }
    bool watchLaterBusy() const { return _watchLaterBusy; }

    const std::optional<VideoDetail> &detail() const { return _detail; }
    const QList<ServerEpisode> &serverList() const { return _servers; }

    // Loads the title again ("Thử lại").
    Q_INVOKABLE void reload();
    // "like" or "dislike"; ignored without a detail or while a rating is sent.
    Q_INVOKABLE void rate(const QString &type);
    // Ignored without a detail or while the store call of an earlier tap runs.
    Q_INVOKABLE void toggleWatchLater();
    // Opens the player on this server at the episode the history points to.
    Q_INVOKABLE void openServer(int index);
    Q_INVOKABLE void openCategory(int index);
    Q_INVOKABLE void openPerson(const QString &slug, const QString &name);
    Q_INVOKABLE void openRelated(const QString &slug, const QString &heroTag, const QString &posterUrl);
    Q_INVOKABLE static void goHome();

    // The running steps, for tests that await them.
    QCoro::Task<void> load();
    QCoro::Task<void> rateAsync(QString type);
    QCoro::Task<void> toggleWatchLaterAsync();
    QCoro::Task<void> openServerAsync(int index);

signals:
    void slugChanged();
    void viewChanged();
    void stateChanged();
    void relatedChanged();
    void ratingChanged();
    void watchLaterChanged();
    // After the related rows (the moment a view is posted).
    void relatedLoaded();
    // The poster ad has been asked to open.
    void posterAdOpened();

protected:
    // Counts the navigation for ad pacing, loads, and opens a poster ad after
    // the view's first frame when one is due.
    void _start() override;

private:
    QCoro::Task<void> _checkWatchLater(QString slug);
    void _showPosterAdAfterFirstFrame();
    void _setLoading(bool loading, const QString &error = {});

    QString _slug;
    QPointer<QQuickItem> _view;
    LoadGeneration _loads;

    bool _loading = true;
    QString _errorText;
    std::optional<VideoDetail> _detail;
    QList<ServerEpisode> _servers;
    QVariantList _relatedParts;
    QVariantList _relatedVideos;
    qint64 _likes = 0;
    qint64 _dislikes = 0;
    bool _sendingRating = false;
    bool _inWatchLater = false;
    bool _watchLaterBusy = false;
};
