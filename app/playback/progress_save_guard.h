#pragma once

#include <optional>

// When a player may write the playing episode's position to the watch history.
// Shared by the player screen and the short player.
//
// A save needs an initialised video and a made resume decision: before that the
// position is 0 (pre-roll, opening, the resume sheet still up), and writing it
// would replace the saved place that the resume sheet is about to offer. After
// "continue" the video first seeks; until it has reached the resumed place no
// save is made, so a late report of position 0 never lands either.
//
// Periodic saves come at every whole second that is a multiple of 5, once per
// distinct second in a row; the last saved second is kept across episodes.
class ProgressSaveGuard
{
public:
    static constexpr int kSaveEverySeconds = 5;

    // A new episode starts opening: saves stop until its resume decision.
    void episodeOpening();
    // The resume decision: playback starts at `resumeSeconds`, or at the start.
    void resumeDecided(std::optional<double> resumeSeconds = std::nullopt);

    bool isDecided() const { return _decided; }

    // Whether a save of the current state may be written now (episode switch,
    // exit). `positionSeconds` is the video's position.
    bool maySave(bool initialized, double positionSeconds);

    // A progress report: true when a periodic save is due now (the second is
    // then remembered as saved).
    bool periodicSaveDue(bool initialized, double positionSeconds, double durationSeconds);

    int lastSavedSecond() const { return _lastSavedSecond; }

private:
    bool _decided = false;
    std::optional<double> _resumeSeconds; // the place a resumed video has not reached yet
    int _lastSavedSecond = -1;
};
