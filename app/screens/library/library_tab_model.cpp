/*
 * Reads the watch history and the bookmarks into the lists behind two tabs, and turns clicks and
 * deletions into navigation and store calls. The base class runs loading, removal and hover, while
 * the subclasses supply the store calls, titles and messages. A removal never edits the list in
 * place: it goes to the store and loadAsync() then reads everything again. Code that touches
 * members after a wait first checks a ticket or a QPointer, since the tab may be gone. Opening a
 * history card holds _opening until the player page is removed.
 */
#include "library_tab_model.h"

#include "core/fire_and_forget.h"
#include "data/dto/media_url.h"
#include "data/local/watch_store.h"
#include "data/repository/video_repository.h"
#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "playback/resume_target.h"
#include "playback/player_route.h"
#include "theme/app_notify.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const QString kCannotOpenPlayer = QStringLiteral("Không thể mở trình phát");
const QString kCannotOpenHistory = QStringLiteral("Không thể mở lịch sử xem");
constexpr double kSideMargins = 32; // 16 left and right

// Width 1000 with a minimum of 300 gives 968 / 300 = 3.2, so 3 columns; width 500 gives 1, raised
// to a least of 2. Spacing is not counted, so minCell is a guide and not a floor: at width 932
// three columns come out about 291 wide with a spacing of 14.
int gridColumns(double width, double minCell, int least, int most)
{
    return std::clamp(int(std::floor((width - kSideMargins) / minCell)), least, most);
}

// Shares out what remains after the margins and the gaps between columns. Width 1000, 3 columns
// and spacing 14 give (968 - 28) / 3, about 313.3.
double gridCellWidth(double width, int columns, int spacing)
{
    return (width - kSideMargins - (columns - 1) * spacing) / columns;
}

} // namespace

// ---- both tabs ---------------------------------------------------------------

LibraryTabModel::LibraryTabModel(WatchStore &store, QObject *parent) : ScreenModel(parent), _store(store) {}

void LibraryTabModel::load()
{
    fireAndForget(loadAsync(), QStringLiteral("[LibraryScreen] load error: "));
}

QCoro::Task<void> LibraryTabModel::loadAsync()
{
    const auto ticket = _loads.next(this);
    try {
        co_await _read();
    } catch (const std::exception &) {
        // The store reads from memory; should it fail, the list stays as it was.
    }
    if (!ticket)
        co_return;
    // Checked against the newly read list and before entriesChanged goes out, so handlers of that
    // signal do not meet a hovered index past the end.
    if (_hovered >= count()) {
        _hovered = -1;
        emit hoveredIndexChanged();
    }
    emit entriesChanged();
    // True only until the first load finishes; later reloads keep the old cards on screen without
    // a loading state.
    if (_loading) {
        _loading = false;
        emit loadingChanged();
    }
}

void LibraryTabModel::remove(int index)
{
    fireAndForget(removeAsync(index), QStringLiteral("[LibraryScreen] remove error: "));
}

QCoro::Task<void> LibraryTabModel::removeAsync(int index)
{
    if (index < 0 || index >= count())
        co_return;
    QPointer<LibraryTabModel> self(this);
    // Copied before the wait, because the index may point at another entry, or at none, once the
    // removal is done.
    const QString title = _title(index);
    bool failed = false;
    try {
        co_await _removeEntry(index);
    } catch (const std::exception &) {
        // Only noted here: the message comes from a virtual method, which must not be called until
        // self has been checked.
        failed = true;
    }
    if (!self)
        co_return;
    if (failed)
        AppNotify::instance().error(_removeFailed()); // the list shows what the store still holds
    else
        AppNotify::instance().success(QStringLiteral("Đã xóa \"") + title + QLatin1Char('"') + _removedSuffix());
    // The cards after the removed one move up. With card 2 removed, the old card 3 becomes 2, and
    // a mark left there would let a second Delete key take it as well.
    if (_hovered != -1) {
        _hovered = -1;
        emit hoveredIndexChanged();
    }
    co_await loadAsync();
}

void LibraryTabModel::setHovered(int index)
{
    if (index == _hovered)
        return;
    _hovered = index;
    emit hoveredIndexChanged();
}

void LibraryTabModel::clearHovered(int index)
{
    // When the pointer moves from card 3 to card 4, the enter for 4 may arrive before the leave
    // for 3; the late leave must not wipe the new mark.
    if (index != _hovered)
        return;
    _hovered = -1;
    emit hoveredIndexChanged();
}

bool LibraryTabModel::handleDeleteKey()
{
    if (_hovered < 0 || _hovered >= count())
        return false;
    // The removal runs on by itself, so true means the key was used, not that the entry is already
    // gone.
    remove(_hovered);
    return true;
}

// ---- history -------------------------------------------------------------------

HistoryTabModel::HistoryTabModel(QObject *parent) : HistoryTabModel(WatchStore::instance(), parent) {}

HistoryTabModel::HistoryTabModel(WatchStore &store, QObject *parent) : LibraryTabModel(store, parent) {}

QVariantList HistoryTabModel::entries() const
{
    QVariantList list;
    for (const WatchEntry &entry : _entries)
        list.append(QVariant::fromValue(entry));
    return list;
}

QCoro::Task<void> HistoryTabModel::_read()
{
    // The result goes into a local first and reaches _entries only if the tab still exists after
    // the wait.
    QPointer<HistoryTabModel> self(this);
    QList<WatchEntry> entries = co_await _store.getHistoryForDisplay();
    if (self)
        _entries = std::move(entries);
}

QCoro::Task<void> HistoryTabModel::_removeEntry(int index)
{
    // removeAsync() has already checked the index. It is turned into a slug before the wait, so a
    // later reload cannot redirect the removal to another entry.
    co_await _store.removeHistory(_entries[index].videoSlug());
}

