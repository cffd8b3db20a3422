/*
 * Holds the state of the manifest dialogs in plain fields and exposes it to QML as read-only
 * properties. C++ opens a dialog through the show methods, QML redraws when changed() fires, and
 * the user's reply comes back through the invokable methods. Offers and announcements are awaited
 * as coroutine tasks, while progress and errors are plain calls that return no answer.
 */
#pragma once

#include "services/manifest_presenter.h"
#include "services/update_installer.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Shows the manifest dialogs (update offer, announcement, update progress,
// error) over the current screen. C++ awaits the answers; ManifestDialogs.qml
// draws whatever is open here.
class ManifestDialogPresenter : public QObject, public ManifestPresenter
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ManifestDialogs)
    QML_SINGLETON

    Q_PROPERTY(bool updateOfferOpen READ updateOfferOpen NOTIFY changed)
    Q_PROPERTY(bool announcementOpen READ announcementOpen NOTIFY changed)
    Q_PROPERTY(bool progressOpen READ progressOpen NOTIFY changed)
    Q_PROPERTY(bool errorOpen READ errorOpen NOTIFY changed)
    Q_PROPERTY(bool hasDownload READ hasDownload NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
    Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY changed)
    Q_PROPERTY(QString announcementTitle READ announcementTitle NOTIFY changed)
    Q_PROPERTY(QString announcementBody READ announcementBody NOTIFY changed)
    Q_PROPERTY(UpdateInstaller *installer READ installer NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)

public:
    static ManifestDialogPresenter &instance();
    // The constructor is private, so the QML engine cannot build the singleton itself and obtains
    // it through this factory.
    static ManifestDialogPresenter *create(QQmlEngine *, QJSEngine *);

    // The screen that shows the dialogs is open (the application root is loaded).
    void setMounted(bool mounted) { _mounted = mounted; }

    bool isMounted() const override { return _mounted; }
    // The manifest arrives by reference, which a coroutine does not copy on its own, so the caller
    // keeps it alive until the awaited task has finished.
    QCoro::Task<UpdateChoice> showUpdateOffer(const AppManifest &manifest) override;
    QCoro::Task<void> showAnnouncement(const ManifestAnnouncement &announcement) override;
    void showUpdateProgress(UpdateInstaller *installer) override;
    void closeUpdateProgress() override;
    void showError(const QString &message) override;

    bool updateOfferOpen() const { return _updateOfferOpen; }
    bool announcementOpen() const { return _announcementOpen; }
    // Progress has no flag of its own: a non-null installer is the open state, so the dialog and
    // its installer cannot disagree.
    bool progressOpen() const { return _installer != nullptr; }
    bool errorOpen() const { return _errorOpen; }
    bool hasDownload() const { return _hasDownload; }
    QString versionText() const { return _versionText; }
    QString releaseNotes() const { return _releaseNotes; }
    QString announcementTitle() const { return _announcementTitle; }
    QString announcementBody() const { return _announcementBody; }
    UpdateInstaller *installer() const { return _installer; }
    QString errorMessage() const { return _errorMessage; }

    // The dialogs' actions. Closing by tapping outside answers "dismissed".
    Q_INVOKABLE void answerLater() { _answerUpdate(UpdateChoice::Later); }
    Q_INVOKABLE void answerUpdate() { _answerUpdate(UpdateChoice::Update); }
    Q_INVOKABLE void dismissUpdate() { _answerUpdate(UpdateChoice::Dismissed); }
    Q_INVOKABLE void closeAnnouncement();
    Q_INVOKABLE void closeError();

    // The manifest's light markup as rich text with every server character escaped.
    static QString styledText(const QString &markup);

signals:
    // Shared by all the properties, so one emission makes QML read every one of them again. Set
    // all the fields of a dialog before emitting, or bindings see a half-updated state.
    void changed();
    void updateAnswered(int choice);
    void announcementClosed();

private:
    explicit ManifestDialogPresenter(QObject *parent = nullptr) : QObject(parent) {}
    // The three update replies all end here and differ only in the choice they pass.
    void _answerUpdate(UpdateChoice choice);

    static ManifestDialogPresenter *_instance;

    // Not a QML property, and setting it emits nothing; C++ has to ask isMounted() for the current
    // value.
    bool _mounted = false;
    bool _updateOfferOpen = false;
    bool _announcementOpen = false;
    bool _errorOpen = false;
    bool _hasDownload = false;
    QString _versionText;
    QString _releaseNotes;
    QString _announcementTitle;
    QString _announcementBody;
    // Does not own the installer. The pointer becomes null when the installer is destroyed, which
    // also turns progressOpen() false.
    QPointer<UpdateInstaller> _installer;
    QString _errorMessage;
};
