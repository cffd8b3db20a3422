/*
 * Turns the manifest's JSON into plain records from the top down: the overload taking bytes parses
 * them and hands the root to the other, which reads the release fields itself and passes the
 * announcement and ad objects to their own readers. A wrong type under a known key throws, so the
 * caller never gets a half-read manifest. The checksum alone departs from this: an unusable one is
 * noted in a flag and reading goes on.
 */
#include "data/dto/app_manifest.h"

#include "data/dto/record_reading.h"

using records::readList;

ManifestVideoAd ManifestVideoAd::fromJson(const JsonValue &json)
{
    ManifestVideoAd ad;
    ad.id = json.text("id");
    ad.videoUrl = json.text("video_url");
    ad.skipAfterSeconds = json.integer("skip_after_seconds");
    ad.durationSeconds = json.integer("duration_seconds");
    return ad;
}

ManifestPosterAd ManifestPosterAd::fromJson(const JsonValue &json)
{
    ManifestPosterAd ad;
    // Checked but not kept: a number here still fails the load, although no field holds the id.
    json.expect("id", JsonValue::Type::String);
    ad.imageUrl = json.text("image_url");
    ad.weight = json.integer("weight");
    return ad;
}

ManifestAds ManifestAds::fromJson(const JsonValue &json)
{
    ManifestAds ads;
    // Without the block the defaults stand: ads disabled, all three lists empty.
    if (json.isAbsent())
        return ads;
    ads.enabled = json.flag("enabled");
    ads.posterAds = readList<ManifestPosterAd>(json, "poster_ads");
    ads.videoAds = readList<ManifestVideoAd>(json, "video_ads");
    ads.shortVideoAds = readList<ManifestVideoAd>(json, "short_video_ads");
    ads.posterInterval = json.integer("poster_interval");
    ads.posterIntervalSeconds = json.integer("poster_interval_seconds");
    ads.prerollChance = json.integer("preroll_chance");
    ads.shortAdChance = json.integer("short_ad_chance");
    return ads;
}

ManifestAnnouncement ManifestAnnouncement::fromJson(const JsonValue &json)
{
    ManifestAnnouncement announcement;
    if (json.isAbsent())
        return announcement;
    announcement.enabled = json.flag("enabled");
    announcement.title = json.text("title");
    announcement.message = json.text("message");
    return announcement;
}

AppManifest AppManifest::fromJson(const JsonValue &json)
{
    if (!json.isObject())
        throw JsonTypeError(std::string("JSON type error: the manifest is ") + JsonValue::typeName(json.type())
                            + ", not an object");
    AppManifest manifest;
    manifest.version = json.text("version");
    manifest.versionCode = json.integer("version_code");
    manifest.downloadUrl = json.text("download_url");
    manifest.message = json.text("message");
    manifest.appDescription = json.text("app_description");
    manifest.announcement = ManifestAnnouncement::fromJson(json.object("announcement"));
    manifest.ads = ManifestAds::fromJson(json.object("ads"));
    // Our own key beside the release: a wrong type refuses the update alone.
    const JsonValue sha256 = json[std::string_view("sha256")];
    // Three outcomes: a string is kept; an absent or null key leaves both fields at their
    // defaults; anything else, such as the number 12, sets only the flag and does not throw.
    if (sha256.isString())
        manifest.sha256 = sha256.toText();
    else if (!sha256.isMissing())
        manifest.sha256Unreadable = true;
    return manifest;
}

AppManifest AppManifest::fromJson(QByteArrayView body)
{
    const JsonDocument document = JsonDocument::parse(body);
    return fromJson(document.root());
}
