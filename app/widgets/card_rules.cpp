/*
 * Stateless layout and wording rules for video cards, computed from the arguments alone, so QML
 * can call them in bindings without any set-up.
 */
#include "widgets/card_rules.h"

#include "theme/app_theme.h"
#include "widgets/view_count.h"

#include <QJSEngine>

#include <algorithm>
#include <cmath>

CardRules *CardRules::create(QQmlEngine *, QJSEngine *)
{
    return new CardRules();
}

qreal CardRules::posterMaxHeight(qreal availableHeight, int year, qreal windowWidth)
{
    // This test must precede the clamp, which would turn a negative height into the minimum and an
    // infinite one into the upper limit.
    if (availableHeight < 0 || std::isinf(availableHeight) || std::isnan(availableHeight))
        return kUnbounded;
    const qreal texts = year < 1 ? kTextsWithoutYear : kTextsWithYear;
    const qreal upper = AppTheme::isDesktop(windowWidth) ? kPosterMaxWide : kPosterMaxNarrow;
    // With a year, 300 leaves 300 - 58 = 242 for the poster; 100 leaves 42, which is raised to 90.
    return std::clamp(availableHeight - texts, kPosterMin, upper);
}

bool CardRules::showsReleasingChip(const QString &releaseStatus)
{
    return releaseStatus == QLatin1String("releasing");
}

QString CardRules::viewCount(qint64 count)
{
    return formatViewCount(count);
}

int CardRules::gridColumns(qreal windowWidth)
{
    if (windowWidth >= 1400)
        return 6;
    if (windowWidth >= 1100)
        return 5;
    if (windowWidth >= 600)
        return 4;
    return 3;
}

QString CardRules::spokenName(const QString &title, int year, const QStringList &badges)
{
    // A title of " Film ", year 0 and badges "" and "HD" give "Film, HD".
    QStringList parts;
    if (!title.trimmed().isEmpty())
        parts << title.trimmed();
    if (year > 0)
        parts << QString::number(year);
    for (const QString &badge : badges)
        if (!badge.trimmed().isEmpty())
            parts << badge.trimmed();
    return parts.join(QStringLiteral(", "));
}
