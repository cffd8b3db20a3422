/*
 * Drives DownloadHttpClient over real local sockets and checks bodies, error kinds, leftover files
 * and the number of connections used. Ordinary transfers and injected faults go to one sample
 * server shared by the tests, while raw wire forms come from a ScriptedServer that a test builds
 * for itself. Requests are coroutine tasks: await runs one to its result, and errorOf turns a
 * thrown DownloadHttpError into a value to compare. Before each test the shared server's faults
 * and request log and the download folder are cleared, so the exact counts and file lists below
 * hold. A test creates its own client, so connection counts start at zero.
 */
#include "data/api/task_wait.h"
#include "download_fixture.h"
#include "sample_server.h"
#include "services/hls/download_error.h"
#include "services/hls/download_http_client.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <optional>

namespace {

using Kind = DownloadHttpError::Kind;

// Answers by script, for wire forms and connection behaviour that the sample
// catalogue does not produce: chunked bodies, redirects, closing a kept-alive
// connection at a chosen request. Counts the connections it accepted.
class ScriptedServer
{
public:
    // A default Answer writes nothing and leaves the connection open, which makes a server that
    // stays silent.
    struct Answer
    {
        QByteArray bytes; // written as they stand
        bool close = false; // then the connection is closed (with no bytes: without an answer)
    };
    // The connection's number (from 0), the request's number on it, the request's path.
    using Script = std::function<Answer(int connection, int request, const QByteArray &path)>;

    // The server lives on the test's thread, so it accepts and answers only while an event loop
    // runs there, as during an await.
    explicit ScriptedServer(Script script) : _script(std::move(script))
    {
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied until
            // it gives null. The post-increment numbers the first connection 0 and leaves the
            // total in connections.
            while (QTcpSocket *socket = _server.nextPendingConnection())
                _serve(socket, connections++);
        });
        // No port is given, so the system picks a free one, which origin() reads back.
        _server.listen(QHostAddress::LocalHost);
    }

    QString origin(const QString &scheme = "http") const
    {
        // The scheme changes just the address: with "https" the server still speaks plain TCP and
        // never takes part in a TLS handshake.
        return scheme + "://127.0.0.1:" + QString::number(_server.serverPort());
    }

    int connections = 0;
    QList<QByteArray> paths; // of every request, in order

private:
    void _serve(QTcpSocket *socket, int connection)
    {
        // Shared pointers, because the lambda below captures by value and runs once per readyRead:
        // the unfinished head and the request count must outlast one call. They are freed with the
        // connection to the socket's signal.
        auto buffer = std::make_shared<QByteArray>();
        auto requests = std::make_shared<int>(0);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [=, this] {
            *buffer += socket->readAll();
            // TCP may deliver half a head or several at once, so each complete head is taken out
            // and the remainder waits for more bytes. Bodies are not parsed: a request with one
            // would have it read as the start of the next head.
            for (qsizetype end; (end = buffer->indexOf("\r\n\r\n")) >= 0;) {
                const QByteArray head = buffer->left(end);
                buffer->remove(0, end + 4);
                // The second word of the request line: "GET /a HTTP/1.1" gives "/a". value() gives
                // an empty path where there is no second word.
                const QByteArray path = head.split(' ').value(1);
                // Recorded before the script decides, so a request that is closed without an
                // answer is counted too.
                paths.append(path);
                const Answer answer = _script(connection, (*requests)++, path);
                socket->write(answer.bytes);
                if (answer.close) {
                    // Bytes still waiting are written before the socket closes, so an answer with
                    // close set arrives whole. Returning leaves any further buffered requests
                    // unanswered.
                    socket->disconnectFromHost();
                    return;
                }
            }
        });
    }

    QTcpServer _server;
    Script _script;
};

