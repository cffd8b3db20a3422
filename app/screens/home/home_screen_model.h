#pragma once

#include "core/load_generation.h"
#include "data/local/watch_entry.h"
#include "data/repository/video_repository.h"
#include "navigation/screen_model.h"
#include "screens/home/featured_slider.h"
#include "screens/main_shell/download_indicator.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class AppProvider;
class QQuickItem;
class QQuickWindow;

// The home screen's state and logic: the provider's featured titles and rows,
// the weekly ranking and the latest titles, the continue-watching row, the
// download icon, the refresh, and where each click leads.
class HomeScreenModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT

    // The provider's state as the page shows it.
    Q_PROPERTY(bool loading READ loading NOTIFY providerStateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY providerStateChanged)
    Q_PROPERTY(bool showLoading READ showLoading NOTIFY providerStateChanged)
    Q_PROPERTY(bool showError READ showError NOTIFY providerStateChanged)
    Q_PROPERTY(QVariantList featured READ featured NOTIFY contentChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY contentChanged)
    Q_PROPERTY(FeaturedSlider *slider READ slider CONSTANT)

    Q_PROPERTY(bool sectionsLoading READ sectionsLoading NOTIFY sectionsChanged)
    Q_PROPERTY(QVariantList hot READ hot NOTIFY sectionsChanged)
    Q_PROPERTY(QVariantList latest READ latest NOTIFY sectionsChanged)
    Q_PROPERTY(QVariantList continueWatching READ continueWatching NOTIFY continueWatchingChanged)

    Q_PROPERTY(bool activeDownloads READ activeDownloads NOTIFY activeDownloadsChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(bool openingPlayer READ openingPlayer NOTIFY openingPlayerChanged)
    Q_PROPERTY(bool desktop READ desktop WRITE setDesktop NOTIFY desktopChanged)
    // The provider's titles and the ranking and latest sections are all in.
    Q_PROPERTY(bool titlesReady READ titlesReady NOTIFY titlesReadyChanged)
    // A frame with those titles has been drawn (stays true).
    Q_PROPERTY(bool titlesDrawn READ titlesDrawn NOTIFY titlesDrawnChanged)

public:
    static constexpr int kHotCount = 12;
    static constexpr int kContinueWatchingCount = 12;
    static constexpr const char *kOpenPlayerError = "Không thể mở trình phát";

    explicit HomeScreenModel(QObject *parent = nullptr);
    ~HomeScreenModel() override;

    bool loading() const;
    QString errorText() const;
    bool showLoading() const;
    bool showError() const;
    QVariantList featured() const { return _featured; }
    QVariantList rows() const { return _rows; }
    FeaturedSlider *slider() { return &_slider; }

    bool sectionsLoading() const { return _sectionsLoading; }
    QVariantList hot() const { return _hot; }
    QVariantList latest() const { return _latest; }
    QVariantList continueWatching() const;
    const QList<WatchEntry> &continueWatchingEntries() const { return _continueWatching; }

    bool activeDownloads() const { return _downloads.isActive(); }
    bool refreshing() const { return _refreshing; }
    bool openingPlayer() const { return _openingPlayer; }
    bool desktop() const { return _desktop; }
    bool titlesReady() const;
    bool titlesDrawn() const { return _titlesDrawn; }
    void setDesktop(bool desktop);

    // Pull-to-refresh and "Thử lại": the provider again, then the sections and
    // the continue-watching row at once.
    Q_INVOKABLE void refresh();
    QCoro::Task<void> refreshNow();
    QCoro::Task<void> loadSections();
    QCoro::Task<void> loadContinueWatching();

    // The detail screen; the continue-watching row is reloaded once it closes.
    // Empty heroTag and posterUrl: opened without them.
    Q_INVOKABLE void openDetail(const QString &slug, const QString &heroTag = {}, const QString &posterUrl = {});
    // The video list for a section's "Xem thêm".
    Q_INVOKABLE void openList(const QString &title, const QString &value, const QString &type);
    // The player on the entry's saved place; at most one at a time.
    Q_INVOKABLE void openContinueWatching(int index);
    QCoro::Task<void> _openContinueWatching(WatchEntry entry);

    // Runs the manifest check (update offer, announcement) once, after the
    // first frame that shows `screen`, and follows its frames for titlesDrawn.
    Q_INVOKABLE void watchFirstFrame(QQuickItem *screen);

signals:
    void providerStateChanged();
    // The featured titles or the rows were replaced (only after a successful load).
    void contentChanged();
    void sectionsChanged();
    void continueWatchingChanged();
    void activeDownloadsChanged();
    void refreshingChanged();
    void openingPlayerChanged();
    void desktopChanged();
    void titlesReadyChanged();
    void titlesDrawnChanged();
    // The manifest check has been started (after the first frame).
    void manifestCheckStarted();

protected:
    // Opening: the sections, the continue-watching row and the download indicator.
    void _start() override;

private:
    void _onProviderChanged();
    QCoro::Task<void> _openDetail(QString slug, QString heroTag, QString posterUrl);
    void _setOpeningPlayer(bool opening);
    void _runManifestCheck();

    AppProvider &_provider;
    VideoRepository _repository;
    FeaturedSlider _slider;
    DownloadIndicator _downloads;
    LoadGeneration _sectionLoads;
    LoadGeneration _historyLoads;
    LoadGeneration _refreshes;

    QVariantList _featured;
    QVariantList _rows;
    QVariantList _hot;
    QVariantList _latest;
    QList<WatchEntry> _continueWatching;
    bool _sectionsLoading = true;
    bool _refreshing = false;
    bool _openingPlayer = false;
    bool _desktop = true;
    bool _manifestCheckArmed = false;
    bool _titlesReady = false;
    bool _titlesDrawn = false;
    QPointer<QQuickWindow> _window;
    void _updateTitlesReady();
    void _watchTitlesDrawn();
};
