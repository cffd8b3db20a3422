/*
 * Checks that a download takes the route the proxy variables name and that the bytes on disk match
 * the server's file either way. Each test sets the environment, builds a client, downloads one
 * segment and then compares the file, the server's request record and the request lines the proxy
 * kept. The proxy and its sockets live in the test's own thread, so they move only while the wait
 * for the download runs the event loop. The environment has to be set before the client is built
 * and stay set until the transfer ends.
 */
#include "data/api/task_wait.h"
#include "download_fixture.h"
#include "sample_server.h"
#include "services/hls/download_error.h"
#include "services/hls/download_http_client.h"

#include <QDir>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace {

// A forward proxy on loopback, one request per client connection: "CONNECT host:port"
// becomes a tunnel; a request in absolute form ("GET http://host:port/path") is sent
// on in origin form with "Connection: close". Keeps every request line it received.
class LoopbackProxy
{
public:
    // Listening without a port number lets the system choose a free one, so address() is
    // meaningful only after this constructor.
    LoopbackProxy()
    {
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *client = _server.nextPendingConnection())
                _serve(client);
        });
        _server.listen(QHostAddress::LocalHost);
    }

    // The scheme is http for https_proxy too: the talk with the proxy itself is plain, and TLS
    // runs inside the tunnel.
    QByteArray address() const { return "http://127.0.0.1:" + QByteArray::number(_server.serverPort()); }

    QList<QByteArray> requestLines;

private:
    // The handlers share one head buffer through the captured shared pointer. Its content also
    // tells the modes apart: it is emptied once a tunnel stands, but stays filled for a forwarded
    // plain request.
    void _serve(QTcpSocket *client)
    {
        auto head = std::make_shared<QByteArray>();
        // As a child of the client socket, upstream is deleted with it, so the client's
        // deleteLater cleans up both.
        auto *upstream = new QTcpSocket(client);
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        QObject::connect(upstream, &QTcpSocket::readyRead, client, [=] { client->write(upstream->readAll()); });
        QObject::connect(upstream, &QTcpSocket::disconnected, client, [=] { client->disconnectFromHost(); });
        QObject::connect(client, &QTcpSocket::readyRead, client, [=, this] {
            // Bytes are passed on unread only after the tunnel is up. For a plain request head is
            // never cleared, so this branch stays closed.
            if (upstream->state() == QAbstractSocket::ConnectedState && head->isEmpty()) {
                upstream->write(client->readAll()); // the tunnel
                return;
            }
            *head += client->readAll();
            const qsizetype end = head->indexOf("\r\n\r\n");
            // A head may arrive in pieces, so nothing happens before the blank line. The state
            // check keeps later bytes from starting a second connection.
            if (end < 0 || upstream->state() != QAbstractSocket::UnconnectedState)
                return;
            QList<QByteArray> lines = head->left(end).split('\n');
            const QByteArray rest = head->mid(end + 4);
            const QByteArray requestLine = lines.takeFirst().trimmed();
            requestLines.append(requestLine);
            const QList<QByteArray> words = requestLine.split(' ');
            if (words.value(0) == "CONNECT") {
                const QList<QByteArray> target = words.value(1).split(':');
                // The 200 goes out only once the target has accepted, and clearing head switches
                // the next readyRead to tunnel mode.
                QObject::connect(upstream, &QTcpSocket::connected, client, [=] {
                    client->write("HTTP/1.1 200 Connection established\r\n\r\n");
                    upstream->write(rest);
                    head->clear();
                });
                upstream->connectToHost(QString::fromLatin1(target.value(0)), quint16(target.value(1).toUInt()));
                return;
            }
            const QUrl url(QString::fromLatin1(words.value(1)));
            QByteArray request = words.value(0) + ' ' + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + ' '
                                 + words.value(2) + "\r\n";
            // The client's own connection headers are dropped for the "close" added below. The
            // server then hangs up after its answer, which in turn closes the client side.
            for (const QByteArray &line : lines) {
                const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
                if (name != "connection" && name != "proxy-connection")
                    request += line.trimmed() + "\r\n";
            }
            request += "Connection: close\r\n\r\n" + rest;
            QObject::connect(upstream, &QTcpSocket::connected, client, [=] { upstream->write(request); });
            upstream->connectToHost(url.host(), quint16(url.port(80)));
        });
    }

    // Declared after requestLines and so destroyed before it: the client sockets are children of
    // this server, and their handlers append to that list.
    QTcpServer _server;
};

