/*
 * Shortens large counts to one decimal with a K or M suffix; smaller and negative ones print in
 * full.
 */
#include "widgets/view_count.h"

QString formatViewCount(qint64 count)
{
    if (count >= 1000000)
        return QString::number(double(count) / 1000000.0, 'f', 1) + QLatin1Char('M');
    if (count < 1000)
        return QString::number(count);
    return QString::number(double(count) / 1000.0, 'f', 1) + QLatin1Char('K');
}
