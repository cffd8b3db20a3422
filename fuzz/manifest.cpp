// The desktop manifest as the manifest service reads it: the record, the rich
// text of its messages, the installer address checks and the ad weights.

#include "fuzz_targets.h"

#include "data/dto/app_manifest.h"
#include "services/update_installer.h"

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
    });
}

} // namespace fuzz
