#pragma once

#include "navigation/screen_model.h"
#include "screens/main_shell/download_indicator.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The main shell: five tab screens kept alive and five actions that push pages.
class MainShellModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(bool activeDownloads READ activeDownloads NOTIFY activeDownloadsChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QVariantList actions READ actions CONSTANT)
    Q_PROPERTY(int bodyBottomGap READ bodyBottomGap CONSTANT)
    Q_PROPERTY(int fadeHeight READ fadeHeight CONSTANT)

public:
    static constexpr int kTabCount = 5;
    static constexpr int kBarMaxWidth = 900;
    static constexpr int kBarSideMargin = 24;
    static constexpr int kMinBottomInset = 12;
    static constexpr int kBodyBottomGap = 20;
    static constexpr int kFadeHeight = 120;

    explicit MainShellModel(QObject *parent = nullptr);

    int currentTab() const { return _currentTab; }
    bool activeDownloads() const { return _downloads.isActive(); }
    int bodyBottomGap() const { return kBodyBottomGap; }
    int fadeHeight() const { return kFadeHeight; }
    QVariantList tabs() const;
    QVariantList actions() const;

    Q_INVOKABLE void _onTabTap(int index);
    Q_INVOKABLE void runAction(int index);
    // The page shown in tab `index` (its screen, or the "not available yet" page).
    Q_INVOKABLE QUrl tabComponent(int index) const;
    Q_INVOKABLE QVariantMap tabProperties(int index) const;
    // Bottom inset of the bar: the system's safe area, at least 12.
    Q_INVOKABLE static int bottomInset(int safeAreaBottom);
    Q_INVOKABLE static qreal barWidth(qreal windowWidth);

signals:
    void currentTabChanged();
    void activeDownloadsChanged();

protected:
    // Opening: the download indicator waits for the engine's list, then listens.
    void _start() override;

private:
    int _currentTab = 0;
    DownloadIndicator _downloads;
};
