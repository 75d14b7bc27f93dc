// A prepared SQLite statement that finalizes itself, with its texts and numbers bound in turn.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace fotivo {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ready() const { return statement_ != nullptr; }
  Statement& bind(int n, std::string_view text) {
    sqlite3_bind_text(statement_, n, text.data(), int(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int n, long long number) {
    sqlite3_bind_int64(statement_, n, number);
    return *this;
  }
  Statement& bindnull(int n) {
    sqlite3_bind_null(statement_, n);
    return *this;
  }
  // The next row: true while there is one.
  bool row() { return statement_ && sqlite3_step(statement_) == SQLITE_ROW; }
  // Runs it to its end and makes it ready to run again: SQLite's result code.
  int run() {
    if (!statement_) return SQLITE_ERROR;
    int result = sqlite3_step(statement_);
    while (result == SQLITE_ROW) result = sqlite3_step(statement_);
    sqlite3_reset(statement_);
    return result;
  }
  // Ready to run again, its values kept.
  void reset() {
    if (statement_) sqlite3_reset(statement_);
  }
  std::string text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return data ? std::string(data, std::size_t(sqlite3_column_bytes(statement_, column))) : std::string();
  }
  long long number(int column) const { return sqlite3_column_int64(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace fotivo
