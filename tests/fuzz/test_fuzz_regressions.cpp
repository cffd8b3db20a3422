// Every seed of fuzz/corpus/<name> and every reproducer kept in
// fuzz/regressions/<name> goes through the same target as in the fuzzer: a
// crash, a sanitizer report, a broken promise of the reader or an exception it
// does not promise fails the row named after the file.

#include "fuzz_targets.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <exception>

class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void everyTargetHasSeeds()
    {
        for (const fuzz::NamedTarget &target : fuzz::targets()) {
            const QDir corpus(QStringLiteral(TAVELO_FUZZ_SOURCE_DIR "/corpus/") + QLatin1String(target.name));
            QVERIFY2(!corpus.entryList(QDir::Files).isEmpty(), target.name);
        }
    }

    void replay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        for (const fuzz::NamedTarget &target : fuzz::targets()) {
            for (const char *folder : {"corpus", "regressions"}) {
                const QDir dir(QStringLiteral(TAVELO_FUZZ_SOURCE_DIR "/%1/%2").arg(QLatin1String(folder), QLatin1String(target.name)));
                for (const QString &file : dir.entryList(QDir::Files, QDir::Name))
                    QTest::addRow("%s/%s/%s", folder, target.name, qPrintable(file))
                        << QString::fromLatin1(target.name) << dir.filePath(file);
            }
        }
    }

    void replay()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFile input(file);
        QVERIFY2(input.open(QIODevice::ReadOnly), qPrintable(file));
        const QByteArray bytes = input.readAll();
        const fuzz::NamedTarget *target = fuzz::find(qPrintable(name));
        QVERIFY(target);
        try {
            target->run(bytes);
        } catch (const std::exception &error) {
            QFAIL(qPrintable(QStringLiteral("%1: unexpected exception: %2").arg(file, QString::fromUtf8(error.what()))));
        } catch (...) {
            QFAIL(qPrintable(file + QStringLiteral(": unexpected exception")));
        }
    }
};

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "test_fuzz_regressions.moc"
