#pragma once

#include <QObject>
#include <QTimer>

#include <curl/curl.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

class CurlTransfer;
class QSocketNotifier;

// libcurl's multi interface on the calling thread's event loop: socket notifiers
// watch the sockets libcurl asks for and one timer serves its time-outs. Any number
// of transfers run at once and share one connection cache (HTTP/1.1 keep-alive,
// HTTP/2 multiplexing), the DNS cache and the TLS sessions.
//
// libcurl is never entered from inside its own callbacks: transfers started or
// stopped there (a sink that cancels, a progress callback that starts the next
// request) are handed to libcurl once the running call has returned.
class CurlMulti
{
public:
    CurlMulti();
    ~CurlMulti(); // transfers still running are detached and never finish
    CurlMulti(const CurlMulti &) = delete;
    CurlMulti &operator=(const CurlMulti &) = delete;

    CURLSH *share() const { return _share; }

    int connectionsOpened() const { return _connectionsOpened; } // since construction
    // Kept-alive connections that no transfer uses and that the server has not closed.
    int idleConnections() const;

private:
    friend class CurlTransfer;
    void _add(CurlTransfer *transfer);
    void _remove(CurlTransfer *transfer); // ends it before libcurl does: cancelled, timed out, destroyed

    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };
    static int _onSocket(CURL *easy, curl_socket_t socket, int what, void *multi, void *socketData);
    static int _onTimer(CURLM *handle, long timeoutMs, void *multi);
    static int _onSocketOpened(void *multi, curl_socket_t socket, curlsocktype purpose);
    static int _onSocketClosed(void *multi, curl_socket_t socket);
    void _watch(curl_socket_t socket, int what);
    void _unwatch(curl_socket_t socket);
    void _socketAction(curl_socket_t socket, int events);
    void _settle(); // after each call into libcurl: finished transfers, and what waited for the call to return
    void _detach(CurlTransfer *transfer);

    CURLM *_multi = nullptr;
    CURLSH *_share = nullptr;
    QObject _context; // owns the notifiers and the timer's connection
    QTimer _timer;
    std::map<curl_socket_t, Watch> _watched;
    std::set<curl_socket_t> _open;
    std::set<CurlTransfer *> _running; // added to libcurl
    std::vector<CurlTransfer *> _toAdd, _toRemove;
    int _inCurl = 0;
    int _connectionsOpened = 0;
};
