/*
 * Reads an episode's name, slug and links, and checks the type of its thumb without keeping it.
 */
#include "data/dto/episode_input.h"

EpisodeInput EpisodeInput::fromJson(const JsonValue &json)
{
    EpisodeInput episode;
    episode.name = json.text("name");
    episode.slug = json.text("slug");
    episode.linkM3u8 = json.text("link_m3u8");
    episode.linkEmbed = json.text("link_embed");
    json.expect("thumb", JsonValue::Type::String);
    return episode;
}
