/*
 * Makes stored media references loadable: text is trimmed, completed with the catalogue origin
 * unless it already starts with a web scheme, and then passed through the TMDB size rewrite. Blank
 * text gives a null string.
 */
#include "data/dto/media_url.h"

#include "config/app_config.h"

namespace {

const QString kTmdbImageHost = QStringLiteral("image.tmdb.org");

} // namespace

QString resolveMediaUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://")))
        return _optimizeTmdbSize(trimmed);
    const QString origin = AppConfig::origin(); // already without trailing slashes
    QString address;
    // Tested before the single slash, which would match as well. With an https origin the colon is
    // at 5, so left(6) contributes "https:".
    if (trimmed.startsWith(QLatin1String("//"))) // another host, on the origin's scheme
        address = origin.left(origin.indexOf(QLatin1Char(':')) + 1) + trimmed;
    else if (trimmed.startsWith(QLatin1Char('/')))
        address = origin + trimmed;
    else
        address = origin + QLatin1Char('/') + trimmed;
    return _optimizeTmdbSize(address);
}

QString _optimizeTmdbSize(const QString &address)
{
    if (!address.contains(kTmdbImageHost, Qt::CaseInsensitive))
        return address;
    QString result = address;
    result.replace(QLatin1String("/t/p/original/"), QLatin1String("/t/p/w200/"), Qt::CaseSensitive);
    return result;
}
