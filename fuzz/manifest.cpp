// The desktop manifest as the manifest service reads it: the record, the rich
// text of its messages, the installer address checks and the ad weights.

#include "fuzz_targets.h"

#include "data/dto/app_manifest.h"
#include "services/manifest_service.h"

namespace fuzz {

void manifest(QByteArrayView input)
{
    readOrRefuse([&] {
        const AppManifest manifest = AppManifest::fromJson(input);
        for (const QString *text : {&manifest.message, &manifest.appDescription, &manifest.announcement.title,
                                    &manifest.announcement.message})
            rich_text(text->toUtf8());
        (void)ManifestService::isTrustedInstallerUrl(manifest.downloadUrl);
        require(!ManifestService::_extensionFromUrl(manifest.downloadUrl).isEmpty(),
                "an installer always gets a file extension");
        for (const ManifestPosterAd &ad : manifest.ads.posterAds)
            require(ad.effectiveWeight() >= 1, "every poster ad weighs at least 1");
    });
}

} // namespace fuzz
