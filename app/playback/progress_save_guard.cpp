#include "playback/progress_save_guard.h"

#include <cmath>

namespace {

// mpv reports the position after a seek to a keyframe at or before the target.
constexpr double kResumeTolerance = 2.0;

} // namespace

void ProgressSaveGuard::episodeOpening()
{
    _decided = false;
    _resumeSeconds.reset();
}

void ProgressSaveGuard::resumeDecided(std::optional<double> resumeSeconds)
{
    _decided = true;
    _resumeSeconds = resumeSeconds;
}

bool ProgressSaveGuard::maySave(bool initialized, double positionSeconds)
{
    if (!initialized || !_decided)
        return false;
    if (_resumeSeconds) {
        if (positionSeconds < *_resumeSeconds - kResumeTolerance)
            return false;
        _resumeSeconds.reset(); // reached: from here on the user's own seeks count
    }
    return true;
}

bool ProgressSaveGuard::periodicSaveDue(bool initialized, double positionSeconds, double durationSeconds)
{
    if (durationSeconds < 1.0)
        return false;
    if (!maySave(initialized, positionSeconds))
        return false;
    const int second = int(std::floor(positionSeconds));
    if (second == _lastSavedSecond || second % kSaveEverySeconds != 0)
        return false;
    _lastSavedSecond = second;
    return true;
}
