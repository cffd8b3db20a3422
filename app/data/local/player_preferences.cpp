/*
 * Maps player settings onto integer and text keys of one Preferences store, holding no copy of its
 * own. Getters turn a stored value back into a level, flag or track pick and fall back to a
 * default when the key is absent or holds the other kind. Setters first compare with what is
 * stored and start a write only on a difference, so repeating a value costs no commit. The write's
 * task goes to fireAndForget, so callers get no result back.
 */
#include "data/local/player_preferences.h"

#include "core/fire_and_forget.h"
#include "data/local/preferences.h"

#include <QtGlobal>

namespace {

const QString kDesktopVolume = QStringLiteral("player.volume");
const QString kDesktopUnmuted = QStringLiteral("player.volumeUnmuted");
const QString kShortVolume = QStringLiteral("shortPlayer.volume");
const QString kShortMuted = QStringLiteral("shortPlayer.muted");
const QString kHardwareDecoding = QStringLiteral("player.hardwareDecoding");
const QString kContext = QStringLiteral("[PlayerPreferences] not saved: ");
// Levels are kept in thousandths: whole numbers survive the store unchanged.
constexpr double kLevelScale = 1000.0;
// Between a track's title and its language in the stored text.
const QChar kSeparator = QChar(0x1f);

// The title key is appended as it is, so a caller has to pass the same text when saving and when
// reading.
QString audioKey(const QString &title) { return QStringLiteral("player.audioTrack.") + title; }
QString subtitleKey(const QString &title) { return QStringLiteral("player.subtitleTrack.") + title; }

} // namespace

PlayerPreferences &PlayerPreferences::instance()
{
    // Built on the first call, which also opens the store. The reference stays valid until exit
    // because the store is never deleted.
    static PlayerPreferences preferences(Preferences::instance());
    return preferences;
}

PlayerPreferences::PlayerPreferences(Preferences &preferences) : _preferences(preferences) {}

double PlayerPreferences::_level(const QString &key, double fallback) const
{
    const auto stored = _preferences.getInt(key);
    // Clamping happens after the division, so a stored 1500 reads as 1.0 and a stored 350 as 0.35.
    return stored ? qBound(0.0, double(*stored) / kLevelScale, 1.0) : fallback;
}

void PlayerPreferences::_setLevel(const QString &key, double value)
{
    // 0.3504 becomes 350.4 and is stored as 350, so changes smaller than a thousandth may cause no
    // write.
    const qint64 level = qRound64(qBound(0.0, value, 1.0) * kLevelScale);
    // An absent key compares unequal to any number, so the first call writes even when the level
    // equals the default.
    if (_preferences.getInt(key) != level)
        fireAndForget(_preferences.setInt(key, level), kContext);
}

PlayerPreferences::DesktopVolume PlayerPreferences::desktopVolume() const
{
    DesktopVolume volume;
    volume.volume = _level(kDesktopVolume, 1.0);
    volume.lastNonZero = _level(kDesktopUnmuted, 1.0);
    // A level such as 0.0004 rounds to 0 in the store; returning it would make unmuting silent, so
    // full volume takes its place.
    if (!(volume.lastNonZero > 0))
        volume.lastNonZero = 1.0;
    return volume;
}

void PlayerPreferences::setDesktopVolume(DesktopVolume volume)
{
    _setLevel(kDesktopVolume, volume.volume);
    _setLevel(kDesktopUnmuted, volume.lastNonZero);
}

PlayerPreferences::ShortVolume PlayerPreferences::shortVolume() const
{
    return ShortVolume{_level(kShortVolume, 1.0), _preferences.getInt(kShortMuted).value_or(0) != 0};
}

void PlayerPreferences::setShortVolume(ShortVolume volume)
{
    _setLevel(kShortVolume, volume.volume);
    if (_preferences.getInt(kShortMuted) != qint64(volume.muted))
        fireAndForget(_preferences.setInt(kShortMuted, volume.muted ? 1 : 0), kContext);
}

std::optional<PlayerPreferences::TrackPick> PlayerPreferences::_track(const QString &key) const
{
    const auto stored = _preferences.getString(key);
    if (!stored)
        return std::nullopt;
    // The split is at the first separator: a title must not contain one, while a language could. A
    // pick with both parts empty is stored as the separator alone and reads back as "off", which
    // differs from nullopt.
    const qsizetype at = stored->indexOf(kSeparator);
    if (at < 0)
        return std::nullopt; // not written by us: as if nothing were remembered
    return TrackPick{stored->left(at), stored->mid(at + 1)};
}

void PlayerPreferences::_setTrack(const QString &key, const TrackPick &pick)
{
    if (_track(key) != pick)
        fireAndForget(_preferences.setString(key, pick.title + kSeparator + pick.language), kContext);
}

std::optional<PlayerPreferences::TrackPick> PlayerPreferences::audioTrack(const QString &titleKey) const
{
    return _track(audioKey(titleKey));
}

std::optional<PlayerPreferences::TrackPick> PlayerPreferences::subtitleTrack(const QString &titleKey) const
{
    return _track(subtitleKey(titleKey));
}

void PlayerPreferences::setAudioTrack(const QString &titleKey, const TrackPick &pick)
{
    _setTrack(audioKey(titleKey), pick);
}

void PlayerPreferences::setSubtitleTrack(const QString &titleKey, const TrackPick &pick)
{
    _setTrack(subtitleKey(titleKey), pick);
}

bool PlayerPreferences::hardwareDecoding() const { return _preferences.getInt(kHardwareDecoding).value_or(1) != 0; }

void PlayerPreferences::setHardwareDecoding(bool on)
{
    // Compares with the effective value: switching on while nothing is stored writes nothing,
    // since the default is already on.
    if (hardwareDecoding() != on)
        fireAndForget(_preferences.setInt(kHardwareDecoding, on ? 1 : 0), kContext);
}
