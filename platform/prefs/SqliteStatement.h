#pragma once

#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A prepared statement. Values only ever reach SQL through bind(); a statement is reset (and its
/// bindings dropped) when a Use ends, so no read transaction outlives the call that made it.
class SqliteStatement {
public:
    /// Binds, steps and reads one run of the statement; resets it on destruction.
    class Use {
    public:
        explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ~Use();

        /// The text is not copied: it must outlive this Use.
        Use& bind(int index, std::string_view text);
        Use& bind(int index, int value);
        Use& bind(int index, double value);
        /// SQLITE_ROW, SQLITE_DONE or an error code.
        int step();

        std::string_view text(int column) const;
        int integer(int column) const;
        double real(int column) const;
        /// SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
        int columnType(int column) const;

    private:
        sqlite3_stmt* stmt_;
    };

    SqliteStatement() = default;
    /// Prepares `sql` once; valid() tells whether that worked (the connection has the error message).
    SqliteStatement(sqlite3* db, std::string_view sql);

    bool valid() const { return stmt_ != nullptr; }
    Use use() const { return Use(stmt_.get()); }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* stmt) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
};

}  // namespace engine
