#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

// Reads one HTTP/1.x response to a GET as it arrives: the status line, the headers,
// then the body framed by Content-Length, by chunked transfer coding, or by the end
// of the connection. Interim 1xx answers are skipped.
class HttpResponseParser
{
public:
    // Receives the body's payload in pieces; returns false to stop reading.
    using BodySink = std::function<bool(QByteArrayView piece)>;

    enum class Step {
        NeedMore,    // everything given was consumed; more bytes are needed
        HeadersDone, // the final response's headers are complete; body not read yet
        Done,        // the whole response has been read
        Stopped,     // the sink asked to stop
        Malformed,   // not a valid response (see error())
    };

    // Consumes bytes from the front of `data` and returns what was reached. Stops right
    // after the headers (HeadersDone), so the caller can look at the status before
    // any body byte reaches the sink; call again to read the body.
    Step feed(QByteArray &data, const BodySink &sink);
    // The connection has ended: Done when the body runs until the end of the
    // connection, else Malformed (the response was cut).
    Step finishAtClose();

    bool headersDone() const { return _state > State::Headers; }
    bool isDone() const { return _state == State::Done; }
    int status() const { return _status; }
    QByteArray header(QByteArrayView name) const; // the first value, "" when absent
    qint64 contentLength() const { return _contentLength; } // -1 when the server sent none
    qint64 bodyReceived() const { return _bodyReceived; }
    // The connection may carry the next request once this response is done.
    bool keepAlive() const { return _keepAlive && _framing != Framing::UntilClose; }
    QString error() const { return _error; }

private:
    enum class State { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done, Failed };
    enum class Framing { None, Length, Chunked, UntilClose };

    bool _takeLine(QByteArray &data, QByteArray &line);
    bool _parseStatusLine(const QByteArray &line);
    bool _parseHeader(const QByteArray &line);
    bool _startBody();
    Step _fail(const QString &error);
    Step _deliver(QByteArray &data, qint64 count, const BodySink &sink);

    State _state = State::StatusLine;
    Framing _framing = Framing::None;
    int _status = 0;
    bool _http11 = true;
    bool _keepAlive = true;
    QList<std::pair<QByteArray, QByteArray>> _headers;
    qint64 _headerBytes = 0;
    qint64 _contentLength = -1;
    qint64 _remaining = 0; // of the body or of the current chunk
    qint64 _bodyReceived = 0;
    QString _error;
};
