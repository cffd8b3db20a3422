#pragma once

#include "core/load_generation.h"
#include "navigation/screen_model.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// The ranking tab: the most viewed titles of the last day, week and month,
// asked for once when the screen opens; after a failure the user may ask again.
class TopViewsModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(QVariantList day READ day NOTIFY stateChanged)
    Q_PROPERTY(QVariantList week READ week NOTIFY stateChanged)
    Q_PROPERTY(QVariantList month READ month NOTIFY stateChanged)

public:
    enum Period { Day = 0, Week = 1, Month = 2 };
    Q_ENUM(Period)

    explicit TopViewsModel(QObject *parent = nullptr);

    bool loading() const { return _loading; }
    bool failed() const { return _failed; }
    QVariantList day() const { return _lists[Day]; }
    QVariantList week() const { return _lists[Week]; }
    QVariantList month() const { return _lists[Month]; }
    QVariantList list(int period) const;

    // The first load (the screen calls it once) and "Thử lại" after a failure.
    Q_INVOKABLE void load();
    // Opens the detail of a ranked title.
    Q_INVOKABLE void openVideo(int period, int index);

signals:
    void stateChanged();
    void loadFinished(bool ok);

protected:
    // Opening: the rankings.
    void _start() override;

private:
    QCoro::Task<void> _load();

    LoadGeneration _loads;
    bool _loading = true;
    bool _failed = false;
    QVariantList _lists[3];
};
