#pragma once

#include <QString>

#include <optional>

class Preferences;

// What the players remember between episodes, titles and program starts, in the
// preferences store: the desktop players' volume and the level their mute goes
// back to, the short player's volume and mute, the audio and subtitle track
// chosen per title, and whether video may be decoded in hardware. Reads answer
// at once; a write that fails is reported on the console and changes nothing.
class PlayerPreferences
{
public:
    // Over the profile's preferences store.
    static PlayerPreferences &instance();
    explicit PlayerPreferences(Preferences &preferences);

    struct DesktopVolume
    {
        double volume = 1.0;      // 0..1; 0 while muted
        double lastNonZero = 1.0; // what unmuting returns to
    };
    struct ShortVolume
    {
        double volume = 1.0;
        bool muted = false;
    };
    // A chosen track by what it is called, which holds from one episode's stream to
    // the next (track ids do not). Both empty: subtitles off.
    struct TrackPick
    {
        QString title;
        QString language;
        bool isOff() const { return title.isEmpty() && language.isEmpty(); }
        bool operator==(const TrackPick &) const = default;
    };

    DesktopVolume desktopVolume() const;
    void setDesktopVolume(DesktopVolume volume);
    ShortVolume shortVolume() const;
    void setShortVolume(ShortVolume volume);

    std::optional<TrackPick> audioTrack(const QString &titleKey) const;
    std::optional<TrackPick> subtitleTrack(const QString &titleKey) const;
    void setAudioTrack(const QString &titleKey, const TrackPick &pick);
    void setSubtitleTrack(const QString &titleKey, const TrackPick &pick);

    bool hardwareDecoding() const; // on unless turned off
    void setHardwareDecoding(bool on);

private:
    double _level(const QString &key, double fallback) const;
    void _setLevel(const QString &key, double value);
    std::optional<TrackPick> _track(const QString &key) const;
    void _setTrack(const QString &key, const TrackPick &pick);

    Preferences &_preferences;
};