QString HistoryTabModel::_title(int index) const
{
    return _entries[index].title();
}

void HistoryTabModel::open(int index)
{
    fireAndForget(openAsync(index), QStringLiteral("[LibraryScreen] open error: "));
}

QCoro::Task<void> HistoryTabModel::openAsync(int index)
{
    if (_opening || index < 0 || index >= _entries.size())
        co_return;
    // A copy, since a reload during the request may replace _entries and leave a reference
    // dangling.
    const WatchEntry entry = _entries[index];
    QPointer<HistoryTabModel> self(this);
    // Blocks further opens from here on. It is cleared below when no player opened, or by
    // _reloadWhenClosed() after the player page has gone.
    _opening = true;
    emit openingChanged();
    bool failed = false;
    bool waiting = false; // the player is open: the mark stays until it closes
    try {
        VideoRepository repository;
        const VideoDetailResponse detail = co_await repository.getVideoDetail(entry.videoSlug());
        if (!self)
            co_return;
        // Empty both without a video and without a playable episode, so the indexes are used only
        // when they point at a real server and episode.
        const std::optional<ResumeTarget> target =
            detail.video ? chooseResumeTarget(detail.serverEpisodes, entry.serverId(), entry.episodeSlug(),
                                              entry.episodeName())
                         : std::nullopt;
        if (!target) {
            // No detail, no servers, or no server with an episode to play.
            AppNotify::instance().error(kCannotOpenPlayer);
        } else {
            // The position is not passed: the player finds it in the history and offers to resume.
            _reloadWhenClosed(Navigator::instance().pushRoute(playerRoute(PlayerRequest{
                *detail.video, detail.serverEpisodes[target->serverIndex], target->episodeIndex})));
            waiting = true;
        }
    } catch (const std::exception &) {
        // The toast waits until after the self check, which covers the failed path as well as the
        // normal one.
        failed = true;
    }
    if (!self)
        co_return;
    if (failed)
        AppNotify::instance().error(kCannotOpenHistory);
    if (!waiting) {
        _opening = false;
        emit openingChanged();
    }
}

void HistoryTabModel::_reloadWhenClosed(int pageId)
{
    // Not an awaited Navigator::push(): its wait resumes inside the navigator's pop
    // signal and ends its coroutine there, which corrupts the heap (seen as crashes
    // after the player closed). A plain connection, left to the event loop, is safe.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&Navigator::instance(), &Navigator::pageRemoved, this,
                          [this, pageId, connection](int removedId, const QVariant &) {
                              // The signal reports every removed page, so a different page closing
                              // leaves this connection in place.
                              if (removedId != pageId)
                                  return;
                              // The handle exists only after connect() returns, hence the shared
                              // pointer: the lambda captures it first and finds it filled in when
                              // the signal arrives.
                              disconnect(*connection);
                              // A zero timer runs after the navigator's signal has unwound. With
                              // this as context, it does not fire if the tab is destroyed first.
                              QTimer::singleShot(0, this, [this] {
                                  _opening = false;
                                  emit openingChanged();
                                  load(); // the player has saved new progress
                              });
                          });
}

int HistoryTabModel::columns(double width)
{
    return gridColumns(width, 300, 2, 6);
}

double HistoryTabModel::cellWidth(double width)
{
    return gridCellWidth(width, columns(width), kSpacing);
}

double HistoryTabModel::cellHeight(double width)
{
    // The 16:9 part scales with the width and the 56 stays fixed: a cell 313.3 wide is about 232
    // high. cellWidth() returns a double, so 9 / 16 is not cut to zero.
    return cellWidth(width) * 9 / 16 + 56;
}

// ---- watch later ---------------------------------------------------------------

WatchLaterTabModel::WatchLaterTabModel(QObject *parent) : WatchLaterTabModel(WatchStore::instance(), parent) {}

WatchLaterTabModel::WatchLaterTabModel(WatchStore &store, QObject *parent) : LibraryTabModel(store, parent) {}

QVariantList WatchLaterTabModel::entries() const
{
    QVariantList list;
    for (const WatchLaterEntry &entry : _entries)
        list.append(QVariant::fromValue(entry));
    return list;
}

QCoro::Task<void> WatchLaterTabModel::_read()
{
    QPointer<WatchLaterTabModel> self(this);
    QList<WatchLaterEntry> entries = co_await _store.getWatchLater();
    if (self)
        _entries = std::move(entries);
}

QCoro::Task<void> WatchLaterTabModel::_removeEntry(int index)
{
    co_await _store.removeWatchLater(_entries[index].videoSlug());
}

QString WatchLaterTabModel::_title(int index) const
{
    return _entries[index].title();
}

void WatchLaterTabModel::open(int index)
{
    if (index < 0 || index >= _entries.size())
        return;
    // Nothing is awaited here, so a reference into the list is enough, unlike the copy in
    // HistoryTabModel::openAsync().
    const WatchLaterEntry &entry = _entries[index];
    // Not awaited: a bookmark removed on the detail screen stays here until the next reload.
    Navigator::instance().pushRoute(
        detailRoute({entry.videoSlug(), QStringLiteral("lib_") + entry.videoSlug(), resolveMediaUrl(entry.thumb())}));
}

int WatchLaterTabModel::columns(double width)
{
    return gridColumns(width, 170, 3, 10);
}

double WatchLaterTabModel::cellWidth(double width)
{
    return gridCellWidth(width, columns(width), kSpacing);
}

double WatchLaterTabModel::cellHeight(double width)
{
    // Width 1000 gives 5 columns of (968 - 48) / 5 = 184, so the height is 276 for the 2:3 part
    // plus the fixed 46, or 322.
    return cellWidth(width) * 3 / 2 + 46;
}
