#pragma once

#include "data/dto/app_manifest.h"

#include <QCoro/QCoroTask>

class UpdateInstaller;

// Where the manifest dialogs appear: the screen that asked for them. The QML
// layer implements it; tests script it.
class ManifestPresenter
{
public:
    enum class UpdateChoice { Dismissed, Later, Update };

    virtual ~ManifestPresenter() = default;

    // False once the screen has closed: every step checks it first.
    virtual bool isMounted() const = 0;

    // The update offer; completes once the dialog has closed.
    virtual QCoro::Task<UpdateChoice> showUpdateOffer(const AppManifest &manifest) = 0;
    // The announcement; completes once the dialog has closed.
    virtual QCoro::Task<void> showAnnouncement(const ManifestAnnouncement &announcement) = 0;
    // The download progress dialog, observing `installer`; it cannot be dismissed,
    // only cancelled through the installer.
    virtual void showUpdateProgress(UpdateInstaller *installer) = 0;
    virtual void closeUpdateProgress() = 0;
    virtual void showError(const QString &message) = 0;
};
