// Errors of the session store's XML reader: one family under xml_parser_error_base, with the
// details attached as Boost error information under the tags below.
#pragma once

#include <boost/exception/exception.hpp>
#include <boost/exception/info.hpp>
#include <boost/exception_ptr.hpp>

#include <exception>
#include <string>

namespace tq_session
{

struct tag_errinfo_xml_file_path
{
};
struct tag_errinfo_xml_line
{
};
struct tag_errinfo_xml_column
{
};
struct tag_errinfo_xml_err_code
{
};
struct tag_errinfo_xml_err_str
{
};
struct tag_errinfo_xml_nested_error
{
};

// The document name: the file path, or ":memory:" for a parsed string.
typedef boost::error_info<tag_errinfo_xml_file_path, std::string> errinfo_xml_file_path;
// Expat's current line and column when the error was raised.
typedef boost::error_info<tag_errinfo_xml_line, int> errinfo_xml_line;
typedef boost::error_info<tag_errinfo_xml_column, int> errinfo_xml_column;
// Expat's error code and its text.
typedef boost::error_info<tag_errinfo_xml_err_code, int> errinfo_xml_err_code;
typedef boost::error_info<tag_errinfo_xml_err_str, std::string> errinfo_xml_err_str;
// The error that a handler threw and that stopped the parse.
typedef boost::error_info<tag_errinfo_xml_nested_error, boost::exception_ptr> errinfo_xml_nested_error;

struct xml_parser_error_base : virtual std::exception, virtual boost::exception
{
};

// The file given to parse_xml_file cannot be opened.
struct xml_parser_failed_to_open_file : xml_parser_error_base
{
};
// Expat's parser cannot be created (out of memory).
struct xml_parser_failed_to_create_expat : xml_parser_error_base
{
};
// Expat reports an error: malformed or empty input.
struct xml_parser_error : xml_parser_error_base
{
};
// A handler threw and the parse was stopped; the handler's error is nested.
struct xml_parser_aborted : xml_parser_error_base
{
};

} // namespace tq_session
