#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

// The desktop manifest: newest release, announcement, app description and the
// ad configuration. Built only by fromJson; a wrong JSON type anywhere under a
// known key throws JsonTypeError, which fails the whole load.

struct ManifestVideoAd
{
    QString id;
    QString videoUrl;
    qint64 skipAfterSeconds = 0; // ≤ 0: cannot be skipped
    qint64 durationSeconds = 0;  // ≤ 0: the video's own length

    static ManifestVideoAd fromJson(const JsonValue &json);
};

struct ManifestPosterAd
{
    QString imageUrl;
    qint64 weight = 0; // below 1 counts as 1

    qint64 effectiveWeight() const { return weight < 1 ? 1 : weight; }

    static ManifestPosterAd fromJson(const JsonValue &json);
};

struct ManifestAds
{
    bool enabled = false;
    QList<ManifestPosterAd> posterAds;
    QList<ManifestVideoAd> videoAds;
    QList<ManifestVideoAd> shortVideoAds;
    qint64 posterInterval = 0;
    qint64 posterIntervalSeconds = 0;
    qint64 prerollChance = 0;
    qint64 shortAdChance = 0;

    static ManifestAds fromJson(const JsonValue &json); // absent → disabled
};

struct ManifestAnnouncement
{
    bool enabled = false;
    QString title;
    QString message;

    static ManifestAnnouncement fromJson(const JsonValue &json); // absent → disabled
};

struct AppManifest
{
    QString version;
    qint64 versionCode = 0; // ≤ 0: no release announced
    QString downloadUrl;
    QString message;
    QString appDescription;
    ManifestAnnouncement announcement;
    ManifestAds ads;
    // Optional SHA-256 (hex) of the installer; when present the installer must match it.
    QString sha256;
    // "sha256" was there but not text: the installer cannot be checked, so the
    // update is not offered. The rest of the manifest is read as usual.
    bool sha256Unreadable = false;

    static AppManifest fromJson(const JsonValue &json);
    static AppManifest fromJson(QByteArrayView body); // the body must be a JSON object
};
