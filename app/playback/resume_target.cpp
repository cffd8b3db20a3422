/*
 * Turns a history entry into a pair of list indexes. The server is settled first and the episode
 * is then looked up within that server alone, so a matching server id outranks a matching episode
 * elsewhere.
 */
#include "playback/resume_target.h"

namespace {

int indexOfEpisodeSlug(const ServerEpisode &server, const QString &slug)
{
    // An entry without a slug must not match an episode whose slug is empty too.
    if (slug.isEmpty())
        return -1;
    for (int i = 0; i < server.serverData.size(); ++i)
        if (server.serverData[i].slug == slug)
            return i;
    return -1;
}

int chooseServer(const QList<ServerEpisode> &servers, const QString &serverId, const QString &episodeSlug)
{
    // Three passes, strongest match first. Say A has no episodes, B has x and C has y: an entry
    // for A with slug y skips A and gets C, index 2; with an unknown slug it gets B, index 1.
    for (int i = 0; i < servers.size(); ++i)
        if (!servers[i].serverData.isEmpty() && !serverId.isEmpty() && servers[i].serverId == serverId)
            return i;
    for (int i = 0; i < servers.size(); ++i)
        if (indexOfEpisodeSlug(servers[i], episodeSlug) >= 0)
            return i;
    for (int i = 0; i < servers.size(); ++i)
        if (!servers[i].serverData.isEmpty())
            return i;
    return -1;
}

} // namespace

std::optional<ResumeTarget> chooseResumeTarget(const QList<ServerEpisode> &servers, const QString &serverId,
                                               const QString &episodeSlug, const QString &episodeName)
{
    const int serverIndex = chooseServer(servers, serverId, episodeSlug);
    if (serverIndex < 0)
        return std::nullopt;
    const ServerEpisode &server = servers[serverIndex];
    int episodeIndex = indexOfEpisodeSlug(server, episodeSlug);
    if (episodeIndex < 0 && !episodeName.isEmpty()) {
        for (int i = 0; i < server.serverData.size(); ++i) {
            if (server.serverData[i].name == episodeName) {
                episodeIndex = i;
                break;
            }
        }
    }
    // Index 0 exists, because each pass of chooseServer() accepts only a server with an episode.
    return ResumeTarget{serverIndex, episodeIndex < 0 ? 0 : episodeIndex};
}
