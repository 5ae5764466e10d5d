// SPDX-License-Identifier: GPL-3.0-or-later
// booklet-dump: prints what the booklet core makes of a book file, one escaped row a line, so that
// its rows can be compared with another account of the same rules.
//
//   booklet-dump BOOK            every document row, row 0 first
//   booklet-dump BOOK PAGE       the left list, then the right list, for the page field text PAGE
//   booklet-dump --summary BOOK  "pages T rows N"
//   --wrap W                     long lines wrapped at W characters, as the print does
//   --header WORD                each page's header opened by WORD instead of "Page"
// The options are the table kOptions, which the usage and --help are written from.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "booklet/book.h"
#include "booklet/spread.h"
#include "booklet/wrap.h"
#include "platform/commandline.h"
#include "platform/standardoutput.h"
#include "platform/version.h"

namespace {

using quillory::booklet::Book;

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
  // The wrap width (0 for none) and the header text.
  quillory::booklet::Format format;
  std::string error;  // why the arguments are wrong, when it is more than the usage says
};

using quillory::platform::OptionValue;

// Every option of booklet-dump, in the order the usage and --help show them.
constexpr quillory::platform::Option<Request> kOptions[] = {
    {{.name = "--summary",
      .help = "print only \"pages T rows N\", the page count and the row count"},
     [](Request& r, const std::string&) {
       r.summary = true;
       return true;
     }},
    {{.name = "--wrap",
      .argument = "W",
      .value = OptionValue::kRequired,
      .help = "wrap lines longer than W characters into rows of at most W, breaking at a space "
              "where one is near, as Quillory's Wrap Long Lines does",
      .takes = "a whole number of characters, at least 1",
      .needs = "the width W"},
     [](Request& r, const std::string& value) {
       const auto width = quillory::booklet::ParseWrapWidth(value);
       if (width) r.format.wrap_width = *width;
       return width.has_value();
     }},
    {{.name = "--header",
      .argument = "WORD",
      .value = OptionValue::kRequired,
      .help = "open each page with WORD and its number instead of \"Page  N\"",
      .needs = "the WORD of each page's header, without control characters"},
     [](Request& r, const std::string& value) {
       const auto text = quillory::booklet::Format::HeaderText(value);
       if (text) r.format.header_text = *text;
       return text.has_value();
     }},
    {quillory::platform::kHelpOption,
     [](Request& r, const std::string&) {
       r.action = Request::Action::kHelp;
       return true;
     }},
    {quillory::platform::kVersionOption,
     [](Request& r, const std::string&) {
       r.action = Request::Action::kVersion;
       return true;
     }},
};

bool NotSummary(const quillory::platform::OptionDescription& option) {
  return !option.answers && option.name != "--summary";
}
constexpr quillory::platform::UsageForm kForms[] = {{"BOOK [PAGE]", NotSummary},
                                                    {"--summary BOOK", NotSummary}};
constexpr quillory::platform::UsageForm kQuestions[] = {{"--help | --version"}};

std::vector<const quillory::platform::OptionDescription*> Descriptions() {
  return quillory::platform::Descriptions<Request>(kOptions);
}

std::string Usage() { return quillory::platform::Usage("booklet-dump", kForms, Descriptions()); }

std::string Help() {
  std::vector<quillory::platform::UsageForm> forms(std::begin(kForms), std::end(kForms));
  forms.insert(forms.end(), std::begin(kQuestions), std::end(kQuestions));
  return quillory::platform::Usage("booklet-dump", forms, Descriptions()) +
         "Prints what Quillory makes of the book text file BOOK: every row of the paginated\n"
         "book, row 0 first, or with PAGE the left page, then the right page, of page PAGE.\n"
         "Rows are printed one a line; bytes 0x20 to 0x7E stand for themselves but the\n"
         "backslash, printed \\\\, and every other byte is printed as \\xHH.\n"
         "\n" +
         quillory::platform::OptionList(Descriptions());
}

// --help and --version count wherever they stand before "--", which ends the options.
Request Parse(const std::vector<std::string>& args) {
  Request request;
  // Options begin with "--": a page field text such as -1 is a PAGE like any other.
  const quillory::platform::ParsedLine line =
      quillory::platform::ParseOptions<Request>(kOptions, args, request);
  if (line.answered) return request;
  // An option nobody knows, as operands that do not fit, are told by the usage alone.
  const std::size_t most = request.summary ? 1 : 2;
  if (!line.error.empty() || line.operands.empty() || line.operands.size() > most ||
      line.operands[0].empty()) {
    Request wrong;
    wrong.action = Request::Action::kWrong;
    if (!line.unknown) wrong.error = line.error;
    return wrong;
  }
  request.book = line.operands[0];
  if (line.operands.size() == 2) request.page = line.operands[1];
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
      return Answer(Help());
    case Request::Action::kVersion:
      return Answer(std::string("booklet-dump ") + quillory::kVersion + "\n");
    case Request::Action::kWrong:
      if (!request.error.empty()) std::fprintf(stderr, "booklet-dump: %s\n", request.error.c_str());
      std::fputs(Usage().c_str(), stderr);
      return 2;
    case Request::Action::kDump:
      break;
  }
  const std::string& path = request.book;

  Book book;
  const quillory::booklet::DiskTextFiles files;
  quillory::platform::FileError error;
  quillory::booklet::LoadOptions options;
  options.format = request.format;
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
