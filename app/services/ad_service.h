#pragma once

#include "data/dto/app_manifest.h"

#include <functional>
#include <optional>

class Clock;
class Random;

// Decides whether an ad is due and which one to show, from the ad configuration
// of the loaded desktop manifest. Never loads the manifest itself; with none
// loaded, or ads disabled, nothing is ever due.
class AdService
{
public:
    // The manifest currently held (null when none is loaded).
    using ManifestSource = std::function<const AppManifest *()>;

    AdService(ManifestSource manifest, Random &random, Clock &clock);

    static AdService &instance();

    void recordNavigation();

    bool shouldShowPreroll();
    std::optional<ManifestVideoAd> pickVideoAd();

    bool shouldShowPosterAd();
    std::optional<ManifestPosterAd> pickPosterAd();

    bool shouldShowShortAd();
    std::optional<ManifestVideoAd> pickShortVideoAd();

    int navigationCount() const { return _navigationCount; }

    // The weights that a poster draw uses, one per ad: the effective weights
    // while their sum fits one draw of the random source; otherwise scaled down
    // in proportion (each ad still at least 1), so that no manifest, however
    // absurd its weights, overflows the sum or leaves an ad out of reach.
    static QList<int> drawWeights(const QList<ManifestPosterAd> &ads);

private:
    // The enabled ad configuration, or null. Prints the manifest state line.
    const ManifestAds *_ads() const;

    ManifestSource _manifest;
    Random &_random;
    Clock &_clock;
    int _navigationCount = 0;
    std::optional<qint64> _lastPosterMs;
};
