/*
 * Runs one prepared statement through short-lived Use objects: bind parameters (numbered from 1),
 * step, then read columns (numbered from 0). The statement owns the sqlite3_stmt while a Use only
 * borrows it, so the statement must outlive its Use. Check valid() before the first use().
 */
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) == SQLITE_OK)
        stmt_.reset(stmt);
    else
        sqlite3_finalize(stmt);
}

void SqliteStatement::Finalize::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteStatement::Use::~Use() {
    // Without the reset the statement could keep its read transaction open, and later binds would
    // be refused. Dropping the bindings also drops pointers to caller text, which may be gone by
    // the next run.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

SqliteStatement::Use& SqliteStatement::Use::bind(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
    const char* bytes = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text(stmt_, index, bytes, static_cast<int>(text.size()), SQLITE_STATIC);
    return *this;
}

SqliteStatement::Use& SqliteStatement::Use::bind(int index, int value) {
    sqlite3_bind_int(stmt_, index, value);
    return *this;
}

SqliteStatement::Use& SqliteStatement::Use::bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

int SqliteStatement::Use::step() { return sqlite3_step(stmt_); }

std::string_view SqliteStatement::Use::text(int column) const {
    // Ask for the text before its byte count: this call may convert the value, and the count must
    // describe the converted form. The view points into SQLite's memory and ends with the next
    // step or reset.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (bytes == nullptr) return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

int SqliteStatement::Use::integer(int column) const { return sqlite3_column_int(stmt_, column); }

double SqliteStatement::Use::real(int column) const { return sqlite3_column_double(stmt_, column); }

int SqliteStatement::Use::columnType(int column) const { return sqlite3_column_type(stmt_, column); }

}  // namespace engine
