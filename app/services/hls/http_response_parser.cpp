/*
 * A state machine that eats bytes from the front of the caller's buffer and keeps its place
 * between calls, so a response may arrive cut at any point. feed() loops over the states: lines
 * are taken until the blank line after the headers, where _startBody() picks the framing and with
 * it the next state. Payload then leaves through _deliver(), while chunk sizes and trailers are
 * consumed without reaching the sink. Incomplete input stays in the buffer, so the caller must
 * append new bytes to the same one. When the connection ends first, finishAtClose() judges whether
 * the response was whole.
 */
#include "services/hls/http_response_parser.h"

#include <algorithm>

namespace {

constexpr qint64 kMaxHeaderBytes = 64 * 1024; // status line, headers and trailers together
// Applied while the line break of a chunk size is still missing, so that the buffer cannot grow
// without end.
constexpr qsizetype kMaxChunkLine = 1024;

bool equalsIgnoringCase(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether a comma-separated header value names `token` (without regard to case).
bool hasToken(QByteArrayView value, QByteArrayView token)
{
    for (const QByteArray &part : value.toByteArray().split(','))
        if (equalsIgnoringCase(part.trimmed(), token))
            return true;
    return false;
}

} // namespace

QByteArray HttpResponseParser::header(QByteArrayView name) const
{
    for (const auto &[key, value] : _headers)
        if (equalsIgnoringCase(key, name))
            return value;
    return {};
}

// The Failed state is final: each later feed() answers Malformed again without looking at the
// data.
HttpResponseParser::Step HttpResponseParser::_fail(const QString &error)
{
    _state = State::Failed;
    _error = error;
    return Step::Malformed;
}

// Takes a line only once its '\n' has arrived, else leaves `data` as it is. The line break counts
// towards the header limit: "Host: a" with CR and LF adds 9 bytes.
bool HttpResponseParser::_takeLine(QByteArray &data, QByteArray &line)
{
    const qsizetype end = data.indexOf('\n');
    if (end < 0)
        return false;
    line = data.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    data.remove(0, end + 1);
    _headerBytes += end + 1;
    return true;
}

bool HttpResponseParser::_parseStatusLine(const QByteArray &line)
{
    // "HTTP/1.1 200 OK"; the reason phrase may be empty.
    if (!line.startsWith("HTTP/1.") || line.size() < 12 || line[8] != ' ')
        return false;
    // The length check above makes the fixed positions valid: in "HTTP/1.1 200" the minor version
    // is at 7, the space at 8 and the status at 9 to 11.
    bool ok = false;
    const int status = line.mid(9, 3).toInt(&ok);
    if (!ok || status < 100 || status > 999 || (line.size() > 12 && line[12] != ' '))
        return false;
    _status = status;
    _http11 = line[7] != '0';
    return true;
}

bool HttpResponseParser::_parseHeader(const QByteArray &line)
{
    // The first colon splits, so a value may contain more of them; a line without a name before
    // the colon is refused.
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    _headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    return true;
}

bool HttpResponseParser::_startBody()
{
    const QByteArray connection = header("Connection");
    // HTTP/1.1 connections persist unless "close" is named, HTTP/1.0 ones only when "keep-alive"
    // is.
    _keepAlive = _http11 ? !hasToken(connection, "close") : hasToken(connection, "keep-alive");

    const QByteArray coding = header("Transfer-Encoding");
    const QByteArray length = header("Content-Length");
    if (!length.isEmpty()) {
        bool ok = false;
        _contentLength = length.toLongLong(&ok);
        if (!ok || _contentLength < 0)
            return false;
        // Several Content-Length headers must agree, or the body's end is unknown.
        for (const auto &[key, value] : _headers)
            if (equalsIgnoringCase(key, "Content-Length") && value != length)
                return false;
    }
    // These two statuses have no body whatever the headers announce; waiting for the announced
    // bytes would hang until a timeout.
    if (_status == 204 || _status == 304) {
        _framing = Framing::None;
    } else if (!coding.isEmpty()) {
        // Chunked must be the last coding; anything else runs to the end of the connection.
        const QList<QByteArray> codings = coding.split(',');
        _framing = equalsIgnoringCase(codings.last().trimmed(), "chunked") ? Framing::Chunked : Framing::UntilClose;
        // A transfer coding overrides Content-Length, so the total is reported as unknown.
        _contentLength = -1;
    } else if (_contentLength >= 0) {
        _framing = Framing::Length;
    } else {
        _framing = Framing::UntilClose;
    }

    switch (_framing) {
    case Framing::None:
        _state = State::Done;
        break;
    case Framing::Length:
        _remaining = _contentLength;
        // An empty body is complete already; in the Body state the parser would wait for bytes
        // that do not come.
        _state = _remaining == 0 ? State::Done : State::Body;
        break;
    case Framing::Chunked:
        _state = State::ChunkSize;
        break;
    case Framing::UntilClose:
        _state = State::Body;
        break;
    }
    return true;
}

// The sink gets a view into `data`, valid only during the call, because the bytes are removed
// right after it. The piece is counted and removed even when the sink asks to stop.
HttpResponseParser::Step HttpResponseParser::_deliver(QByteArray &data, qint64 count, const BodySink &sink)
{
    const QByteArrayView piece(data.constData(), count);
    _bodyReceived += count;
    const bool more = sink ? sink(piece) : true;
    data.remove(0, count);
    return more ? Step::NeedMore : Step::Stopped;
}

HttpResponseParser::Step HttpResponseParser::feed(QByteArray &data, const BodySink &sink)
{
    QByteArray line;
    for (;;) {
        switch (_state) {
        case State::StatusLine:
        case State::Headers:
        case State::Trailers: {
            if (!_takeLine(data, line)) {
                // The unfinished line counts too, or a header without any line break could fill
                // the memory.
                if (_headerBytes + data.size() > kMaxHeaderBytes)
                    return _fail(QStringLiteral("response headers too large"));
                return Step::NeedMore;
            }
            if (_headerBytes > kMaxHeaderBytes)
                return _fail(QStringLiteral("response headers too large"));
            if (_state == State::StatusLine) {
                if (!_parseStatusLine(line))
                    return _fail(QStringLiteral("not an HTTP response"));
                _state = State::Headers;
            } else if (_state == State::Trailers) {
                if (line.isEmpty()) {
                    _state = State::Done;
                    return Step::Done;
                }
            } else if (!line.isEmpty()) {
                if (!_parseHeader(line))
                    return _fail(QStringLiteral("malformed response header"));
            } else if (_status < 200) {
                // An interim answer (100 Continue, 103 Early Hints): the real one follows.
                _headers.clear();
                // `_headerBytes` is not reset, so a server that sends interim answers forever
                // still runs into the header limit.
                _state = State::StatusLine;
            } else {
                if (!_startBody())
                    return _fail(QStringLiteral("malformed Content-Length"));
                // _startBody() has already set the next state, so the following feed() goes on
                // with the body, or returns Done if there is none.
                return Step::HeadersDone;
            }
            break;
        }
        case State::Body: {
            if (data.isEmpty())
                return Step::NeedMore;
            // With 10 bytes remaining and 15 in `data`, 10 are delivered and 5 stay in the buffer
            // as not part of this response.
            const qint64 count = _framing == Framing::Length ? std::min<qint64>(_remaining, data.size()) : data.size();
            if (_framing == Framing::Length)
                _remaining -= count;
            // The state moves on before the sink runs, so it is right even if the sink stops the
            // reading with the last piece.
            if (_remaining == 0 && _framing == Framing::Length)
                _state = State::Done;
            if (_deliver(data, count, sink) == Step::Stopped)
                return Step::Stopped;
            break;
        }
        case State::ChunkSize: {
            const qsizetype end = data.indexOf('\n');
            if (end < 0)
                return data.size() > kMaxChunkLine ? _fail(QStringLiteral("malformed chunk size")) : Step::NeedMore;
            QByteArray sizeText = data.left(end).trimmed();
            data.remove(0, end + 1);
            // Chunk extensions are ignored: "1a;x=y" becomes "1a", which is 26 bytes.
            if (const qsizetype extension = sizeText.indexOf(';'); extension >= 0)
                sizeText = sizeText.left(extension).trimmed();
            bool ok = false;
            _remaining = sizeText.toLongLong(&ok, 16);
            // toLongLong() accepts a sign, so "+5" and "-0" have to be refused by hand.
            if (!ok || _remaining < 0 || sizeText.isEmpty() || sizeText.startsWith('-') || sizeText.startsWith('+'))
                return _fail(QStringLiteral("malformed chunk size"));
            // A chunk of size zero ends the body; trailer lines up to a blank one follow.
            _state = _remaining == 0 ? State::Trailers : State::ChunkData;
            break;
        }
        case State::ChunkData: {
            if (data.isEmpty())
                return Step::NeedMore;
            // A chunk may span several calls: of 26 bytes with 10 at hand, 10 are delivered now
            // and `_remaining` keeps 16.
            const qint64 count = std::min<qint64>(_remaining, data.size());
            _remaining -= count;
            if (_remaining == 0)
                _state = State::ChunkEnd;
            if (_deliver(data, count, sink) == Step::Stopped)
                return Step::Stopped;
            break;
        }
        case State::ChunkEnd: {
            // The line break after a chunk's data.
            const qsizetype end = data.indexOf('\n');
            // A lone CR may still be waiting for its LF; more than two bytes without a line break
            // cannot be a chunk's end.
            if (end < 0)
                return data.size() > 2 ? _fail(QStringLiteral("malformed chunk end")) : Step::NeedMore;
            if (!data.left(end).trimmed().isEmpty())
                return _fail(QStringLiteral("malformed chunk end"));
            data.remove(0, end + 1);
            _state = State::ChunkSize;
            break;
        }
        case State::Done:
            return Step::Done;
        case State::Failed:
            return Step::Malformed;
        }
    }
}

HttpResponseParser::Step HttpResponseParser::finishAtClose()
{
    if (_state == State::Done)
        return Step::Done;
    // Only this framing takes the close as its end. With a length or chunks, a close before the
    // Done state means that bytes are missing.
    if (_state == State::Body && _framing == Framing::UntilClose) {
        _state = State::Done;
        return Step::Done;
    }
    if (_state == State::Failed)
        return Step::Malformed;
    // headersDone() compares the order of the State values, so a new state must be placed on the
    // right side of Headers.
    return _fail(headersDone() ? QStringLiteral("connection closed before the end of the body")
                               : QStringLiteral("connection closed before the response"));
}
