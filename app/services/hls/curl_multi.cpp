/*
 * Runs libcurl's multi interface on Qt's event loop. Adding a transfer makes libcurl set its
 * timeout through _onTimer, and _onSocket names the sockets to wait for; the timer and the
 * notifiers then lead into _socketAction, after which _settle reports the transfers that ended.
 * _inCurl is above zero while libcurl runs, and additions or removals asked for from its callbacks
 * wait in _toAdd and _toRemove until _settle.
 */
#include "services/hls/curl_multi.h"

#include "services/hls/curl_transfer.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The server has closed (or reset) the connection: it is readable with nothing to read.
bool closedByPeer(curl_socket_t socket)
{
    pollfd entry{socket, POLLIN, 0};
    // A zero timeout makes this a check without waiting; no event means the connection is still
    // open.
    if (::poll(&entry, 1, 0) <= 0)
        return false;
    if (entry.revents & (POLLERR | POLLNVAL))
        return true;
    char byte = 0;
    // MSG_PEEK leaves the byte for libcurl to read. A result of 0 is an orderly close, while
    // EAGAIN, EWOULDBLOCK or EINTR do not count as closed.
    const ssize_t read = ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

template <class T>
bool eraseFrom(std::vector<T> &list, const T &item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

} // namespace

CurlMulti::CurlMulti()
{
    initialiseCurl();
    _multi = curl_multi_init();
    // No lock functions are set on the share, so the handles using it must stay on one thread.
    _share = curl_share_init();
    curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_multi_setopt(_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::_onSocket);
    curl_multi_setopt(_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::_onTimer);
    curl_multi_setopt(_multi, CURLMOPT_TIMERDATA, this);
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&_timer, &QTimer::timeout, &_context, [this] { _socketAction(CURL_SOCKET_TIMEOUT, 0); });
}

CurlMulti::~CurlMulti()
{
    // Works on a copy because _detach erases from both containers during the loop.
    std::vector<CurlTransfer *> left(_running.begin(), _running.end());
    left.insert(left.end(), _toAdd.begin(), _toAdd.end());
    for (CurlTransfer *transfer : left) {
        _detach(transfer);
        transfer->_orphaned();
    }
    curl_multi_cleanup(_multi); // closes the cached connections
    curl_share_cleanup(_share);
}

int CurlMulti::idleConnections() const
{
    // An open socket without a watch is one libcurl waits for nothing on, so it counts as idle
    // unless the peer has closed it.
    return int(std::count_if(_open.begin(), _open.end(), [this](curl_socket_t socket) {
        return !_watched.contains(socket) && !closedByPeer(socket);
    }));
}

void CurlMulti::_add(CurlTransfer *transfer)
{
    // libcurl refuses to add a handle from inside its own callbacks, so _settle adds it
    // afterwards.
    if (_inCurl > 0) {
        _toAdd.push_back(transfer);
        return;
    }
    if (curl_multi_add_handle(_multi, transfer->_easy) != CURLM_OK) {
        transfer->_ended(CURLE_FAILED_INIT);
        return;
    }
    _running.insert(transfer);
}

// A transfer still waiting in _toAdd ends at once, since libcurl never saw it; an unknown one is
// ignored. If queued twice during a callback, the second entry is skipped in _settle because the
// transfer is no longer running.
void CurlMulti::_remove(CurlTransfer *transfer)
{
    if (eraseFrom(_toAdd, transfer)) {
        transfer->_ended(CURLE_ABORTED_BY_CALLBACK);
        return;
    }
    if (!_running.contains(transfer))
        return;
    if (_inCurl > 0) {
        _toRemove.push_back(transfer);
        return;
    }
    _detach(transfer);
    transfer->_ended(CURLE_ABORTED_BY_CALLBACK);
}

void CurlMulti::_detach(CurlTransfer *transfer)
{
    eraseFrom(_toAdd, transfer);
    eraseFrom(_toRemove, transfer);
    if (_running.erase(transfer) > 0) {
        curl_multi_remove_handle(_multi, transfer->_easy);
        // Counts the new connections this transfer needed: 0 when it reused a cached one, so two
        // requests over one connection add 1 in total.
        long connects = 0;
        curl_easy_getinfo(transfer->_easy, CURLINFO_NUM_CONNECTS, &connects);
        _connectionsOpened += int(connects);
    }
}

