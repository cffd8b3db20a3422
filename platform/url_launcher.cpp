#include "platform/url_launcher.h"

#include <QDesktopServices>

UrlLauncher *UrlLauncher::_instance = nullptr;

UrlLauncher &UrlLauncher::instance()
{
    if (!_instance)
        _instance = new UrlLauncher();
    return *_instance;
}

bool UrlLauncher::isLaunchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool UrlLauncher::launch(const QUrl &url)
{
    if (!isLaunchable(url))
        return false;
    return QDesktopServices::openUrl(url);
}
