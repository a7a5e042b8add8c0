// The document database against plain SQLite on the same machine, in the
// same run, with the same durability (WAL, synchronous NORMAL, one commit per
// write): writing, reading by id and an equality query over 100,000 small
// documents of one collection. Each figure is reported as the database's
// rate divided by plain SQLite's. Beside them: reading one document of many
// fields, whose time must grow in step with the count of fields.

#include "docdb/database.h"
#include "docdb/value_codec.h"

#include "sqlite/sqlite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using veyl::VeylMap;
using veyl::docdb::Database;

constexpr int kDocuments = 100000;
constexpr int kGroups = 100; // the query finds kDocuments / kGroups documents

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString idOf(int i)
{
    return QStringLiteral("d%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString groupOf(int i)
{
    return QStringLiteral("g%1").arg(i % kGroups);
}

VeylMap documentOf(int i)
{
    return VeylMap{{"name", QStringLiteral("Name %1").arg(i)}, {"gruppe", groupOf(i)}, {"nummer", i}, {"aktiv", i % 2 == 0}};
}

// What a plain SQLite program reads back for one row.
struct PlainRow {
    QString id;
    QString name;
    QString group;
    qint64 number = 0;
    bool active = false;
};

// ------------------------------------------------------------ document database

std::unique_ptr<Database> freshDatabase(const QString& name)
{
    const QString path = workDir().filePath(name);
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    auto db = Database::open(path);
    // The equality query's field index exists before the writes, as plain
    // SQLite's index does: a first query builds it.
    db->set("bench/start", VeylMap{{"gruppe", "g0"}});
    veyl::docdb::Query query;
    query.collectionPath = "bench";
    query.filters = {veyl::docdb::Filter{"gruppe", veyl::docdb::FilterOp::Equal, "g0"}};
    db->query(query);
    db->remove("bench/start");
    return db;
}

Database& filledDatabase()
{
    static std::unique_ptr<Database> db = [] {
        auto d = freshDatabase(QStringLiteral("filled.db"));
        d->runTransaction([](veyl::docdb::Transaction& tx) {
            for (int i = 0; i < kDocuments; ++i)
                tx.set(QStringLiteral("bench/") + idOf(i), documentOf(i));
        });
        // Reopened, as an installation finds its data at start.
        d.reset();
        return Database::open(workDir().filePath(QStringLiteral("filled.db")));
    }();
    return *db;
}

void docdbWrite(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = freshDatabase(QStringLiteral("write.db"));
        state.ResumeTiming();
        for (int i = 0; i < kDocuments; ++i)
            db->set(QStringLiteral("bench/") + idOf(i), documentOf(i));
    }
    state.SetItemsProcessed(state.iterations() * kDocuments);
}

void docdbRead(benchmark::State& state)
{
    Database& db = filledDatabase();
    qint64 sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kDocuments; ++i)
            sum += db.get(QStringLiteral("bench/") + idOf(i)).data.value(u"nummer").toInt();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kDocuments);
}

void docdbQuery(benchmark::State& state)
{
    Database& db = filledDatabase();
    qint64 found = 0;
    int round = 0;
    for (auto _ : state) {
        veyl::docdb::Query query;
        query.collectionPath = "bench";
        query.filters = {veyl::docdb::Filter{"gruppe", veyl::docdb::FilterOp::Equal, groupOf(round++)}};
        found += db.query(query).size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(found);
}

// A document of `fields` fields, more than a write may store, as a file of
// an older version may hold it: its bytes go into the file directly.
Database& wideDatabase(int fields)
{
    static std::map<int, std::unique_ptr<Database>> made;
    std::unique_ptr<Database>& db = made[fields];
    if (!db) {
        const QString name = QStringLiteral("wide-%1.db").arg(fields);
        freshDatabase(name)->set("wide/doc", VeylMap{{"x", 1}});
        VeylMap document;
        for (int i = 0; i < fields; ++i)
            document.insert(QStringLiteral("feld%1").arg(i), i);
        {
            auto raw = veyl::sql::Connection::open(workDir().filePath(name), false);
            veyl::sql::Statement update(*raw, "UPDATE docdb_documents SET data = ?1 WHERE key LIKE '%/doc'");
            update.bind(1, veyl::docdb::value_codec::encode(document));
            update.run();
        }
        db = Database::open(workDir().filePath(name));
    }
    return *db;
}

void docdbReadWide(benchmark::State& state)
{
    Database& db = wideDatabase(int(state.range(0)));
    qint64 sum = 0;
    for (auto _ : state)
        sum += db.get(QStringLiteral("wide/doc")).data.size();
    benchmark::DoNotOptimize(sum);
    state.SetComplexityN(state.range(0));
}

// ------------------------------------------------------------ plain SQLite

std::unique_ptr<veyl::sql::Connection> openPlain(const QString& name)
{
    auto db = veyl::sql::Connection::open(workDir().filePath(name), true);
    // The document database's own settings: durability and page cache.
    db->exec("PRAGMA synchronous = NORMAL");
    db->exec("PRAGMA cache_size = -16384");
    return db;
}

std::unique_ptr<veyl::sql::Connection> freshPlain(const QString& name)
{
    const QString path = workDir().filePath(name);
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    auto db = openPlain(name);
    db->exec("CREATE TABLE bench(id TEXT PRIMARY KEY, name TEXT NOT NULL, gruppe TEXT NOT NULL, "
             "nummer INTEGER NOT NULL, aktiv INTEGER NOT NULL) WITHOUT ROWID");
    db->exec("CREATE INDEX bench_gruppe ON bench(gruppe)");
    return db;
}

void insertPlain(veyl::sql::Statement& insert, int i)
{
    insert.bind(1, idOf(i)).bind(2, QStringLiteral("Name %1").arg(i)).bind(3, groupOf(i)).bind(4, qint64(i)).bind(5, i % 2 == 0 ? 1 : 0);
    insert.run();
}

veyl::sql::Connection& filledPlain()
{
    static std::unique_ptr<veyl::sql::Connection> db = [] {
        {
            auto d = freshPlain(QStringLiteral("plain-filled.db"));
            veyl::sql::Transaction tx(*d);
            veyl::sql::Statement insert(*d, "INSERT INTO bench VALUES (?1, ?2, ?3, ?4, ?5)");
            for (int i = 0; i < kDocuments; ++i)
                insertPlain(insert, i);
            tx.commit();
        }
        return openPlain(QStringLiteral("plain-filled.db"));
    }();
    return *db;
}

void sqliteWrite(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = freshPlain(QStringLiteral("plain-write.db"));
        veyl::sql::Statement insert(*db, "INSERT INTO bench VALUES (?1, ?2, ?3, ?4, ?5)");
        state.ResumeTiming();
        for (int i = 0; i < kDocuments; ++i) {
            // One commit per row, as the document database commits each write.
            veyl::sql::Transaction tx(*db);
            insertPlain(insert, i);
            tx.commit();
        }
    }
    state.SetItemsProcessed(state.iterations() * kDocuments);
}

