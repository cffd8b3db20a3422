#pragma once

#include "core/json.h"

#include <QString>

// One episode of a playback server. An empty linkM3u8 means the episode
// can be neither played natively nor downloaded.
struct EpisodeInput
{
    QString name;
    QString slug;
    QString linkM3u8;
    QString linkEmbed;

    static EpisodeInput fromJson(const JsonValue &json);
};
