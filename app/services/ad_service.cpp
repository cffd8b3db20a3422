/*
 * Answers two separate questions for preroll, poster and short ads: whether one is due, and which
 * one to show. Each call reads the manifest afresh through _ads(), so nothing is cached between
 * them. Preroll and short ads depend on a percentage roll alone. Poster ads depend on shared
 * state: recordNavigation() raises a counter, shouldShowPosterAd() only reads it and the last
 * poster time, and pickPosterAd() resets both.
 */
#include "services/ad_service.h"

#include "core/clock.h"
#include "core/console.h"
#include "services/manifest_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kPercent = 100;

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

AdService::AdService(ManifestSource manifest, Random &random, Clock &clock)
    : _manifest(std::move(manifest)), _random(random), _clock(clock)
{
}

AdService &AdService::instance()
{
    // The lambda asks for the manifest on each use, so one loaded after the first instance() call
    // is still seen.
    static AdService _instance([] { return ManifestService::instance().manifest(); }, Random::system(),
                               Clock::system());
    return _instance;
}

const ManifestAds *AdService::_ads() const
{
    // An empty source function counts as no manifest.
    const AppManifest *manifest = _manifest ? _manifest() : nullptr;
    Console::line(QStringLiteral("[AdService] manifest=") + boolText(manifest != nullptr)
                  + QStringLiteral(", ads.enabled=")
                  + (manifest ? boolText(manifest->ads.enabled) : QStringLiteral("null")));
    if (!manifest || !manifest->ads.enabled)
        return nullptr;
    return &manifest->ads;
}

void AdService::recordNavigation()
{
    ++_navigationCount;
    Console::line(QStringLiteral("[AdService] recordNavigation: count=%1").arg(_navigationCount));
}

bool AdService::shouldShowPreroll()
{
    const ManifestAds *ads = _ads();
    if (!ads || ads->videoAds.isEmpty() || ads->prerollChance <= 0)
        return false;
    // A chance of 30 passes for rolls 0 to 29; 100 or more passes for every roll.
    return _random.nextInt(kPercent) < ads->prerollChance;
}

std::optional<ManifestVideoAd> AdService::pickVideoAd()
{
    const ManifestAds *ads = _ads();
    if (!ads || ads->videoAds.isEmpty())
        return std::nullopt;
    return ads->videoAds.at(_random.nextInt(int(ads->videoAds.size())));
}

bool AdService::shouldShowPosterAd()
{
    const ManifestAds *ads = _ads();
    if (!ads || ads->posterAds.isEmpty() || ads->posterInterval <= 0)
        return false;
    // Counts navigations since the last poster pick, not since the start.
    if (_navigationCount < ads->posterInterval)
        return false;
    // Without a time limit, or before the first poster, the navigation count alone decides.
    if (ads->posterIntervalSeconds <= 0 || !_lastPosterMs)
        return true;
    // Whole seconds, truncated toward zero; a clock that moved back waits.
    const qint64 elapsedSeconds = (_clock.nowMs() - *_lastPosterMs) / 1000;
    // With a limit of 60 seconds, 59,999 ms truncates to 59 and waits; 60,000 ms is enough.
    return elapsedSeconds >= ads->posterIntervalSeconds;
}

std::optional<ManifestPosterAd> AdService::pickPosterAd()
{
    const ManifestAds *ads = _ads();
    if (!ads || ads->posterAds.isEmpty())
        return std::nullopt;
    // The pick starts the new waiting period, so asking shouldShowPosterAd() repeatedly costs
    // nothing. It comes after the check above, so a pick that finds no ad leaves the count and
    // time alone.
    _navigationCount = 0;
    _lastPosterMs = _clock.nowMs();

    const QList<int> weights = drawWeights(ads->posterAds);
    qint64 sum = 0;
    for (const int weight : weights)
        sum += weight;
    // Weights 2, 1, 3 sum to 6. A draw of 2 becomes 0 after the first ad, which is not below zero,
    // then -1 after the second, which is chosen; draws 0 and 1 pick the first, 3 to 5 the third.
    qint64 r = _random.nextInt(int(sum));
    for (qsizetype i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r < 0)
            return ads->posterAds[i];
    }
    // A draw below the sum has gone negative by the last ad at the latest, so this is only a
    // fallback.
    return ads->posterAds.last();
}

QList<int> AdService::drawWeights(const QList<ManifestPosterAd> &ads)
{
    constexpr int kMaxSum = std::numeric_limits<int>::max();
    // Summed in floating point, which no count of 64-bit weights overflows;
    // exact while the sum is within the draw's range.
    long double total = 0;
    for (const ManifestPosterAd &ad : ads)
        total += static_cast<long double>(ad.effectiveWeight());
    QList<int> weights;
    weights.reserve(ads.size());
    // The sum must fit an int because pickPosterAd() passes it to nextInt() as one.
    if (total <= kMaxSum) {
        for (const ManifestPosterAd &ad : ads)
            weights.append(int(ad.effectiveWeight()));
        return weights;
    }
    // Half the range for the scaled weights leaves room for the ads raised to 1.
    const long double scale = static_cast<long double>(kMaxSum / 2) / total;
    for (const ManifestPosterAd &ad : ads) {
        // Weights of 3 and 1 billion exceed the range and become 805306367 and 268435455, still
        // about 3 to 1. A tiny weight beside a huge one would floor to 0 and never be drawn, hence
        // the minimum of 1.
        const long double scaled = std::floor(static_cast<long double>(ad.effectiveWeight()) * scale);
        weights.append(int(std::max<long double>(1, scaled)));
    }
    return weights;
}

bool AdService::shouldShowShortAd()
{
    const ManifestAds *ads = _ads();
    const QString null = QStringLiteral("null");
    // Printed before the checks below, so the log also shows why no roll took place.
    Console::line(QStringLiteral("[AdService] shouldShowShortAd: ads=") + boolText(ads != nullptr)
                  + QStringLiteral(", shortVideoAds=") + (ads ? QString::number(ads->shortVideoAds.size()) : null)
                  + QStringLiteral(", shortAdChance=") + (ads ? QString::number(ads->shortAdChance) : null));
    if (!ads || ads->shortVideoAds.isEmpty() || ads->shortAdChance <= 0)
        return false;
    // Rolled once and kept, so the logged number is the one that decided.
    const int roll = _random.nextInt(kPercent);
    const bool outcome = roll < ads->shortAdChance;
    Console::line(QStringLiteral("[AdService] shortAd roll=%1 < chance=%2 => ").arg(roll).arg(ads->shortAdChance)
                  + boolText(outcome));
    return outcome;
}

std::optional<ManifestVideoAd> AdService::pickShortVideoAd()
{
    const ManifestAds *ads = _ads();
    if (!ads || ads->shortVideoAds.isEmpty())
        return std::nullopt;
    return ads->shortVideoAds.at(_random.nextInt(int(ads->shortVideoAds.size())));
}
