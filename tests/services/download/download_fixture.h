#pragma once

// A download engine on a real preferences database in a temporary profile, for
// tests against the in-process sample catalogue server.

#include "data/local/download_store.h"
#include "data/local/preferences.h"
#include "services/download_service.h"
#include "test_temp.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A connectivity source the test drives.
class FakeConnectivity : public ConnectivitySource
{
public:
    void start() override { ++starts; }
    void report(const QStringList &kinds) { emit changed(kinds); }
    int starts = 0;
};

struct DownloadFixture
{
    QTemporaryDir profile{testTemplate("download")};
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<DownloadStore> store;
    FakeConnectivity connectivity;
    std::unique_ptr<DownloadService> service;
    int notifications = 0;
    int segmentsInFlight = DownloadService::Dependencies{}.segmentsInFlight; // for the next open()

    ~DownloadFixture() { close(); }

    QString documents() const { return profile.path() + "/documents"; }
    QString downloads() const { return documents() + "/downloads"; }
    QString databasePath() const { return profile.path() + "/prefs.sqlite"; }

    // A fresh engine over the same profile, as after a restart.
    void open(DriveSpaceQuery driveSpace = {}, DownloadTimeouts timeouts = {})
    {
        close();
        QVERIFY(profile.isValid());
        QDir().mkpath(profile.path());
        preferences = std::make_unique<Preferences>(databasePath());
        store = std::make_unique<DownloadStore>(*preferences);
        DownloadService::Dependencies deps;
        deps.store = store.get();
        deps.documentsDir = documents();
        deps.connectivity = &connectivity;
        deps.driveSpace = std::move(driveSpace);
        deps.retryWaitScale = 0.01; // 2 … 10 s become 20 … 100 ms
        deps.timeouts = timeouts;
        deps.segmentsInFlight = segmentsInFlight;
        service = std::make_unique<DownloadService>(std::move(deps));
        notifications = 0;
        service->addListener([this] { ++notifications; });
    }

    // Lets a transfer in flight end, then drops the engine and the store.
    void close()
    {
        if (service && service->isBusy()) {
            const auto list = service->tasks();
            for (const auto &task : list)
                QCoro::waitFor(service->pause(task.id));
            QTRY_VERIFY_WITH_TIMEOUT(!service->isBusy(), 10000);
        }
        service.reset();
        store.reset();
        preferences.reset();
    }

    static DownloadRequest request(const QString &videoSlug, const QString &episodeSlug, const QString &url)
    {
        return DownloadRequest{.videoSlug = videoSlug,
                               .videoTitle = "Phim " + videoSlug,
                               .thumb = "/images/" + videoSlug + ".jpg",
                               .episodeSlug = episodeSlug,
                               .episodeName = "1",
                               .m3u8Url = url,
                               .serverName = "Vietsub #1"};
    }

    std::optional<DownloadTask> task(const QString &id) const
    {
        for (const auto &task : service->tasks())
            if (task.id == id)
                return task;
        return std::nullopt;
    }

    DownloadStatus status(const QString &id) const
    {
        const auto found = task(id);
        return found ? found->status : DownloadStatus(-1);
    }

    // The list as the store holds it now.
    QList<DownloadTask> stored() const { return QCoro::waitFor(store->getTasks()); }

    // Requested paths with the playlists first in their order and the rest sorted:
    // several segments are in flight at once, so they arrive in any order.
    static QStringList playlistsFirst(const QStringList &paths)
    {
        QStringList playlists = paths.filter(QRegularExpression("\\.m3u8$"));
        QStringList rest;
        for (const QString &path : paths)
            if (!path.endsWith(".m3u8"))
                rest.append(path);
        rest.sort();
        return playlists + rest;
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
