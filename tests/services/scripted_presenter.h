/*
 * Lets tests run the manifest flow with no user: the coroutines finish without suspending, so a
 * caller awaiting them goes straight on. A test fills choices beforehand and reads the recorded
 * lists afterwards. Statuses are still recorded after the progress dialog is closed, for as long
 * as the installer lives.
 */
#pragma once

#include "services/manifest_presenter.h"
#include "services/update_installer.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

// Answers the manifest dialogs from a script and records what was shown.
class ScriptedPresenter final : public ManifestPresenter
{
public:
    bool mounted = true;
    QList<UpdateChoice> choices; // one per update offer; Dismissed when the script runs out
    QList<AppManifest> offers;
    QList<ManifestAnnouncement> announcements;
    QStringList errors;
    QStringList statuses; // every status text the progress dialog showed
    // Turns null by itself when the installer is deleted.
    QPointer<UpdateInstaller> installer;
    bool progressOpen = false;
    // Optional; runs after the new status is recorded.
    std::function<void(UpdateInstaller *)> onProgressChanged;

    bool isMounted() const override { return mounted; }

    QCoro::Task<UpdateChoice> showUpdateOffer(const AppManifest &manifest) override
    {
        offers.append(manifest);
        co_return choices.isEmpty() ? UpdateChoice::Dismissed : choices.takeFirst();
    }

    QCoro::Task<void> showAnnouncement(const ManifestAnnouncement &announcement) override
    {
        announcements.append(announcement);
        co_return;
    }

    void showUpdateProgress(UpdateInstaller *shown) override
    {
        installer = shown;
        progressOpen = true;
        statuses << shown->status();
        // The installer is the context object, so the connection ends with it. A change that
        // leaves the status as it was adds no entry.
        QObject::connect(shown, &UpdateInstaller::changed, shown, [this, shown] {
            if (statuses.isEmpty() || statuses.last() != shown->status())
                statuses << shown->status();
            if (onProgressChanged)
                onProgressChanged(shown);
        });
    }

    void closeUpdateProgress() override { progressOpen = false; }
    void showError(const QString &message) override { errors << message; }
};
