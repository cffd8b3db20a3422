#pragma once

#include <QPointer>
#include <QQuickWindow>

#include <memory>

class DownloadNotices;
class MediaKeys;
class MprisService;

// The desktop services of the program's window: the media keys, and on a
// session bus the MPRIS player and the download notifications. They follow the
// player on screen through the media session; without a bus only the keys work
// (one console line says so).
class DesktopServices
{
public:
    explicit DesktopServices(QQuickWindow &window);
    ~DesktopServices();
    DesktopServices(const DesktopServices &) = delete;
    DesktopServices &operator=(const DesktopServices &) = delete;

    MprisService *mpris() const { return _mpris.get(); }
    DownloadNotices *notices() const { return _notices.get(); }

    // Brings the window to the front (MPRIS Raise, a notification's click).
    static void raise(QQuickWindow &window);
    // The downloads screen is on top and the window active: its rows show what ended.
    static bool downloadsShown(const QQuickWindow &window);
    // A notification's click: the window in front, on the downloads screen.
    static void openDownloads(QQuickWindow &window);

private:
    QPointer<QQuickWindow> _window;
    std::unique_ptr<MediaKeys> _keys;
    std::unique_ptr<MprisService> _mpris;
    std::unique_ptr<DownloadNotices> _notices;
};
