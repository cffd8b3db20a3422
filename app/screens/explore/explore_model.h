#pragma once

#include "core/load_generation.h"
#include "navigation/screen_model.h"
#include "widgets/filter_options.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// The explore tab: the fixed quick filters, then every category, kind,
// country and server the catalogue knows and its years, each a way into the
// video list. Loaded once for the tab's life; a failed load offers a retry
// (without one, a network blip at start-up would leave the tab empty until
// the program restarts).
class ExploreModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantList quickFilters READ quickFilters CONSTANT)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(QVariantList visibleYears READ visibleYears NOTIFY changed)
    Q_PROPERTY(int hiddenYearCount READ hiddenYearCount NOTIFY changed)
    Q_PROPERTY(bool yearsExpanded READ yearsExpanded NOTIFY changed)
    Q_PROPERTY(QString yearToggleLabel READ yearToggleLabel NOTIFY changed)

public:
    static constexpr int kCollapsedYears = 10;

    struct QuickFilter
    {
        const char *label;
        const char *icon;
        const char *filterType;
        const char *filterValue;
    };
    static const QList<QuickFilter> &quickFilterList();

    explicit ExploreModel(QObject *parent = nullptr);

    bool loading() const { return _loading; }
    bool failed() const { return _failed; }
    static QVariantList quickFilters();
    QVariantList sections() const;
    QVariantList visibleYears() const;
    int hiddenYearCount() const;
    bool yearsExpanded() const { return _yearsExpanded; }
    // "Thêm +N ▼" while collapsed, "Thu gọn ▲" while expanded; empty with ten years or fewer.
    QString yearToggleLabel() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void openQuickFilter(int index);
    // A chip of a taxonomy section ("category", "kind", "country", "server").
    Q_INVOKABLE void openTaxonomy(const QString &type, int index);
    Q_INVOKABLE void openYear(const QString &year);
    Q_INVOKABLE void toggleYearsExpanded();

    QCoro::Task<void> load();

signals:
    void changed();
    void loaded();

protected:
    // The tab's one load (again only after a failure).
    void _start() override;

private:
    static void _openList(const QString &title, const QString &type, const QString &value);

    LoadGeneration _loads;
    bool _loading = true;
    bool _failed = false;
    FilterOptions _options;
    bool _yearsExpanded = false;
};
