#pragma once

#include "services/manifest_presenter.h"

#include <QObject>
#include <QPointer>

// The manifest dialogs as seen from one screen: they are drawn by the shared
// presenter, but the screen counts as mounted only while it is open.
class ScreenManifestPresenter : public ManifestPresenter
{
public:
    ScreenManifestPresenter(QObject *screen, ManifestPresenter &dialogs) : _screen(screen), _dialogs(dialogs) {}

    bool isMounted() const override { return !_screen.isNull() && _dialogs.isMounted(); }
    QCoro::Task<UpdateChoice> showUpdateOffer(const AppManifest &manifest) override
    {
        return _dialogs.showUpdateOffer(manifest);
    }
    QCoro::Task<void> showAnnouncement(const ManifestAnnouncement &announcement) override
    {
        return _dialogs.showAnnouncement(announcement);
    }
    void showUpdateProgress(UpdateInstaller *installer) override { _dialogs.showUpdateProgress(installer); }
    void closeUpdateProgress() override { _dialogs.closeUpdateProgress(); }
    void showError(const QString &message) override { _dialogs.showError(message); }

private:
    QPointer<QObject> _screen;
    ManifestPresenter &_dialogs;
};