PlainRow readRow(const veyl::sql::Statement& st)
{
    return PlainRow{st.text(0), st.text(1), st.text(2), st.int64(3), st.int64(4) != 0};
}

void sqliteRead(benchmark::State& state)
{
    veyl::sql::Connection& db = filledPlain();
    veyl::sql::Statement select(db, "SELECT id, name, gruppe, nummer, aktiv FROM bench WHERE id = ?1");
    qint64 sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kDocuments; ++i) {
            select.reset();
            select.bind(1, idOf(i));
            if (select.step())
                sum += readRow(select).number;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kDocuments);
}

void sqliteQuery(benchmark::State& state)
{
    veyl::sql::Connection& db = filledPlain();
    veyl::sql::Statement select(db, "SELECT id, name, gruppe, nummer, aktiv FROM bench WHERE gruppe = ?1 ORDER BY id");
    qint64 found = 0;
    int round = 0;
    for (auto _ : state) {
        select.reset();
        select.bind(1, groupOf(round++));
        QList<PlainRow> rows;
        while (select.step())
            rows.append(readRow(select));
        found += rows.size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(found);
}

// Collects the rates so the ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("items_per_second");
            if (run.aggregate_name == "median" && it != run.counters.end())
                rates[run.run_name.function_name] = it->second.value;
        }
    }
    std::map<std::string, double> rates;
};

} // namespace

// Each benchmark runs several times, the runs of all of them interleaved in
// random order; the ratios use the medians, so one disturbed run on a busy
// machine does not decide a figure.
BENCHMARK(docdbWrite)->Name("write/docdb")->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sqliteWrite)->Name("write/sqlite")->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(docdbRead)->Name("read/docdb")->Iterations(1)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(sqliteRead)->Name("read/sqlite")->Iterations(1)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(docdbQuery)->Name("query/docdb")->Iterations(50)->Repetitions(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(sqliteQuery)->Name("query/sqlite")->Iterations(50)->Repetitions(15)->Unit(benchmark::kMicrosecond);
// Linear: 50,000 fields take about four times as long as 12,500.
BENCHMARK(docdbReadWide)
    ->Name("read-wide/docdb")
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nDocument database rate as a share of plain SQLite's (targets: write 50 %%, read and query 70 %%):\n");
    for (const char* name : {"write", "read", "query"}) {
        const auto docdb = reporter.rates.find(std::string(name) + "/docdb");
        const auto plain = reporter.rates.find(std::string(name) + "/sqlite");
        if (docdb != reporter.rates.end() && plain != reporter.rates.end() && plain->second > 0)
            std::printf("  %-6s %5.0f %%\n", name, 100.0 * docdb->second / plain->second);
    }
    for (const char* name : {"filled.db", "plain-filled.db"}) {
        const QFileInfo info(workDir().filePath(QString::fromLatin1(name)));
        if (info.exists())
            std::printf("  %-16s %6.1f MB\n", name, info.size() / 1e6);
    }
    benchmark::Shutdown();
    return 0;
}
