// The allocator's start-up setting, seen in the process's own memory map: a
// large block comes from the heap (so that a freed one is reused instead of
// being unmapped and faulted in afresh), and the heap's next stretch is
// advised for huge pages.
#include "malloc_tuning.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

namespace {

struct Mapping
{
    quintptr start = 0;
    quintptr end = 0;
    QByteArray name;
    QByteArray flags; // VmFlags, e.g. "rd wr mr mw me ac sd hg"
};

QList<Mapping> mappings()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    QList<Mapping> list;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.startsWith("VmFlags:") && !list.isEmpty()) {
            list.last().flags = line.mid(8).trimmed();
            continue;
        }
        // "start-end perms offset device inode [name]"
        const QList<QByteArray> fields = line.simplified().split(' ');
        const QList<QByteArray> range = fields.value(0).split('-');
        bool startOk = false;
        bool endOk = false;
        Mapping mapping;
        mapping.start = range.value(0).toULongLong(&startOk, 16);
        mapping.end = range.value(1).toULongLong(&endOk, 16);
        if (range.size() != 2 || !startOk || !endOk || fields.size() < 5)
            continue;
        mapping.name = fields.size() > 5 ? fields.at(5) : QByteArray();
        list.append(mapping);
    }
    return list;
}

std::optional<Mapping> mappingOf(const void *address)
{
    const auto at = reinterpret_cast<quintptr>(address);
    for (const Mapping &mapping : mappings()) {
        if (at >= mapping.start && at < mapping.end)
            return mapping;
    }
    return std::nullopt;
}

} // namespace

class TestMallocTuning : public QObject
{
    Q_OBJECT

private slots:
    void startupSetting()
    {
#if !defined(__GLIBC__)
        QSKIP("the tuning is for glibc's allocator");
#else
        // A sanitizer's allocator takes the calls and ignores them.
        if (mallopt(M_ARENA_MAX, 1) != 1)
            QSKIP("the allocator is not glibc's");
        tuneMallocForStartup();

        const bool hugePages = QFileInfo::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        if (hugePages) {
            bool advised = false;
            for (const Mapping &mapping : mappings()) {
                if (mapping.name == "[heap]" && mapping.flags.split(' ').contains("hg")
                    && mapping.end - mapping.start >= malloc_tuning::kStartupHugePageReserve - 2 * malloc_tuning::kHugePage)
                    advised = true;
            }
            QVERIFY2(advised, "no stretch of the heap is advised for huge pages");
        }

        const std::size_t large = 4 * 1024 * 1024;
        void *during = std::malloc(large);
        QVERIFY(during);
        const auto duringMapping = mappingOf(during);
        QVERIFY(duringMapping);
        QCOMPARE(duringMapping->name, QByteArray("[heap]"));
        std::free(during);
        tuneMallocForLongRun();
#endif
    }
};

QTEST_GUILESS_MAIN(TestMallocTuning)
#include "test_malloc_tuning.moc"
