// The desktop manifest as the manifest service reads it: the record, the rich
// text of its messages, the installer address checks and the ad weights as a
// poster draw uses them.

#include "fuzz_targets.h"

#include "data/dto/app_manifest.h"
#include "services/ad_service.h"
#include "services/update_installer.h"

#include <limits>

namespace fuzz {

void manifest(QByteArrayView input)
{
    readOrRefuse([&] {
        const AppManifest manifest = AppManifest::fromJson(input);
        for (const QString *text : {&manifest.message, &manifest.appDescription, &manifest.announcement.title,
                                    &manifest.announcement.message})
            rich_text(text->toUtf8());
        (void)UpdateInstaller::isTrustedUrl(manifest.downloadUrl);
        const QString extension = UpdateInstaller::extensionFromUrl(manifest.downloadUrl);
        require(extension == QLatin1String("exe") || extension == QLatin1String("msi"),
                "an installer is always an exe or an msi");
        require(UpdateInstaller::targetPath(QStringLiteral("/tmp/fuzz"), manifest.versionCode, manifest.downloadUrl)
                    .has_value(),
                "an installer always lies inside the temporary folder");
        for (const ManifestPosterAd &ad : manifest.ads.posterAds)
            require(ad.effectiveWeight() >= 1, "every poster ad weighs at least 1");
        const QList<int> weights = AdService::drawWeights(manifest.ads.posterAds);
        require(weights.size() == manifest.ads.posterAds.size(), "one draw weight per poster ad");
        qint64 sum = 0;
        for (const int weight : weights) {
            require(weight >= 1, "every poster ad can be drawn");
            sum += weight;
        }
        require(sum <= std::numeric_limits<int>::max(), "the weights fit one draw");
    });
}

} // namespace fuzz