void CurlMulti::_socketAction(curl_socket_t socket, int events)
{
    if (_inCurl > 0) {
        // Only from an event loop run inside a callback: a socket notifier fires
        // again by itself, the timer is tried again shortly.
        if (socket == CURL_SOCKET_TIMEOUT)
            _timer.start(10);
        return;
    }
    int running = 0;
    ++_inCurl;
    curl_multi_socket_action(_multi, socket, events, &running);
    --_inCurl;
    _settle();
}

void CurlMulti::_settle()
{
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL *easy = message->easy_handle;
        const CURLcode result = message->data.result; // the message goes with the handle's removal
        CurlTransfer *transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        if (!transfer || !_running.contains(transfer))
            continue;
        // Detached before _ended, so whatever that call does finds the transfer in none of the
        // lists.
        _detach(transfer);
        transfer->_ended(result);
    }
    // The exchange empties the member first, so the loop is not disturbed by changes to it. An
    // earlier _ended may have removed a later entry, hence the lookup before its pointer is used.
    for (CurlTransfer *transfer : std::exchange(_toRemove, {})) {
        if (!_running.contains(transfer))
            continue;
        _detach(transfer);
        transfer->_ended(CURLE_ABORTED_BY_CALLBACK);
    }
    for (CurlTransfer *transfer : std::exchange(_toAdd, {}))
        _add(transfer);
}

int CurlMulti::_onSocket(CURL *, curl_socket_t socket, int what, void *multi, void *)
{
    auto *self = static_cast<CurlMulti *>(multi);
    if (what == CURL_POLL_REMOVE)
        self->_unwatch(socket);
    else
        self->_watch(socket, what);
    return 0;
}

int CurlMulti::_onTimer(CURLM *, long timeoutMs, void *multi)
{
    auto *self = static_cast<CurlMulti *>(multi);
    // A negative timeout means libcurl wants no timer. Zero still goes through the event loop, so
    // libcurl is not re-entered from its own callback.
    if (timeoutMs < 0)
        self->_timer.stop();
    else
        self->_timer.start(int(std::min<long>(timeoutMs, INT_MAX)));
    return 0;
}

int CurlMulti::_onSocketOpened(void *multi, curl_socket_t socket, curlsocktype)
{
    // No child process (the update installer) inherits a connection.
    ::fcntl(socket, F_SETFD, ::fcntl(socket, F_GETFD) | FD_CLOEXEC);
    static_cast<CurlMulti *>(multi)->_open.insert(socket);
    return CURL_SOCKOPT_OK;
}

int CurlMulti::_onSocketClosed(void *multi, curl_socket_t socket)
{
    auto *self = static_cast<CurlMulti *>(multi);
    // The notifiers must go before the close, because the system may give the same number to the
    // next socket.
    self->_unwatch(socket);
    self->_open.erase(socket);
    return ::close(socket);
}

void CurlMulti::_watch(curl_socket_t socket, int what)
{
    Watch &watch = _watched[socket];
    if (!watch.read) {
        watch.read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, &_context);
        watch.write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, &_context);
        QObject::connect(watch.read, &QSocketNotifier::activated, &_context,
                         [this, socket] { _socketAction(socket, CURL_CSELECT_IN); });
        QObject::connect(watch.write, &QSocketNotifier::activated, &_context,
                         [this, socket] { _socketAction(socket, CURL_CSELECT_OUT); });
    }
    // CURL_POLL_INOUT has both bits and enables both. The write notifier stays off unless asked
    // for, as a writable socket would fire it continually.
    watch.read->setEnabled(what & CURL_POLL_IN);
    watch.write->setEnabled(what & CURL_POLL_OUT);
}

void CurlMulti::_unwatch(curl_socket_t socket)
{
    const auto it = _watched.find(socket);
    if (it == _watched.end())
        return;
    // Possibly inside the notifier's own signal: disabled now, deleted later.
    for (QSocketNotifier *notifier : {it->second.read, it->second.write}) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    // Erased at once, so a new socket with this number gets fresh notifiers while the old ones
    // await deletion.
    _watched.erase(it);
}