// Sets environment variables for one scope; those named and not given are unset.
class ScopedEnvironment
{
public:
    explicit ScopedEnvironment(const QList<std::pair<const char *, QByteArray>> &values)
    {
        for (const char *name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
            qunsetenv(name);
        for (const auto &[name, value] : values) {
            qputenv(name, value);
            _set.append(name);
        }
    }
    ~ScopedEnvironment()
    {
        for (const char *name : _set)
            qunsetenv(name);
    }

private:
    // Only the pointers are kept, so the names must outlive the scope, as string literals do.
    QList<const char *> _set;
};

} // namespace

class TestDownloadProxy : public QObject
{
    Q_OBJECT

    sample::SampleServer plain;
    sample::SampleServer tls{sample::SampleServer::Options{.tls = true}};
    QTemporaryDir folder{testTemplate("proxy")};

private slots:
    void initTestCase()
    {
        QVERIFY(plain.start());
        QVERIFY(tls.start());
    }

    // Runs before each data row too, so a seg.ts left by one row cannot satisfy the next, and the
    // empty-folder check starts from an empty folder.
    void init()
    {
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
    }

    // The environment's proxy settings decide the way; the file is the server's either way.
    void environmentProxies_data()
    {
        QTest::addColumn<bool>("https");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("noProxy");
        QTest::addColumn<QString>("expectedRequestLine"); // "" when the proxy must see nothing; %1: the file's origin

        QTest::newRow("http through http_proxy") << false << "http_proxy" << "" << "GET %1/media/hls/ts/seg_001.ts HTTP/1.1";
        QTest::newRow("https tunnelled through https_proxy") << true << "https_proxy" << ""
                                                               << "CONNECT %1 HTTP/1.1";
        QTest::newRow("no_proxy names the host") << false << "http_proxy" << "localhost,127.0.0.1" << "";
        QTest::newRow("https_proxy is not for http") << false << "https_proxy" << "" << "";
    }

    void environmentProxies()
    {
        QFETCH(bool, https);
        QFETCH(QString, variable);
        QFETCH(QString, noProxy);
        QFETCH(QString, expectedRequestLine);

        sample::SampleServer &server = https ? tls : plain;
        server.clearRequests();
        const QString origin = QString::fromStdString(server.origin());
        const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
        // The default TLS configuration is process-wide. The guard puts it back even when a failed
        // comparison returns early.
        const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(original); });
        if (https) {
            QSslConfiguration trusting = original;
            trusting.addCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(tls.certificatePem())));
            QSslConfiguration::setDefaultConfiguration(trusting);
        }

        LoopbackProxy proxy;
        QList<std::pair<const char *, QByteArray>> environment{
            {variable == "http_proxy" ? "http_proxy" : "https_proxy", proxy.address()}};
        if (!noProxy.isEmpty())
            environment.append({"no_proxy", noProxy.toLatin1()});
        ScopedEnvironment scoped(environment);

        DownloadHttpClient client;
        const QString path = folder.filePath("seg.ts");
        await(client.downloadToFile(origin + "/media/hls/ts/seg_001.ts", path, {}));
        QCOMPARE(DownloadFixture::read(path),
                 DownloadFixture::read(QString::fromStdString(server.mediaDir()) + "/hls/ts/seg_001.ts"));
        // Exactly one request reaches the server, so a direct attempt beside the proxied one would
        // show.
        QCOMPARE(int(server.requests().size()), 1);
        QCOMPARE(server.requests().front().header("User-Agent"), std::string("Mozilla/5.0"));

        // CONNECT names host and port only, while a plain proxied request carries the whole
        // origin, hence the two fillings of %1.
        const QString authority = QUrl(origin).authority();
        const QList<QByteArray> expected =
            expectedRequestLine.isEmpty()
                ? QList<QByteArray>()
                : QList<QByteArray>{expectedRequestLine.arg(https ? authority : origin).toLatin1()};
        QCOMPARE(proxy.requestLines, expected);
    }

    // A proxy that cannot be reached is a network error, and no file is left.
    void unreachableProxy()
    {
        // The probe takes a free port and gives it up at the end of the block, leaving a number
        // where nothing listens.
        quint16 closedPort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            closedPort = probe.serverPort();
        }
        ScopedEnvironment scoped({{"http_proxy", "http://127.0.0.1:" + QByteArray::number(closedPort)}});
        plain.clearRequests();
        DownloadHttpClient client;
        try {
            await(client.downloadToFile(QString::fromStdString(plain.origin()) + "/media/hls/ts/seg_001.ts",
                                        folder.filePath("seg.ts"), {}));
            QFAIL("the download went past a proxy that is down");
        } catch (const DownloadHttpError &error) {
            QCOMPARE(error.kind(), DownloadHttpError::Kind::Network);
        }
        // The client must not fall back to a direct connection when the proxy is down.
        QVERIFY(plain.requests().empty());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDownloadProxy)
#include "test_download_proxy.moc"