QByteArray ok(const QByteArray &body)
{
    // The exact length lets the client find the end of the body without a close, so the connection
    // can be used again. ok("ok") declares 2 bytes.
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QStringList leftFiles(const QString &folder)
{
    // Names without the folder, sorted by name, which is QDir's default; comparisons with several
    // files rely on that order. Hidden files are not listed.
    return QDir(folder).entryList(QDir::Files);
}

// The error a task ended with, or none when it succeeded.
template <class T>
std::optional<DownloadHttpError> errorOf(QCoro::Task<T> task)
{
    // The task's result is dropped. Another type of exception is not caught here and reaches the
    // test, so a wrong error type cannot pass for an expected failure.
    try {
        await(std::move(task));
    } catch (const DownloadHttpError &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

class TestDownloadHttpClient : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    QTemporaryDir folder{testTemplate("http-client")};

    QString url(const QString &path) const { return QString::fromStdString(server.origin()) + path; }
    QByteArray mediaFile(const QString &path) const
    {
        // Read straight from the folder the server serves, as the reference for downloaded bytes.
        // A file that cannot be opened gives an empty array.
        return DownloadFixture::read(QString::fromStdString(server.mediaDir()) + "/" + path);
    }
    int requestsTo(const std::string &path) const
    {
        int count = 0;
        // Counts exact matches of the path, adding 1 for each true comparison.
        for (const auto &record : server.requests())
            count += record.path == path;
        return count;
    }

private slots:
    void initTestCase() { QVERIFY(server.start()); }

    // Qt Test calls this before each test function and before each data row, so rows do not see
    // one another's faults, requests or files.
    void init()
    {
        server.clearFaults();
        server.clearRequests();
        for (const QString &name : leftFiles(folder.path()))
            QFile::remove(folder.filePath(name));
    }

    // The program starts without libcurl and its libraries: a client loads it
    // with its first request (this case runs first, before any other request).
    void libcurlLoadedByTheFirstRequest()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads the process's mappings from /proc");
#endif
        // Reads the mappings anew at each call. The leading slash ties the match to a file name
        // that starts with libcurl.
        auto libcurlMapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libcurl");
        };
        QVERIFY(!libcurlMapped());
        // Creating a client must neither open a connection nor load the library; the getText()
        // below does both.
        DownloadHttpClient client;
        QCOMPARE(client.connectionsOpened(), 0);
        QVERIFY(!libcurlMapped());
        const QString playlist = await(client.getText(url("/media/hls/ts/index.m3u8"), {}));
        QCOMPARE(playlist.toUtf8(), mediaFile("hls/ts/index.m3u8"));
        QVERIFY(libcurlMapped());
    }

    void filesAndTextOverOneKeptAliveConnection()
    {
        DownloadHttpClient client;
        const QString playlist = await(client.getText(url("/media/hls/ts/index.m3u8"), {}));
        QCOMPARE(playlist.toUtf8(), mediaFile("hls/ts/index.m3u8"));

        // Starts at -1, a value no finished transfer has, so the checks below fail if the progress
        // callback is never called.
        qint64 lastReceived = -1, lastTotal = -1;
        for (int i = 0; i < 5; ++i) {
            // Pads the number to three digits: 3 gives "seg_003.ts".
            const QString name = QString("seg_%1.ts").arg(i, 3, 10, QChar('0'));
            const QString path = folder.filePath(name);
            const qint64 size = await(client.downloadToFile(url("/media/hls/ts/" + name), path, {},
                                                            [&](qint64 received, qint64 total) {
                                                                lastReceived = received;
                                                                lastTotal = total;
                                                            }));
            QCOMPARE(DownloadFixture::read(path), mediaFile("hls/ts/" + name));
            QCOMPARE(size, QFileInfo(path).size());
            // The last progress call must report the whole file, both as received and as total.
            QCOMPARE(lastReceived, size);
            QCOMPARE(lastTotal, size);
        }
        QCOMPARE(client.connectionsOpened(), 1);
        // One playlist and five segments.
        QCOMPARE(int(server.requests().size()), 6);
        for (const auto &record : server.requests())
            QCOMPARE(record.header("User-Agent"), std::string("Mozilla/5.0"));
        QCOMPARE(leftFiles(folder.path()).filter(".part"), QStringList());
    }

    // Each failure comes on a connection already used once, and is not taken for a
    // stale connection: one request, one error, no file, and the client goes on.
    void failuresLeaveNoFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("closeAfterBytes");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("kind");

        // 0, -1 and 0 mean no forced status, no early close and no delay. This row leaves the
        // three of them off, so no fault is added and the missing file itself gives the error.
        QTest::newRow("404") << "/media/hls/ts/missing.ts" << 0 << -1 << 0 << int(Kind::Status);
        QTest::newRow("500") << "/media/hls/ts/seg_001.ts" << 500 << -1 << 0 << int(Kind::Status);
        QTest::newRow("dropped mid-body") << "/media/hls/ts/seg_001.ts" << 0 << 1000 << 0 << int(Kind::Network);
        // The 1500 ms delay is well past the 300 ms receive limit set in the test, and the connect
        // limit of 2000 ms is not the one that ends it.
        QTest::newRow("silent past the receive limit") << "/media/hls/ts/seg_001.ts" << 0 << -1 << 1500
                                                       << int(Kind::ReceiveTimeout);
    }

    void failuresLeaveNoFile()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(int, closeAfterBytes);
        QFETCH(int, delayMs);
        QFETCH(int, kind);

        DownloadHttpClient client(DownloadTimeouts{std::chrono::milliseconds(2000), std::chrono::milliseconds(300)});
        // Opens the connection that the failing request then reuses. Without it, a client that
        // wrongly retries failures on reused connections would go unnoticed.
        await(client.getText(url("/media/hls/ts/index.m3u8"), {}));
        sample::FaultRule rule;
        rule.pathPattern = path.toStdString();
        rule.status = status;
        rule.closeAfterBytes = closeAfterBytes;
        rule.delayMs = delayMs;
        rule.failNext = 1;
        if (status || closeAfterBytes >= 0 || delayMs)
            server.addFault(rule);

        const auto error = errorOf(client.downloadToFile(url(path), folder.filePath("file.ts"), {}));
        QVERIFY(error);
        QCOMPARE(int(error->kind()), kind);
        // The 404 row forces no status, so its column holds 0 and the expected code is filled in
        // here.
        if (error->kind() == Kind::Status)
            QCOMPARE(error->statusCode(), status ? status : 404);
        // A hidden retry would show up as 2.
        QCOMPARE(requestsTo(path.toStdString()), 1);
        QCOMPARE(leftFiles(folder.path()), QStringList());

        // The same client must still work, whether or not its connection survived the failure.
        QVERIFY(await(client.getText(url("/media/hls/ts/index.m3u8"), {})).startsWith("#EXTM3U"));
    }

    // Body forms and connection reuse, each fetched twice.
    void wireForms_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("serverCloses");
        QTest::addColumn<QByteArray>("body");
        // Connections expected after two fetches: 1 when the first one is reused, 2 when it cannot
        // be.
        QTest::addColumn<int>("connections");

        // Chunks of 5 and 6 bytes make the 11 of "hello world". The extension after the semicolon
        // and the trailer after the zero chunk must not reach the body, and both must be consumed
        // for the connection to be reusable.
        QTest::newRow("chunked") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                               "5\r\nhello\r\n6;part=2\r\n world\r\n0\r\nX-Trailer: 1\r\n\r\n")
                                 << false << QByteArray("hello world") << 1;
        // The interim answer has no body and is not the final one; the client must read on to the
        // 200.
        QTest::newRow("interim 100 first") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n" + ok("ok")) << false
                                           << QByteArray("ok") << 1;
        // With neither a length nor chunks, closing the connection is what marks the end of the
        // body, so a second fetch needs a new one.
        QTest::newRow("HTTP/1.0 until the end") << QByteArray("HTTP/1.0 200 OK\r\n\r\nto the end") << true
                                                << QByteArray("to the end") << 2;
        QTest::newRow("Connection: close")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok") << true << QByteArray("ok")
            << 2;
        // The connection's next answer would start inside the stray bytes: not reused.
        QTest::newRow("bytes beyond Content-Length") << QByteArray(ok("ok") + "garbage") << false << QByteArray("ok") << 2;
    }

    void wireForms()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, serverCloses);
        QFETCH(QByteArray, body);
        QFETCH(int, connections);
        ScriptedServer scripted(
            [&](int, int, const QByteArray &) { return ScriptedServer::Answer{answer, serverCloses}; });
        DownloadHttpClient client;
        for (int i = 0; i < 2; ++i)
            QCOMPARE(await(client.getText(scripted.origin() + "/a", {})).toUtf8(), body);
        // Counted on both sides: what the server accepted must agree with what the client says it
        // opened.
        QCOMPARE(scripted.connections, connections);
        QCOMPARE(client.connectionsOpened(), connections);
    }

    void malformedAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n");
        // Chunk sizes are hexadecimal, and "zz" is not.
        QTest::newRow("bad chunk size") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n");
        // The lengths 2 and 5 disagree, so taking either would be a guess about where the body
        // ends.
        QTest::newRow("conflicting lengths")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\nhello");
        // The chunk promises 5 bytes, but 3 arrive before the close.
        QTest::newRow("cut chunked body") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel");
    }

    // Each is an error (never a short "success"), and the client goes on afterwards.
    void malformedAnswers()
    {
        QFETCH(QByteArray, answer);
        ScriptedServer scripted([&](int, int, const QByteArray &path) {
            // The bad answer is followed by a close, so a truncated one ends at once and not at a
            // timeout. Other paths get a sound answer for the check at the end.
            return path == "/bad" ? ScriptedServer::Answer{answer, true} : ScriptedServer::Answer{ok("fine")};
        });
        DownloadHttpClient client;
        const auto error = errorOf(client.downloadToFile(scripted.origin() + "/bad", folder.filePath("bad.ts"), {}));
        QVERIFY(error);
        QCOMPARE(error->kind(), Kind::Network);
        QCOMPARE(leftFiles(folder.path()), QStringList());
        QCOMPARE(await(client.getText(scripted.origin() + "/good", {})), QString("fine"));
    }

    // A ranged file holds exactly its range, whether the server answers 206 or
    // ignores the header and sends everything; a wrong or short answer is an error.
    void byteRanges()
    {
        DownloadHttpClient client;
        const QByteArray source = mediaFile("hls/ts/seg_001.ts");
        // Offset and length, not first and last: the header ends at 1000 + 5000 - 1 = 5999.
        const ByteRange middle{1000, 5000};
        const QString path = folder.filePath("range.ts");
        QCOMPARE(await(client.downloadToFile(url("/media/hls/ts/seg_001.ts"), path, {}, {}, middle)), middle.length);
        QCOMPARE(DownloadFixture::read(path), source.mid(middle.offset, middle.length));
        QCOMPARE(server.requests().back().header("Range"), std::string("bytes=1000-5999"));

        const QByteArray whole(3000, 'x');
        QByteArray body = whole;
        // Bytes 100 to 149 become 'r' and the others stay 'x', so a slice that is off by even one
        // byte contains an 'x'.
        body.replace(100, 50, QByteArray(50, 'r'));
        ScriptedServer scripted([&](int, int, const QByteArray &path) {
            if (path == "/whole")
                return ScriptedServer::Answer{ok(body)};
            // The length of 50 is what was asked for; Content-Range alone shows that these are
            // bytes 0 to 49 and not 100 to 149.
            if (path == "/wrong")
                return ScriptedServer::Answer{"HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-49/3000\r\n"
                                              "Content-Length: 50\r\n\r\n" + QByteArray(50, 'w')};
            // Five bytes with a 200: the body ends before the range begins at offset 100.
            return ScriptedServer::Answer{ok("short")};
        });
        QCOMPARE(await(client.downloadToFile(scripted.origin() + "/whole", path, {}, {}, ByteRange{100, 50})), 50);
        QCOMPARE(DownloadFixture::read(path), QByteArray(50, 'r'));
        for (const QString &bad : {QString("/wrong"), QString("/short")}) {
            const auto error = errorOf(client.downloadToFile(scripted.origin() + bad, folder.filePath("bad.ts"), {}, {},
                                                             ByteRange{100, 50}));
            QVERIFY2(error, qPrintable(bad));
            QCOMPARE(error->kind(), Kind::Network);
        }
        // range.ts is left from the successful downloads above; the failed ones must not leave
        // bad.ts.
        QCOMPARE(leftFiles(folder.path()), QStringList({"range.ts"}));
    }

    void redirects()
    {
        ScriptedServer scripted([](int, int, const QByteArray &path) {
            // The Location is relative and resolves against /old to /new?x=1.
            if (path == "/old")
                return ScriptedServer::Answer{"HTTP/1.1 302 Found\r\nLocation: new?x=1\r\nContent-Length: 0\r\n\r\n"};
            if (path == "/loop")
                return ScriptedServer::Answer{"HTTP/1.1 307 Temporary Redirect\r\nLocation: /loop\r\nContent-Length: 0\r\n\r\n"};
            // Sends the path back as the body, so the text received shows which address was
            // finally answered.
            return ScriptedServer::Answer{ok(path)};
        });
        DownloadHttpClient client;
        QCOMPARE(await(client.getText(scripted.origin() + "/old", {})), QString("/new?x=1"));
        QCOMPARE(scripted.paths, QList<QByteArray>({"/old", "/new?x=1"}));

        // Drops the two paths of the first case, so the count below covers the loop alone.
        scripted.paths.clear();
        const auto error = errorOf(client.getText(scripted.origin() + "/loop", {}));
        QVERIFY(error);
        QCOMPARE(error->kind(), Kind::Network);
        QVERIFY2(QString(error->what()).contains("too many redirects"), error->what());
        // The first request plus one for each redirect followed; the redirect after the last
        // permitted one is not requested.
        QCOMPARE(scripted.paths.size(), DownloadHttpClient::kMaxRedirects + 1);
    }

    // A kept-alive connection that the server closes as the next request arrives is
    // retried once on a new connection; a second close is an error, not a loop.
    void closedKeptAliveConnectionRetriedOnce()
    {
        bool newConnectionsAnswer = true;
        ScriptedServer scripted([&](int connection, int request, const QByteArray &path) {
            // Answers the first request of connection 0, and that of later connections while the
            // flag is set; the rest are closed without an answer. The flag is captured by
            // reference, so changing it below takes effect at once.
            if (request == 0 && (connection == 0 || newConnectionsAnswer))
                return ScriptedServer::Answer{ok(path)};
            return ScriptedServer::Answer{{}, true};
        });
        DownloadHttpClient client;
        QCOMPARE(await(client.getText(scripted.origin() + "/one", {})), QString("/one"));
        // /two goes out as the second request on connection 0, is closed, and is answered as the
        // first request on connection 1, which makes two connections.
        QCOMPARE(await(client.getText(scripted.origin() + "/two", {})), QString("/two"));
        QCOMPARE(scripted.connections, 2);

        newConnectionsAnswer = false;
        // /three is closed on the reused connection 1 and again on the new connection 2. That
        // gives three connections in total and two requests for /three; a third attempt would
        // raise both counts.
        const auto error = errorOf(client.getText(scripted.origin() + "/three", {}));
        QVERIFY(error);
        QCOMPARE(error->kind(), Kind::Network);
        QCOMPARE(scripted.connections, 3);
        QCOMPARE(scripted.paths.count("/three"), 2);
    }

    void idleConnectionClosedByTheServer()
    {
        DownloadHttpClient client;
        await(client.getText(url("/media/hls/ts/index.m3u8"), {}));
        QCOMPARE(client.idleConnections(), 1);
        // The sample server closes a connection idle for a second.
        QTRY_COMPARE_WITH_TIMEOUT(client.idleConnections(), 0, 5000);
        // With no idle connection left, this request opens the second one. connectionsOpened()
        // counts those opened so far, not those still open.
        QVERIFY(await(client.getText(url("/media/hls/ts/index.m3u8"), {})).startsWith("#EXTM3U"));
        QCOMPARE(client.connectionsOpened(), 2);
    }

    void cancellation()
    {
        DownloadHttpClient client;
        auto cancelled = std::make_shared<CancellationHandle>();
        // Cancelled before the request is made, so nothing may reach the server.
        cancelled->cancel("user_pause");
        auto error = errorOf(client.getText(url("/media/hls/ts/index.m3u8"), cancelled));
        QVERIFY(error && error->isCancellation());
        QCOMPARE(int(server.requests().size()), 0);

        // Cancelled while the body arrives slowly: the request stops at once.
        sample::FaultRule slow;
        slow.pathPattern = "seg_002";
        slow.throttleBytesPerSecond = 20'000;
        server.addFault(slow);
        // Cancelled from inside the progress callback, so the client has to cope with a cancel
        // that arrives while it is reporting received bytes.
        auto handle = std::make_shared<CancellationHandle>();
        QElapsedTimer timer;
        timer.start();
        error = errorOf(client.downloadToFile(url("/media/hls/ts/seg_002.ts"), folder.filePath("seg.ts"), handle,
                                              [&](qint64, qint64) { handle->cancel("user_cancel"); }));
        QVERIFY(error && error->isCancellation());
        // Shows that the cancel takes effect without waiting for the throttled body to finish.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(leftFiles(folder.path()), QStringList());
        QVERIFY(await(client.getText(url("/media/hls/ts/index.m3u8"), {})).startsWith("#EXTM3U"));
    }

    // Requests on one client run at once: three files arrive whole while a slow fourth
    // is still in flight, and cancelling that one leaves the others as they are.
    void severalTransfersAtOnce()
    {
        sample::FaultRule slow;
        slow.pathPattern = "seg_002";
        slow.throttleBytesPerSecond = 20'000;
        server.addFault(slow);
        DownloadHttpClient client;
        auto pause = std::make_shared<CancellationHandle>();
        auto file = [&](int i) { return QString("seg_%1.ts").arg(i, 3, 10, QChar('0')); };
        // A QCoro task starts running when it is created, so the slow transfer is under way before
        // the quick ones are and before anything is awaited.
        QCoro::Task<qint64> slowTask = client.downloadToFile(url("/media/hls/ts/" + file(2)), folder.filePath(file(2)), pause);
        std::vector<QCoro::Task<qint64>> quick;
        for (int i : {0, 1, 3})
            quick.push_back(client.downloadToFile(url("/media/hls/ts/" + file(i)), folder.filePath(file(i)), {}));
        for (QCoro::Task<qint64> &task : quick)
            await(std::move(task));
        // Still running after the other three have ended, so it neither held them up nor was
        // waited for.
        QVERIFY(!slowTask.isReady());
        for (int i : {0, 1, 3})
            QCOMPARE(DownloadFixture::read(folder.filePath(file(i))), mediaFile("hls/ts/" + file(i)));

        pause->cancel("user_pause");
        const auto error = errorOf(std::move(slowTask));
        QVERIFY(error && error->isCancellation());
        // Nothing remains of the cancelled file 2, and the finished files are untouched.
        QCOMPARE(leftFiles(folder.path()), QStringList({file(0), file(1), file(3)}));
        QCOMPARE(client.connectionsOpened(), 4); // HTTP/1.1: a connection for each request in flight
        QCOMPARE(client.idleConnections(), 3);  // the cancelled one is closed
    }

    void certificates()
    {
        sample::SampleServer tls(sample::SampleServer::Options{.tls = true});
        QVERIFY(tls.start());
        const QString origin = QString::fromStdString(tls.origin());
        DownloadHttpClient client;
        const auto error = errorOf(client.downloadToFile(origin + "/media/hls/ts/seg_000.ts", folder.filePath("seg.ts"), {}));
        QVERIFY(error);
        QCOMPARE(error->kind(), Kind::Network);
        QVERIFY2(QString(error->what()).contains("certificate", Qt::CaseInsensitive), error->what());
        // The refusal must come before any request is sent over the connection.
        QVERIFY(tls.requests().empty());
        QCOMPARE(leftFiles(folder.path()), QStringList());

        // Once the certificate is trusted, files arrive over one TLS connection.
        const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
        // The client already exists at this point, so the test also shows that it takes the
        // trusted certificates from the default configuration later than at its construction.
        QSslConfiguration trusting = original;
        trusting.addCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(tls.certificatePem())));
        QSslConfiguration::setDefaultConfiguration(trusting);
        // The default configuration is shared by the whole process. The guard puts it back even
        // when a failed QCOMPARE leaves the function early.
        const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(original); });
        for (int i = 0; i < 2; ++i) {
            await(client.downloadToFile(origin + "/media/hls/ts/seg_000.ts", folder.filePath("seg.ts"), {}));
            QCOMPARE(DownloadFixture::read(folder.filePath("seg.ts")), mediaFile("hls/ts/seg_000.ts"));
        }
        QCOMPARE(client.connectionsOpened(), 2); // the refused one and one for both files
    }

    // The connect limit covers the TLS handshake: a server that never answers it.
    void handshakeWithinTheConnectLimit()
    {
        // TCP connects, but the client's handshake gets no reply.
        ScriptedServer silent([](int, int, const QByteArray &) { return ScriptedServer::Answer{}; });
        // 300 ms to connect and 5000 ms to receive: the gap and the kind checked below show which
        // limit ended the request.
        DownloadHttpClient client(DownloadTimeouts{std::chrono::milliseconds(300), std::chrono::milliseconds(5000)});
        const auto error = errorOf(client.getText(silent.origin("https") + "/a", {}));
        QVERIFY(error);
        QCOMPARE(error->kind(), Kind::ConnectTimeout);
    }
};

// Provides main() with a QCoreApplication and no GUI; the sockets and tasks above depend on its
// event handling.
QTEST_GUILESS_MAIN(TestDownloadHttpClient)
#include "test_download_http_client.moc"
