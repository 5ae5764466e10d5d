// SPDX-License-Identifier: GPL-3.0-or-later
// booklet-dump: prints what the booklet core makes of a book file, one escaped row a line, so that
// its rows can be compared with another account of the same rules.
//
//   booklet-dump BOOK            every document row, row 0 first
//   booklet-dump BOOK PAGE       the left list, then the right list, for the page field text PAGE
//   booklet-dump --summary BOOK  "pages T rows N"
//   --wrap W                     long lines wrapped at W characters, as the print does

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/project.h"
#include "booklet/book.h"
#include "booklet/spread.h"
#include "booklet/wrap.h"
#include "platform/standardoutput.h"

namespace {

using quillory::booklet::Book;

constexpr char kUsage[] =
    "usage: booklet-dump [--wrap W] [--summary] BOOK | booklet-dump [--wrap W] BOOK PAGE\n";
constexpr char kHelp[] =
    "usage: booklet-dump BOOK            every row of the paginated book, row 0 first\n"
    "       booklet-dump BOOK PAGE       the left page, then the right page, of page PAGE\n"
    "       booklet-dump --summary BOOK  \"pages T rows N\"\n"
    "       booklet-dump --help | --version\n"
    "--wrap W wraps lines longer than W characters into rows of at most W, breaking at a space\n"
    "where one is near, as Quillory's Wrap Long Lines does.\n"
    "--header WORD opens each page with WORD and its number instead of \"Page  N\".\n"
    "Rows are printed one a line; bytes 0x20 to 0x7E stand for themselves but the backslash,\n"
    "printed \\\\, and every other byte is printed as \\xHH.\n";

// Bytes 0x20 to 0x7E stand for themselves, the backslash doubled; every other byte is \xHH.
void AppendEscaped(std::string& out, std::string_view row) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : row) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\\') {
      out += "\\\\";
    } else if (b >= 0x20 && b <= 0x7E) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  out += '\n';
}

// Output goes out in large pieces: a big book has millions of rows. A failed write is kept, with
// its reason, until the end: the last piece may be empty, and a later write may not fail again.
class Output {
 public:
  void Row(std::string_view row) {
    AppendEscaped(buffer_, row);
    if (buffer_.size() >= (1 << 16)) Flush();
  }
  void Line(const std::string& text) {
    buffer_ += text;
    buffer_ += '\n';
  }
  bool ok() const { return error_ == 0; }
  // Writes what is left and closes standard output; the reason of the first failure, or 0.
  int Finish() {
    Flush();
    errno = 0;
    if (std::fclose(stdout) != 0 && ok()) error_ = errno != 0 ? errno : EIO;
    return error_;
  }

 private:
  void Flush() {
    errno = 0;
    if (ok() && std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size()) {
      error_ = errno != 0 ? errno : EIO;
    }
    buffer_.clear();
  }

  std::string buffer_;
  int error_ = 0;
};

// What the command line asks for.
struct Request {
  enum class Action { kDump, kHelp, kVersion, kWrong } action = Action::kDump;
  bool summary = false;
  std::string book;
  std::optional<std::string> page;
  std::int64_t wrap = 0;              // the width long lines wrap at; 0 for none
  std::optional<std::string> header;  // the header text, from --header
  std::string error;  // why the arguments are wrong, when it is more than the usage says
};

// --help and --version count wherever they stand before "--", which ends the options.
Request Parse(const std::vector<std::string>& args) {
  Request request;
  std::vector<std::string> operands;
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Options begin with "--": a page field text such as -1 is a PAGE like any other.
    if (options_end || !arg.starts_with("--")) {
      operands.push_back(arg);
    } else if (arg == "--wrap" || arg.starts_with("--wrap=")) {
      std::string value;
      if (arg.size() > 6) {
        value = arg.substr(7);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      }
      const auto width = quillory::booklet::ParseWrapWidth(value);
      if (request.wrap != 0) {
        request.error = "--wrap given twice";
      } else if (value.empty()) {
        request.error = "--wrap needs the width W";
      } else if (!width) {
        request.error = "--wrap takes a whole number of characters, at least 1, not " + value;
      } else {
        request.wrap = *width;
        continue;
      }
      request.action = Request::Action::kWrong;
    } else if (arg == "--header" || arg.starts_with("--header=")) {
      const std::optional<std::string> value = arg.size() > 8        ? arg.substr(9)
                                               : i + 1 < args.size() ? std::optional(args[++i])
                                                                     : std::nullopt;
      const auto text = value ? quillory::booklet::Format::HeaderText(*value) : std::nullopt;
      if (request.header) {
        request.error = "--header given twice";
      } else if (!text) {
        request.error = "--header needs the WORD of each page's header, without control characters";
      } else {
        request.header = text;
        continue;
      }
      request.action = Request::Action::kWrong;
    } else if (arg == "--") {
      options_end = true;
    } else if (arg == "--help") {
      request.action = Request::Action::kHelp;
      return request;
    } else if (arg == "--version") {
      request.action = Request::Action::kVersion;
      return request;
    } else if (arg == "--summary" && !request.summary) {
      request.summary = true;
    } else {
      request.action = Request::Action::kWrong;
    }
  }
  const std::size_t most = request.summary ? 1 : 2;
  if (operands.empty() || operands.size() > most || operands[0].empty()) {
    request.action = Request::Action::kWrong;
  }
  if (request.action == Request::Action::kWrong) return request;
  request.book = operands[0];
  if (operands.size() == 2) request.page = operands[1];
  return request;
}

// An answer on standard output, which is no answer when it cannot be written.
int Answer(const std::string& text) {
  std::string error;
  if (quillory::platform::WriteStandardOutput(text, &error)) return 0;
  std::fprintf(stderr, "booklet-dump: cannot write the output: %s\n", error.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the file size limit fails as any other
  const Request request = Parse({argv + std::min(argc, 1), argv + argc});
  switch (request.action) {
    case Request::Action::kHelp:
      return Answer(kHelp);
    case Request::Action::kVersion:
      return Answer(std::string("booklet-dump ") + quillory::kVersion + "\n");
    case Request::Action::kWrong:
      if (!request.error.empty()) std::fprintf(stderr, "booklet-dump: %s\n", request.error.c_str());
      std::fputs(kUsage, stderr);
      return 2;
    case Request::Action::kDump:
      break;
  }
  const std::string& path = request.book;

  Book book;
  const quillory::booklet::DiskTextFiles files;
  quillory::platform::FileError error;
  quillory::booklet::LoadOptions options;
  options.format.wrap_width = request.wrap;
  if (request.header) options.format.header_text = *request.header;
  if (quillory::booklet::LoadFile(book, path, files, options, &error) ==
      quillory::booklet::LoadStatus::kFailed) {
    std::fprintf(stderr, "booklet-dump: cannot open %s: %s\n", error.path.c_str(),
                 error.reason.c_str());
    return 1;
  }

  Output out;
  if (request.summary) {
    out.Line("pages " + std::to_string(quillory::booklet::PageTotal(book)) + " rows " +
             std::to_string(book.row_count.value_or(0)));
  } else if (request.page) {
    const auto spread = quillory::booklet::PagesShow(book, *request.page);
    for (const auto row : spread.left) out.Row(row);
    for (const auto row : spread.right) out.Row(row);
  } else {
    for (std::int64_t i = 0; i < book.rows.size() && out.ok(); ++i) out.Row(book.rows.Row(i));
  }
  if (const int error = out.Finish(); error != 0) {
    std::fprintf(stderr, "booklet-dump: cannot write the output: %s\n", std::strerror(error));
    return 1;
  }
  return 0;
}
