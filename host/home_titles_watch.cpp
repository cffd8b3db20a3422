#include "home_titles_watch.h"

#include "screens/home/home_screen_model.h"
#include "widgets/find_item.h"

#include <QQuickItem>
#include <QQuickView>

#include <memory>

bool whenHomeTitlesDrawn(QQuickView &view, std::function<void()> drawn, std::function<void()> failed,
                         std::function<void()> ready)
{
    QQuickItem *home = findItem(view.rootObject(), QStringLiteral("homeScreen"));
    auto *model = home ? qobject_cast<HomeScreenModel *>(home->property("model").value<QObject *>()) : nullptr;
    if (!model)
        return false;
    // Reported once: a refresh may take the titles away and bring them back.
    auto readyOnce = std::make_shared<bool>(false);
    auto onReady = [readyOnce, ready = std::move(ready)] {
        if (!*readyOnce && ready)
            ready();
        *readyOnce = true;
    };
    QObject::connect(model, &HomeScreenModel::titlesReadyChanged, &view, [model, onReady] {
        if (model->titlesReady())
            onReady();
    });
    // The home screen follows its own frames (it turns true once, at the first
    // frame synchronised after the titles came in).
    if (model->titlesDrawn())
        drawn();
    else
        QObject::connect(model, &HomeScreenModel::titlesDrawnChanged, &view, drawn, Qt::SingleShotConnection);
    QObject::connect(model, &HomeScreenModel::providerStateChanged, &view, [model, failed = std::move(failed)] {
        if (model->showError())
            failed();
    });
    if (model->titlesReady())
        onReady();
    return true;
}
