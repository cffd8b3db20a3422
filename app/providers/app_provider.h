#pragma once

#include "core/load_generation.h"
#include "data/dto/video_item.h"
#include "data/repository/home_row.h"
#include "data/repository/video_repository.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

class SiteApiService;

// The app-wide holder of the home page's data: the featured titles of the
// slider and the configured home rows, with the state of their load.
//
// init() may be called again while a load runs (a refresh during start-up):
// the latest call wins. An older call that finishes later changes nothing,
// and `loading` stays true until the latest call has finished. A failed load
// keeps the lists of the last successful one.
class AppProvider : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kErrorText = "Không thể kết nối đến server. Vui lòng kiểm tra kết nối mạng.";

    // On the given client; nothing is loaded until init() is called.
    explicit AppProvider(SiteApiService &api, QObject *parent = nullptr);
    // The process-wide holder, created on first use on the shared client; its
    // first init() starts at once.
    static AppProvider &instance();

    // (Re)loads the featured titles and the home rows: the site settings, the
    // featured titles and the rows are requested at once; the lists change only
    // when all three succeed. Never throws.
    QCoro::Task<void> init();

    bool loading() const { return _loading; }
    QString error() const { return _error; } // empty: no error
    const QList<VideoItem> &featuredVideos() const { return _featuredVideos; }
    const QList<HomeRow> &homeRows() const { return _homeRows; }
    // Whether anything of a successful load is there to show.
    bool hasContent() const { return !_featuredVideos.isEmpty() || !_homeRows.isEmpty(); }

signals:
    // At the start and at the end of each init() that is still the latest.
    void changed();

private:
    static AppProvider *_instance; // never released: lives until the process ends

    VideoRepository _repository;
    LoadGeneration _loads;
    QList<VideoItem> _featuredVideos;
    QList<HomeRow> _homeRows;
    bool _loading = true;
    QString _error;
};
