/*
 * Thin owning wrappers over the SQLite C interface. SqliteFile owns a connection handle and
 * SqliteStatement owns a prepared statement; each is released in its destructor and handed over on
 * a move. Callers get statements from prepare() on the open connection, then bind, step and read
 * columns. When a step fails, they call noteFailure() on the file so the connection's message and
 * Failure kind land in failure_ and error_. close() uses sqlite3_close_v2, which puts off the real
 * close until every statement of the connection is finalized.
 */
#include "platform/sqlite/sqlite_file.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// How long a writer waits for another program's transaction on the same file.
constexpr int kBusyTimeoutMs = 5000;

} // namespace

SqliteStatement::~SqliteStatement()
{
    // sqlite3_finalize on a null pointer does nothing, so a default-built or moved-from statement
    // is destroyed without effect.
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : statement_(other.statement_)
{
    other.statement_ = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        // The statement held so far is finalized before the other's is taken over, and the other
        // is left null.
        sqlite3_finalize(statement_);
        statement_ = other.statement_;
        other.statement_ = nullptr;
    }
    return *this;
}

bool SqliteStatement::bind(int index, int64_t value)
{
    return sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool SqliteStatement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. utf8 is destroyed when this function
    // returns, and the statement must not keep pointing into it.
    return sqlite3_bind_text(statement_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteStatement::bind(int index, const QByteArray& blob)
{
    // Transient again, so the blob need not outlive the call. The size is cast to int, the length
    // type SQLite takes.
    return sqlite3_bind_blob(statement_, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

SqliteStatement::Step SqliteStatement::step()
{
    switch (sqlite3_step(statement_)) {
    case SQLITE_ROW:
        return Step::Row;
    case SQLITE_DONE:
        return Step::Done;
    // Busy, constraint and every other result code all come back as Failed. Their text is held
    // only by the connection and is read through SqliteFile::noteFailure.
    default:
        return Step::Failed;
    }
}

void SqliteStatement::reset()
{
    // The result of the last step is dropped here. Bindings stay, so only parameters that change
    // need binding again.
    sqlite3_reset(statement_);
}

int64_t SqliteStatement::integerAt(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

QString SqliteStatement::textAt(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // sqlite3_column_bytes is called after sqlite3_column_text so that it gives the UTF-8 length.
    // A NULL column gives a null pointer and 0 bytes, which yield an empty string.
    return QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
}

QByteArray SqliteStatement::blobAt(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    // Same order for blobs, and an empty or NULL blob gives an empty array.
    return QByteArray(data, sqlite3_column_bytes(statement_, column));
}

SqliteFile::~SqliteFile()
{
    close();
}

void SqliteFile::close()
{
    // sqlite3_close_v2 accepts a null handle, so close() may be called any number of times.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteFile::open(const QString& path, Open how)
{
    close();
    failure_ = Failure::None;
    error_.clear();
    // Checking first makes a missing file report Failure::Missing instead of a generic open error.
    if (how == Open::Existing && !QFile::exists(path)) {
        failure_ = Failure::Missing;
        error_ = QStringLiteral("no such file");
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (how == Open::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    int code = sqlite3_open_v2(name.constData(), &db_, flags, nullptr);
    // A file that refuses writing reports READONLY or CANTOPEN. The handle is closed and the file
    // is opened again read-only, without the create flag.
    if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN) {
        close();
        code = sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (code != SQLITE_OK) {
        // fail() runs before close() so it can still read the connection's message.
        // sqlite3_open_v2 usually returns a handle even when it fails, and close() frees it.
        fail(code);
        close();
        return false;
    }
    // A lock held by another connection makes statements wait up to five seconds before they fail
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Full syncs of the rollback journal: a commit has reached the disk when
    // it returns, and a kill at any moment leaves the old or the new state.
    return exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
}

bool SqliteFile::exec(const char* sql)
{
    // With no connection it returns false and leaves failure_ and error_ as they were.
    if (!db_)
        return false;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK || fail(code);
}

SqliteStatement SqliteFile::prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (!db_)
        return {};
    const int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        fail(code);
        // prepare may leave a null statement after a failure, and finalizing null is a no-op.
        sqlite3_finalize(statement);
        return {};
    }
    return SqliteStatement(statement);
}

bool SqliteFile::noteFailure()
{
    // With no connection, the failure is recorded under SQLITE_MISUSE.
    return fail(db_ ? sqlite3_errcode(db_) : SQLITE_MISUSE);
}

bool SqliteFile::fail(int code)
{
    // An extended code keeps its primary code in the low byte, so every variant of SQLITE_CORRUPT
    // or SQLITE_NOTADB counts as NotADatabase.
    const int primary = code & 0xFF;
    failure_ = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Failure::NotADatabase : Failure::Other;
    // The connection's message is more specific, but it describes only its latest result. When
    // that result differs from code, SQLite's generic text for code is used.
    error_ = db_ && sqlite3_errcode(db_) == code ? QString::fromUtf8(sqlite3_errmsg(db_))
                                                 : QString::fromUtf8(sqlite3_errstr(code));
    return false;
}
