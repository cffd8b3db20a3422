/*
 * Drives one GET on a libcurl easy handle and boils everything that can happen down to a single
 * outcome. start() configures the handle and passes it to the multi, after which libcurl calls
 * back with header lines and body pieces; _ended() translates its result and _finish() queues the
 * waiter's resumption. _outcome is the shared state: once it leaves Pending, the callbacks refuse
 * further data, so an abort made inside the sink takes effect at that same piece. A separate timer
 * watches for silence, which libcurl is not asked to do.
 */
#include "services/hls/curl_transfer.h"

#include "services/hls/curl_multi.h"

#include <QMetaObject>

#include <algorithm>

namespace {

// libcurl's receive buffer: large pieces keep the per-piece work (sink, progress) small.
constexpr long kBufferSize = 256 * 1024;
// The body of an error answer or a redirect is read (so the connection can be kept)
// and thrown away, up to this much; a longer one ends the transfer.
constexpr qint64 kMaxDiscardedBody = 64 * 1024;

} // namespace

CurlTransfer::CurlTransfer(CurlMulti &multi, Request request, CancellationHandlePtr handle, Sink sink, Progress progress)
    : _multi(&multi),
      _request(std::move(request)),
      _handle(std::move(handle)),
      _sink(std::move(sink)),
      _progress(std::move(progress))
{
    // Single shot: _checkSilence() re-arms it with whatever time is left, instead of every
    // received piece restarting it.
    _silence.setSingleShot(true);
    _silence.setTimerType(Qt::PreciseTimer);
    QObject::connect(&_silence, &QTimer::timeout, &_context, [this] { _checkSilence(); });
}

// The multi must let go of the transfer before the easy handle is freed. Destroying _context also
// discards a queued resumption, so a waiter is not resumed on a dead transfer.
CurlTransfer::~CurlTransfer()
{
    if (_multi && _easy)
        _multi->_detach(this);
    if (_easy)
        curl_easy_cleanup(_easy);
}

void CurlTransfer::start()
{
    if (_handle) {
        // Ends without touching libcurl. _finish() sets the outcome at once, so a co_await right
        // after start() does not suspend at all.
        if (_handle->isCancelled()) {
            _finish(Outcome::Cancelled);
            return;
        }
        QObject::connect(_handle.get(), &CancellationHandle::cancelled, &_context, [this] { _abort(Outcome::Cancelled); });
    }
    _easy = curl_easy_init();
    if (!_easy) {
        _finish(Outcome::Failed, QStringLiteral("cannot start a transfer"));
        return;
    }
    CURL *easy = _easy;
    curl_easy_setopt(easy, CURLOPT_URL, _request.url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl_easy_setopt is variadic and reads a long here, so the count has to be cast to exactly
    // that type.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(_request.connectLimit.count()));
    // HTTP/2 where the server offers it (ALPN). No CURLOPT_PIPEWAIT: libcurl 7.88 keeps
    // a waiting transfer pending until another transfer ends, even on an HTTP/1.1 server.
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L); // a proxy's answer to CONNECT is not ours
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kBufferSize);
    if (!_request.range.isEmpty())
        curl_easy_setopt(easy, CURLOPT_RANGE, _request.range.constData());
    if (!_request.caBundle.isEmpty()) {
        // NOCOPY makes libcurl read the bytes in place: _request.caBundle must stay unchanged
        // until the easy handle is cleaned up.
        curl_blob blob{const_cast<char *>(_request.caBundle.constData()), size_t(_request.caBundle.size()),
                       CURL_BLOB_NOCOPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(easy, CURLOPT_SHARE, _multi->share());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::_onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::_onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // The socket callbacks get the multi rather than this transfer, because a kept-alive
    // connection can outlive the transfer that opened it.
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &CurlMulti::_onSocketOpened);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, _multi);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &CurlMulti::_onSocketClosed);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, _multi);

    // Started before the handle is added, since the callbacks and _checkSilence() measure against
    // this clock.
    _clock.start();
    _silence.start(_request.receiveLimit);
    _multi->_add(this);
}

