#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <limits>

class QQmlEngine;
class QJSEngine;

// The rules the video cards lay out by, reachable from QML as `CardRules`.
class CardRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr qreal kUnbounded = std::numeric_limits<qreal>::infinity();
    static constexpr qreal kTextsWithYear = 58;    // title (two lines) and year under the poster
    static constexpr qreal kTextsWithoutYear = 43;
    static constexpr qreal kPosterMin = 90;
    static constexpr qreal kPosterMaxWide = 400;
    static constexpr qreal kPosterMaxNarrow = 260;

    static CardRules *create(QQmlEngine *, QJSEngine *);

    // Greatest poster height for a card given `availableHeight` (negative or
    // infinite: unbounded, no limit). The texts below always keep their room.
    Q_INVOKABLE static qreal posterMaxHeight(qreal availableHeight, int year, qreal windowWidth);
    // The "Đang chiếu" chip: only for a release status of exactly "releasing".
    Q_INVOKABLE static bool showsReleasingChip(const QString &releaseStatus);
    Q_INVOKABLE static QString viewCount(qint64 count);
    // What a screen reader says for a card: its title, its year (when known) and
    // its badges (episode, status), in that order, the empty ones left out.
    Q_INVOKABLE static QString spokenName(const QString &title, int year, const QStringList &badges = {});
    // Columns of the home grid (and its loading placeholder) for a window width.
    Q_INVOKABLE static int gridColumns(qreal windowWidth);
};
