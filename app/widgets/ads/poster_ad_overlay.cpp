#include "poster_ad_overlay.h"

#include "core/console.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <QCoro/QCoroSignal>

namespace {

// One open poster: creates the popup over the context item and reports once,
// on the next turn of the event loop, that it is gone.
class PosterAdSession : public QObject
{
    Q_OBJECT

public:
    ~PosterAdSession() override
    {
        if (_popup)
            delete _popup.data();
    }

    bool open(QQuickItem *context, const ManifestPosterAd &ad)
    {
        QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
        if (!engine || !context->window()) {
            Console::line(QStringLiteral("[PosterAd] no window to show the poster in: ") + ad.imageUrl);
            return false;
        }
        QQmlComponent component(engine, PosterAdOverlay::kViewUrl);
        QQmlContext *creation = qmlContext(context) ? qmlContext(context) : engine->rootContext();
        QObject *popup = component.beginCreate(creation);
        if (!popup) {
            Console::line(QStringLiteral("[PosterAd] ") + component.errorString().trimmed());
            return false;
        }
        // The screen item is the popup's parent: the popup follows it into its
        // window's overlay layer and goes with it.
        popup->setParent(context);
        component.setInitialProperties(popup, {{QStringLiteral("imageUrl"), ad.imageUrl}});
        component.completeCreate();
        _popup = popup;

        connect(popup, SIGNAL(closed()), this, SLOT(finish()));
        connect(popup, &QObject::destroyed, this, &PosterAdSession::finish);
        connect(context, &QQuickItem::windowChanged, this, [this](QQuickWindow *window) {
            if (!window)
                finish();
        });
        QMetaObject::invokeMethod(popup, "open");
        return true;
    }

signals:
    void finished();

private slots:
    void finish()
    {
        if (_done)
            return;
        _done = true;
        if (_popup) {
            disconnect(_popup, nullptr, this, nullptr);
            _popup->deleteLater();
        }
        // Queued: the caller continues outside the popup's signal or destructor.
        QMetaObject::invokeMethod(this, &PosterAdSession::finished, Qt::QueuedConnection);
    }

private:
    QPointer<QObject> _popup;
    bool _done = false;
};

} // namespace

QCoro::Task<void> PosterAdOverlay::show(QQuickItem *context, ManifestPosterAd ad)
{
    PosterAdSession session;
    if (!session.open(context, ad))
        co_return;
    co_await qCoro(&session, &PosterAdSession::finished);
}

#include "poster_ad_overlay.moc"
