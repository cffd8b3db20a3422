/*
 * Turns requests for dialogs into stored state plus a changed() signal, and turns the user's
 * answers back into results. The update offer and the announcement are coroutines that stay
 * suspended until their closing signal arrives; the progress and error dialogs return at once.
 * Open flags make a repeated answer or close harmless, because the first one clears the flag.
 */
#include "manifest_dialog_presenter.h"

#include "services/rich_text.h"

#include <QQmlEngine>

#include <QCoro/QCoroSignal>

ManifestDialogPresenter *ManifestDialogPresenter::_instance = nullptr;

ManifestDialogPresenter &ManifestDialogPresenter::instance()
{
    if (!_instance)
        _instance = new ManifestDialogPresenter();
    return *_instance;
}

ManifestDialogPresenter *ManifestDialogPresenter::create(QQmlEngine *, QJSEngine *)
{
    ManifestDialogPresenter *presenter = &instance();
    // instance() keeps a raw pointer to this object, which would dangle if the QML engine deleted
    // it.
    QQmlEngine::setObjectOwnership(presenter, QQmlEngine::CppOwnership);
    return presenter;
}

QCoro::Task<ManifestPresenter::UpdateChoice> ManifestDialogPresenter::showUpdateOffer(const AppManifest &manifest)
{
    _hasDownload = !manifest.downloadUrl.isEmpty();
    _versionText = QStringLiteral("v") + manifest.version;
    _releaseNotes = manifest.message.isEmpty() ? QString() : styledText(manifest.message);
    _updateOfferOpen = true;
    emit changed();
    // The wait begins after changed() has been delivered, and a signal emitted earlier is not
    // seen. An answer must therefore not be given from inside a changed() handler.
    const int choice = co_await qCoro(this, &ManifestDialogPresenter::updateAnswered);
    co_return UpdateChoice(choice);
}

void ManifestDialogPresenter::_answerUpdate(UpdateChoice choice)
{
    if (!_updateOfferOpen)
        return;
    // Cleared before the signals go out, so the dialog already counts as closed when the waiting
    // caller gets its answer, and a second press is ignored.
    _updateOfferOpen = false;
    emit changed();
    emit updateAnswered(int(choice));
}

QCoro::Task<void> ManifestDialogPresenter::showAnnouncement(const ManifestAnnouncement &announcement)
{
    _announcementTitle = announcement.title.isEmpty() ? QStringLiteral("Thông báo") : announcement.title;
    _announcementBody = styledText(announcement.message);
    _announcementOpen = true;
    emit changed();
    co_await qCoro(this, &ManifestDialogPresenter::announcementClosed);
}

void ManifestDialogPresenter::closeAnnouncement()
{
    if (!_announcementOpen)
        return;
    _announcementOpen = false;
    emit changed();
    emit announcementClosed();
}

void ManifestDialogPresenter::showUpdateProgress(UpdateInstaller *installer)
{
    _installer = installer;
    emit changed();
}

void ManifestDialogPresenter::closeUpdateProgress()
{
    // Just the pointer is dropped; the installer is neither stopped nor deleted here.
    _installer = nullptr;
    emit changed();
}

void ManifestDialogPresenter::showError(const QString &message)
{
    // Kept as plain text, unlike the announcement body and release notes, which go through
    // styledText().
    _errorMessage = message;
    _errorOpen = true;
    emit changed();
}

void ManifestDialogPresenter::closeError()
{
    if (!_errorOpen)
        return;
    _errorOpen = false;
    emit changed();
}

QString ManifestDialogPresenter::styledText(const QString &markup)
{
    // Body style: light grey 14 px; bold 700; large 18 px; small 12 px in a dimmer grey.
    QString html;
    for (const RichTextRun &run : parseRichText(markup)) {
        // Escaping has to come before the line breaks are inserted, or the inserted break tags
        // would be escaped too and show up as text. It also keeps angle brackets in a message from
        // being read as HTML.
        QString text = run.text.toHtmlEscaped();
        text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
        switch (run.style) {
        case RichTextRun::Style::Plain: html += text; break;
        case RichTextRun::Style::Bold: html += QStringLiteral("<span style=\"font-weight:700\">") + text + QStringLiteral("</span>"); break;
        case RichTextRun::Style::Large: html += QStringLiteral("<span style=\"font-size:18px\">") + text + QStringLiteral("</span>"); break;
        case RichTextRun::Style::Small:
            html += QStringLiteral("<span style=\"font-size:12px; color:#8A8A99\">") + text + QStringLiteral("</span>");
            break;
        }
    }
    return html;
}
