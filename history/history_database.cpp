/*
 * Keeps play rows in one SQLite table, indexed on the start second, and reads them back as single
 * rows, as pages that follow a key, or as sums per kind and name. Each start and end is stored as
 * UTC seconds plus the offset it had, so stamped() rebuilds the same wall-clock time. Every call
 * works on the one connection that open() sets up: the read-write path switches to a write-ahead
 * log and creates the schema, while the read-only path only probes the file. A failing call copies
 * SQLite's message into error_ through fail() and returns false; totals() reports failure only
 * through error().
 */
#include "history/history_database.h"

#include <QFileInfo>
#include <QUrl>


#include <sqlite3.h>

#include <algorithm>

namespace tov {
namespace {

// The nullable gain column comes last, so the eleven positional values of insert() fill it, and
// rows without a gain store NULL; files made before the column existed get it from
// addGainColumn().
const char* const kSchema = "CREATE TABLE IF NOT EXISTS plays ("
                            " start_utc INTEGER NOT NULL, start_offset INTEGER NOT NULL,"
                            " end_utc INTEGER NOT NULL, end_offset INTEGER NOT NULL,"
                            " seconds INTEGER NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL,"
                            " item TEXT NOT NULL, outcome TEXT NOT NULL, reason TEXT NOT NULL, gain REAL);"
                            "CREATE INDEX IF NOT EXISTS plays_by_start ON plays(start_utc);";

// Finalizes the statement however the caller leaves.
class Statement {
public:
    // On failure sqlite3_prepare_v2 leaves stmt_ null, which ok() then reports; the length -1
    // reads the SQL up to its terminator.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    // sqlite3_finalize accepts a null statement, so a failed prepare needs no special case here.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int at, qint64 value) { sqlite3_bind_int64(stmt_, at, value); }
    // An empty optional stores NULL, which only the gain column allows.
    void bind(int at, std::optional<double> value)
    {
        if (value)
            sqlite3_bind_double(stmt_, at, *value);
        else
            sqlite3_bind_null(stmt_, at);
    }
    void bind(int at, const QString& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes; this is needed because utf8 is destroyed
        // when bind returns.
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt_, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    qint64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    // None for a NULL, and for a column that a file of an older release lacks.
    std::optional<double> real(int column) const
    {
        // With rowid first, gain is column 11; on an old read-only file, SELECT rowid, * yields
        // only columns 0 to 10.
        if (column >= sqlite3_column_count(stmt_) || sqlite3_column_type(stmt_, column) == SQLITE_NULL)
            return std::nullopt;
        return sqlite3_column_double(stmt_, column);
    }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                 sqlite3_column_bytes(stmt_, column));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The kind and a part of the name, each only when given; bound as ?5 and ?6. instr() takes the
// name as it is, where LIKE would read its % and _ as wildcards.
#define PLAY_FILTER_SQL " AND (?5 = '' OR kind = ?5) AND (?6 = '' OR instr(name, ?6) > 0)"

// An empty kind or name turns its condition off through the "?5 = ''" and "?6 = ''" tests, so
// every query that uses PLAY_FILTER_SQL needs only this call for positions 5 and 6.
void bindFilter(Statement& statement, const PlayFilter& filter)
{
    statement.bind(5, filter.kind);
    statement.bind(6, filter.nameContains);
}

// Rebuilds the instant with the fixed offset it was stored with: utc 1700000000 and offset 28800
// gives that instant shown at UTC+8.
QDateTime stamped(qint64 utc, qint64 offset)
{
    return QDateTime::fromSecsSinceEpoch(utc, Qt::OffsetFromUTC, int(offset));
}

} // namespace

HistoryDatabase::~HistoryDatabase() { close(); }

// sqlite3_close does nothing for a null handle, so the destructor and open() may call this with
// nothing open.
void HistoryDatabase::close()
{
    sqlite3_close(db_);
    db_ = nullptr;
}

bool HistoryDatabase::fail()
{
    // A null db_ here means sqlite3_open_v2 could not even allocate a handle. fail() always
    // returns false, so "x || fail()" yields false after recording the message.
    error_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
    return false;
}

bool HistoryDatabase::run(const char* sql)
{
    // sqlite3_exec runs every statement in sql, which kSchema relies on to create its table and
    // its index in one call.
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK || fail();
}

HistoryDatabase::Opened HistoryDatabase::open(const QString& path, bool readOnly)
{
    // Any earlier connection is dropped first, so a model can reopen for each filter.
    close();
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    QByteArray name = path.toUtf8();
    // Without a write-ahead log beside it nobody writes the file: read it as it is, for a
    // read-only open would otherwise create the log and its index.
    if (readOnly && !QFileInfo::exists(path + QStringLiteral("-wal"))) {
        // immutable=1 tells SQLite that the file cannot change, so it takes no locks and creates
        // no -shm. toEncoded percent-encodes the non-ASCII file name.
        flags |= SQLITE_OPEN_URI;
        name = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
    }
    // A failed open can still leave a handle; fail() reads its message before close() frees it.
    if (sqlite3_open_v2(name.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        fail();
        close();
        return Opened::Failed;
    }
    // A lock held by another connection, for example the writer thread against a read-only model,
    // is waited on for up to 2000 ms before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // A file that is no database says so at its first read.
    const bool ready = readOnly ? run("SELECT count(*) FROM sqlite_master")
                                // A killed process loses nothing committed; only a power cut may lose the last commits.
                                : run("PRAGMA journal_mode=WAL") && run("PRAGMA synchronous=NORMAL") && run(kSchema)
                                      && addGainColumn();
    // The chained runs stop at the first failure, whose code is still current on the connection.
    if (ready)
        return Opened::Ok;
    // The code is read before close(), which discards the handle and the code with it.
    // NotADatabase lets HistoryWriter move the file aside and start a new one.
    const int code = sqlite3_errcode(db_);
    close();
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Opened::NotADatabase : Opened::Failed;
}

bool HistoryDatabase::addGainColumn()
{
    // A failed prepare is taken to mean that the column is missing; if the ALTER then fails as
    // well, open() fails.
    Statement gain(db_, "SELECT gain FROM plays LIMIT 0");
    // A file of an older release has no gain yet; its rows keep none.
    return gain.ok() || run("ALTER TABLE plays ADD COLUMN gain REAL");
}

bool HistoryDatabase::insert(const QList<PlayRecord>& rows)
{
    // BEGIN turns the inserts that follow into one transaction, so a failure part way leaves none
    // of the rows.
    if (!run("BEGIN"))
        return false;
    // One prepared statement serves every row; each row rebinds all eleven positions and then
    // resets the statement.
    Statement add(db_, "INSERT INTO plays VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    bool ok = add.ok();
    // The loop stops at the first step that does not finish, so later rows are never tried.
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        const PlayRecord& r = rows[i];
        // Only whole seconds are stored, so milliseconds are lost on the way back.
        add.bind(1, r.start.toSecsSinceEpoch());
        add.bind(2, r.start.offsetFromUtc());
        add.bind(3, r.end.toSecsSinceEpoch());
        add.bind(4, r.end.offsetFromUtc());
        add.bind(5, r.seconds);
        add.bind(6, r.kind);
        add.bind(7, r.name);
        add.bind(8, r.item);
        add.bind(9, r.outcome);
        add.bind(10, r.reason);
        add.bind(11, r.gain);
        ok = sqlite3_step(add.get()) == SQLITE_DONE;
        sqlite3_reset(add.get());
    }
    if (ok && run("COMMIT"))
        return true;
    // If add.ok() was false, this records the prepare's error; otherwise it records the failing
    // step's or COMMIT's error.
    fail();
    // ROLLBACK would replace SQLite's last message, so the real cause is kept and restored after
    // it.
    const QString cause = error_;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    error_ = cause;
    return false;
}

bool HistoryDatabase::removeStartedBefore(const QDateTime& limit)
{
    // The comparison uses start_utc so the index serves it; a row that starts exactly at limit
    // stays.
    Statement remove(db_, "DELETE FROM plays WHERE start_utc < ?");
    if (!remove.ok())
        return fail();
    remove.bind(1, limit.toSecsSinceEpoch());
    return sqlite3_step(remove.get()) == SQLITE_DONE || fail();
}

bool HistoryDatabase::forEachRow(const QDateTime& from, const QDateTime& until,
                                 const std::function<void(const PlayRecord&)>& take)
{
    // Passes an empty key and a limit of -1, which SQLite reads as no limit.
    return forEachRow({.from = from, .until = until}, {}, -1,
                      [&take](const PlayRecord& row, const PlayRowKey&) { take(row); });
}

bool HistoryDatabase::forEachRow(const PlayFilter& filter, const PlayRowKey& after, qint64 limit,
                                 const std::function<void(const PlayRecord&, const PlayRowKey&)>& take)
{
    // The index on the start finds the first row at once however far into the year it lies.
    Statement rows(db_, "SELECT rowid, * FROM plays WHERE start_utc >= ?1 AND start_utc < ?2"
                        " AND (start_utc > ?3 OR rowid > ?4)" PLAY_FILTER_SQL
                        " ORDER BY start_utc, rowid LIMIT ?7");
    if (!rows.ok())
        return fail();
    // ?1 takes the later of the filter's start and the key's second, so the index seek skips pages
    // already shown. ?3 and ?4 then drop rows of the key's own second that were already handed
    // over: with the key {100, rowid 7}, a row at 100 with rowid 8 passes, a row at 100 with rowid
    // 5 does not, and any row at 101 passes.
    rows.bind(1, std::max(filter.from.toSecsSinceEpoch(), after.startUtc));
    rows.bind(2, filter.until.toSecsSinceEpoch());
    rows.bind(3, after.startUtc);
    rows.bind(4, after.rowid);
    bindFilter(rows, filter);
    rows.bind(7, limit);
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // Column 0 is the rowid and columns 1 to 11 follow the schema's order; the key given with
        // each row is the point where the next page starts.
        take({.start = stamped(rows.integer(1), rows.integer(2)),
              .end = stamped(rows.integer(3), rows.integer(4)),
              .seconds = rows.integer(5),
              .kind = rows.text(6),
              .name = rows.text(7),
              .item = rows.text(8),
              .outcome = rows.text(9),
              .reason = rows.text(10),
              .gain = rows.real(11)},
             {.startUtc = rows.integer(1), .rowid = rows.integer(0)});
    }
    // Any step result other than SQLITE_ROW ends the loop; only SQLITE_DONE counts as success.
    return step == SQLITE_DONE || fail();
}

QList<PlayTotal> HistoryDatabase::totals(const QDateTime& from, const QDateTime& until)
{
    // The filter keeps its kind and name empty, so every row in the span is counted.
    return totals(PlayFilter{.from = from, .until = until});
}

QList<PlayTotal> HistoryDatabase::totals(const PlayFilter& filter)
{
    QList<PlayTotal> found;
    // "ORDER BY 4 DESC, 1, 2" puts the most seconds first and breaks ties by kind and then by
    // name, so equal sums keep the same order on every call.
    Statement sums(db_, "SELECT kind, name, count(*), sum(seconds) FROM plays WHERE start_utc >= ?1 AND start_utc < ?2"
                        PLAY_FILTER_SQL " GROUP BY kind, name ORDER BY 4 DESC, 1, 2");
    // The empty list alone does not show the failure; callers check error().
    if (!sums.ok()) {
        fail();
        return found;
    }
    sums.bind(1, filter.from.toSecsSinceEpoch());
    sums.bind(2, filter.until.toSecsSinceEpoch());
    bindFilter(sums, filter);
    while (sqlite3_step(sums.get()) == SQLITE_ROW)
        found.append({sums.text(0), sums.text(1), sums.integer(2), sums.integer(3)});
    return found;
}

} // namespace tov
