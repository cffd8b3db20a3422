#pragma once

#include <QObject>
#include <QUrl>

// Opens web addresses in the user's browser. Only http and https addresses
// are opened: text from the catalogue or the manifest never starts programs.
class UrlLauncher : public QObject
{
    Q_OBJECT

public:
    static UrlLauncher &instance();

    static bool isLaunchable(const QUrl &url);
    // False when the address is refused or no browser could be started.
    Q_INVOKABLE bool launch(const QUrl &url);

private:
    static UrlLauncher *_instance;
};
