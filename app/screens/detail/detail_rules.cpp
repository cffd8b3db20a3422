/*
 * Pure rules that turn a title's data into what the detail screen shows: fact chips, server
 * labels, the starting episode, flag pictures and rating counts. They keep no state, so the same
 * input gives the same answer, apart from the flag lookup, which also asks whether the picture
 * exists.
 */
#include "detail_rules.h"

#include "data/dto/rate_video_response.h"
#include "widgets/view_count.h"

#include <QFile>

namespace DetailRules {

QList<DetailChip> chips(const VideoDetail &detail)
{
    QList<DetailChip> chips;
    if (detail.year > 0)
        chips.append({QStringLiteral("year"), QString::number(detail.year)});
    if (detail.avgDuration && *detail.avgDuration > 0)
        chips.append({QStringLiteral("duration"), QString::number(*detail.avgDuration) + QStringLiteral(" phút")});
    if (detail.episodeCount && *detail.episodeCount > 0) {
        const QString count = QString::number(*detail.episodeCount);
        // With 12 episodes and a current episode of 5 this reads "T5/12"; without a current one,
        // "12 tập". A current episode alone gives no chip, as the total is tested first.
        chips.append({QStringLiteral("episodes"),
                      detail.currentEpisode ? QStringLiteral("T%1/%2").arg(*detail.currentEpisode).arg(count)
                                            : count + QStringLiteral(" tập")});
    }
    if (const auto tmdb = detail.tmdbScoreLabel())
        chips.append({QStringLiteral("tmdb"), *tmdb});
    // Any other status gives no chip.
    if (detail.releaseStatus == QLatin1String("releasing"))
        chips.append({QStringLiteral("releasing"), QStringLiteral("Đang chiếu")});
    else if (detail.releaseStatus == QLatin1String("completed"))
        chips.append({QStringLiteral("completed"), QStringLiteral("Hoàn tất")});
    if (const auto imdb = detail.imdbScoreLabel())
        chips.append({QStringLiteral("imdb"), QStringLiteral("IMDb ") + *imdb});
    chips.append({QStringLiteral("views"), formatViewCount(detail.views) + QStringLiteral(" lượt xem")});
    return chips;
}

QString serverTitle(const ServerEpisode &server, int index)
{
    return server.serverName.isEmpty() ? QStringLiteral("Máy chủ %1").arg(index + 1) : server.serverName;
}

QString serverSubtitle(const ServerEpisode &server)
{
    return server.serverData.isEmpty() ? QStringLiteral("Chưa có tập")
                                       : QStringLiteral("%1 tập").arg(server.serverData.size());
}

int startEpisodeIndex(const QList<WatchEntry> &history, const QString &videoSlug, const ServerEpisode &server)
{
    for (const WatchEntry &entry : history) {
        if (entry.videoSlug() != videoSlug)
            continue;
        // An episode this server lacks does not end the search: the next older entry of the title
        // is tried, so the list must come newest first.
        for (int i = 0; i < server.serverData.size(); ++i)
            if (server.serverData.at(i).slug == entry.episodeSlug())
                return i;
    }
    return 0;
}

QString flagSource(const QString &countrySlug)
{
    if (countrySlug.isEmpty())
        return {};
    // The slug becomes part of a file path, so a slash, a dot or a capital letter rejects it
    // whole.
    for (const QChar c : countrySlug) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
        if (!allowed)
            return {};
    }
    const QString path = QStringLiteral(":/assets/images/flags/") + countrySlug + QStringLiteral(".png");
    // QFile knows the resource as ":/...", while QML needs the URL form "qrc:/...".
    return QFile::exists(path) ? QStringLiteral("qrc") + path : QString();
}

Counts countsAfterRating(Counts shown, const RateVideoResponse &answer)
{
    // A refused rating answers {"success":false,"error":"..."}: it says nothing
    // about the counts, which must not drop to 0.
    if (answer.hasCounts)
        return {answer.likes, answer.dislikes};
    return shown;
}

} // namespace DetailRules