QByteArray CurlTransfer::header(QByteArrayView name) const
{
    for (const auto &[key, value] : _headers)
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// An absent header reads as empty, which does not parse and gives -1. So does a repeated list such
// as "10, 10", although _headerLine() accepts it as consistent.
qint64 CurlTransfer::contentLength() const
{
    bool ok = false;
    const qint64 length = header("Content-Length").toLongLong(&ok);
    return ok && length >= 0 ? length : -1;
}

// Any count other than the full length tells libcurl to end the transfer with a write error;
// _ended() then finds the real reason in the members.
size_t CurlTransfer::_onHeader(char *data, size_t size, size_t count, void *transfer)
{
    const size_t length = size * count;
    return static_cast<CurlTransfer *>(transfer)->_headerLine(QByteArrayView(data, qsizetype(length))) ? length : 0;
}

bool CurlTransfer::_headerLine(QByteArrayView line)
{
    if (_outcome != Outcome::Pending)
        return false;
    _lastActivityMs = _clock.elapsed();
    if (_final)
        return true; // trailers of a chunked body
    // Lines arrive with their line end; trimming turns the one that closes the header block into
    // an empty text.
    const QByteArrayView text = line.trimmed();
    if (text.startsWith("HTTP/")) {
        _headers.clear(); // a new answer: an interim one came before
        return true;
    }
    if (!text.isEmpty()) {
        const qsizetype colon = text.indexOf(':');
        if (colon > 0)
            _headers.append({text.first(colon).trimmed().toByteArray(), text.sliced(colon + 1).trimmed().toByteArray()});
        return true;
    }
    // The empty line closes a block. For an interim status such as 103, _final stays false and the
    // next status line starts the headers afresh.
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200)
        return true;
    _status = int(status);
    _final = true;
    // libcurl takes the last of several lengths; a body with two lengths is not trusted.
    QByteArray length;
    for (const auto &[key, value] : _headers) {
        if (key.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        // Equal repeats pass ("10, 10"), while 10 followed by 12 sets _protocolError; the false
        // returned below then ends the transfer as Failed.
        for (const QByteArray &item : value.split(','))
            if (length.isEmpty())
                length = item.trimmed();
            else if (item.trimmed() != length)
                _protocolError = QStringLiteral("conflicting Content-Length values");
    }
    return _protocolError.isEmpty();
}

size_t CurlTransfer::_onBody(char *data, size_t size, size_t count, void *transfer)
{
    auto *self = static_cast<CurlTransfer *>(transfer);
    const size_t length = size * count;
    if (self->_outcome != Outcome::Pending)
        return 0;
    self->_lastActivityMs = self->_clock.elapsed();
    // Going over the limit returns 0 and breaks the transfer, yet the outcome is still Answered,
    // because _ended() looks at the final status before the result code.
    if (!self->_final || self->_status < 200 || self->_status > 299) {
        self->_discarded += qint64(length);
        return self->_discarded > kMaxDiscardedBody ? 0 : length;
    }
    // The piece points into libcurl's buffer and is valid only during this call. _stopped later
    // tells this deliberate write error from a real failure.
    if (self->_sink && !self->_sink(QByteArrayView(data, qsizetype(length)))) {
        self->_stopped = true;
        return 0;
    }
    self->_received += qint64(length);
    if (self->_progress && self->_outcome == Outcome::Pending)
        self->_progress(self->_received, self->contentLength());
    // Cancelled from the sink or the progress callback: stop reading at once.
    return self->_outcome == Outcome::Pending ? length : 0;
}

// Works out when the silence began and sleeps for the rest. With a limit of 60000 ms, a check at
// 60000 and the last byte at 45000, 45000 ms are left, so the timer is set again for that long.
void CurlTransfer::_checkSilence()
{
    if (_outcome != Outcome::Pending || !_easy)
        return;
    // Until the request is out, libcurl's connect limit applies.
    curl_off_t requestOut = 0;
    curl_easy_getinfo(_easy, CURLINFO_PRETRANSFER_TIME_T, &requestOut);
    const qint64 limit = _request.receiveLimit.count();
    if (requestOut <= 0 && _lastActivityMs < 0) {
        _silence.start(int(limit));
        return;
    }
    // libcurl reports microseconds, _clock milliseconds. Silence counts from the later of the
    // request going out and the last data.
    const qint64 since = std::max(qint64(requestOut / 1000), _lastActivityMs);
    const qint64 left = since + limit - _clock.elapsed();
    if (left > 0) {
        _silence.start(int(left));
        return;
    }
    _abort(Outcome::ReceiveTimeout);
}

void CurlTransfer::_abort(Outcome outcome, const QString &error)
{
    if (_outcome != Outcome::Pending)
        return;
    // Set before _remove(), so that callbacks still running see it and _ended() keeps it instead
    // of deriving one from libcurl's result.
    _outcome = outcome;
    _error = error;
    _silence.stop();
    if (_multi)
        _multi->_remove(this); // ends it now, or once libcurl's running call has returned
}

void CurlTransfer::_ended(CURLcode result)
{
    if (_outcome == Outcome::Pending) {
        // The order matters: a refused header, an overlong error body and a stopping sink all
        // reach this point as the same write error, so the recorded causes are tested before the
        // result code.
        if (!_protocolError.isEmpty())
            _outcome = Outcome::Failed;
        else if (_final && (_status < 200 || _status > 299))
            _outcome = Outcome::Answered; // whatever came after the headers
        else if (result == CURLE_OK)
            _outcome = _final ? Outcome::Done : Outcome::Failed;
        else if (_stopped)
            _outcome = Outcome::Stopped;
        else if (result == CURLE_OPERATION_TIMEDOUT)
            _outcome = Outcome::ConnectTimeout; // the only limit libcurl keeps
        else
            _outcome = Outcome::Failed;
        if (!_protocolError.isEmpty())
            _error = _protocolError;
        else if (_outcome == Outcome::Failed)
            _error = _errorText[0] ? QString::fromUtf8(_errorText).trimmed() : QString::fromUtf8(curl_easy_strerror(result));
    }
    if (_easy) {
        curl_easy_cleanup(_easy);
        _easy = nullptr;
    }
    _finish(_outcome, _error);
}

void CurlTransfer::_orphaned()
{
    if (_easy) {
        curl_easy_cleanup(_easy);
        _easy = nullptr;
    }
    // Keeps the destructor and _abort() from calling into a multi that no longer exists.
    _multi = nullptr;
    _silence.stop();
}

void CurlTransfer::_finish(Outcome outcome, const QString &error)
{
    _outcome = outcome;
    _error = error;
    _silence.stop();
    // Removes only this transfer's connection; the same handle may serve further transfers, such
    // as the next hop of a redirect.
    if (_handle)
        QObject::disconnect(_handle.get(), nullptr, &_context, nullptr);
    // Resumed from the event loop: the waiter may start the next transfer or end this one.
    QMetaObject::invokeMethod(
        &_context,
        [this] {
            // The waiter is cleared before it is resumed, because resuming may destroy this
            // transfer; nothing here may touch a member afterwards.
            if (const auto waiter = std::exchange(_waiter, {}))
                waiter.resume();
        },
        Qt::QueuedConnection);
}
