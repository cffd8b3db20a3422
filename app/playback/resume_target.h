#pragma once

#include "data/dto/server_episode.h"

#include <QList>
#include <QString>

#include <optional>

// Where a saved place in a title resumes: a server that has episodes and an
// episode of it.
struct ResumeTarget
{
    int serverIndex = 0;
    int episodeIndex = 0;
};

// Chooses the server and episode for a history entry (continue watching, the
// library, the player). Server: the one with the entry's server id, else the
// first that lists the entry's episode slug, else the first server with any
// episode. Episode: by slug, else by name, else the first. Servers without
// episodes are never chosen, so the player never indexes an empty list; none
// when no server has episodes.
std::optional<ResumeTarget> chooseResumeTarget(const QList<ServerEpisode> &servers, const QString &serverId,
                                               const QString &episodeSlug, const QString &episodeName);
