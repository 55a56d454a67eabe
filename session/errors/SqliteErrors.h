// The SQL wrapper's exception family; each error carries SQLite's code, the call, the SQL text and
// SQLite's message as Boost error information.
#pragma once

#include <boost/exception/all.hpp>

#include <exception>
#include <string>

namespace tq_session
{

// The tags are declared and left incomplete because boost::error_info uses its first argument only
// as a type. They keep the details apart: six of the typedefs carry a std::string, and with a
// shared tag, attaching the SQL text would replace SQLite's message.
struct tag_errinfo_func_name;
struct tag_errinfo_sqlite_err_code;
struct tag_errinfo_sqlite_err_msg;
struct tag_errinfo_sqlite_sqlstr;
struct tag_errinfo_sqlite_function;
struct tag_errinfo_sqlite_db_path;
struct tag_errinfo_sql_script_path;
typedef boost::error_info<tag_errinfo_func_name, std::string> errinfo_func_name;
typedef boost::error_info<tag_errinfo_sqlite_err_code, int> errinfo_sqlite_err_code;
typedef boost::error_info<tag_errinfo_sqlite_err_msg, std::string> errinfo_sqlite_err_msg;
typedef boost::error_info<tag_errinfo_sqlite_sqlstr, std::string> errinfo_sqlite_sqlstr;
typedef boost::error_info<tag_errinfo_sqlite_function, std::string> errinfo_sqlite_function;
typedef boost::error_info<tag_errinfo_sqlite_db_path, std::string> errinfo_sqlite_db_path;
typedef boost::error_info<tag_errinfo_sql_script_path, std::string> errinfo_sql_script_path;

// Both bases are virtual so that a class reaching them by two routes still has one std::exception
// and catch (const std::exception&) stays unambiguous. The boost::exception base is what accepts
// details through operator<<.
struct sqlite_error_base : virtual std::exception, virtual boost::exception
{
};

struct sqlite_create_function_error : sqlite_error_base
{
};
struct sqlite_exec_error : sqlite_error_base
{
};
struct sqlite_open_db_error : sqlite_error_base
{
};
struct sqlite_create_new_db_error : sqlite_error_base
{
};
struct sqlite_no_connection_error : sqlite_error_base
{
};
struct sqlite_failed_to_open_script_file : sqlite_error_base
{
};
struct sqlite_stmt_error : sqlite_error_base
{
};

} // namespace tq_session
