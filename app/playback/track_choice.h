#pragma once

#include "data/local/player_preferences.h"
#include "platform/video/abstract_video_controller.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The audio and subtitle choice of a player, the one rule the three players use.
// The tracks are the video layer's (mpv's track list). A track is labelled by its
// title (the rendition's NAME), else its language. There is an audio choice when
// the file has more than one audio track, a subtitle choice ("Tắt" and each
// subtitle track) when it has any.
//
// A choice is remembered per title (the next episode and the next visit open with
// it, whenever the track list changes): a remembered track is found again by its
// title and language; when the stream has no such track, the stream's own default
// (what the video layer selected) stays.
class TrackChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the players")
    Q_PROPERTY(bool hasAudioChoice READ hasAudioChoice NOTIFY changed)
    Q_PROPERTY(bool hasSubtitleChoice READ hasSubtitleChoice NOTIFY changed)
    Q_PROPERTY(QVariantList audioItems READ audioItems NOTIFY changed)       // {id, label, current}
    Q_PROPERTY(QVariantList subtitleItems READ subtitleItems NOTIFY changed) // "Tắt" (id 0) first
    Q_PROPERTY(QString audioLabel READ audioLabel NOTIFY changed)
    Q_PROPERTY(QString subtitleLabel READ subtitleLabel NOTIFY changed)

public:
    static constexpr const char *kOffText = "Tắt";

    explicit TrackChoice(QObject *parent = nullptr);

    // Where choices are remembered; none: nothing is (the default).
    void setMemory(PlayerPreferences *memory);
    PlayerPreferences *memory() const { return _memory; }
    // Follows `video` (none: no choice) for the title `titleKey` (the title's slug).
    void attach(AbstractVideoController *video);
    void setTitleKey(const QString &titleKey);
    QString titleKey() const { return _titleKey; }

    bool hasAudioChoice() const { return _audio.size() > 1; }
    bool hasSubtitleChoice() const { return !_subtitles.isEmpty(); }
    QVariantList audioItems() const;
    QVariantList subtitleItems() const;
    QString audioLabel() const;    // the selected audio track's label; "" without one
    QString subtitleLabel() const; // the shown subtitle's label; "Tắt" without one

    Q_INVOKABLE void chooseAudio(int id);
    Q_INVOKABLE void chooseSubtitle(int id); // 0: off

    // A track's label: its title, else its language, else its kind and number
    // (1-based among the tracks of its kind).
    static QString label(const MediaTrack &track, int number);

signals:
    void changed();

private:
    void _onTracks();
    void _applyMemory();

    QPointer<AbstractVideoController> _video;
    QMetaObject::Connection _connection;
    PlayerPreferences *_memory = nullptr;
    QString _titleKey;
    QList<MediaTrack> _audio;
    QList<MediaTrack> _subtitles;
};
