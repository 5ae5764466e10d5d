// booklet-dump: prints what the booklet core makes of a book file, one escaped row a line, so that
// its rows can be compared with another account of the same rules.
//
//   booklet-dump BOOK            every document row, row 0 first
//   booklet-dump BOOK PAGE       the left list, then the right list, for the page field text PAGE
//   booklet-dump --summary BOOK  "pages T rows N"
//   --wrap W                     long lines wrapped at W characters, as the print does

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/project.h"
#include "booklet/book.h"
#include "booklet/spread.h"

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
    "Rows are printed one a line; bytes 0x20 to 0x7E stand for themselves but the backslash,\n"
    "printed \\\\, and every other byte is printed as \\xHH.\n";

// The width of --wrap W: a whole number of characters, at least 1.
std::optional<std::int64_t> WrapWidth(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return {};
  const auto width = quillory::booklet::ParsePageNumber(text);
  if (!width || *width < 1) return {};
  return width;
}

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

}  // namespace

int main(int argc, char** argv) {
  // --wrap W (or --wrap=W) may stand anywhere; the rest is read by position.
  quillory::booklet::LoadOptions options;
  std::vector<char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg != "--wrap" && !arg.starts_with("--wrap=")) {
      args.push_back(argv[i]);
      continue;
    }
    if (options.format.wrap_width != 0) {
      std::fprintf(stderr, "booklet-dump: --wrap given twice\n%s", kUsage);
      return 2;
    }
    std::string_view value;
    if (arg.size() > 6) {
      value = arg.substr(7);
    } else if (i + 1 < argc) {
      value = argv[++i];
    }
    if (value.empty()) {
      std::fprintf(stderr, "booklet-dump: --wrap needs the width W\n%s", kUsage);
      return 2;
    }
    const auto width = WrapWidth(value);
    if (!width) {
      std::fprintf(stderr,
                   "booklet-dump: --wrap takes a whole number of characters, at least 1, not "
                   "%.*s\n%s",
                   static_cast<int>(value.size()), value.data(), kUsage);
      return 2;
    }
    options.format.wrap_width = *width;
  }
  argc = static_cast<int>(args.size());
  argv = args.data();

  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("booklet-dump %s\n", quillory::kVersion);
    return 0;
  }
  const bool summary = argc > 1 && std::string_view(argv[1]) == "--summary";
  const int first = summary ? 2 : 1;
  const int operands = argc - first;
  if (operands < 1 || operands > (summary ? 1 : 2) ||
      (!summary && std::string_view(argv[1]).starts_with("--"))) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string path = argv[first];

  Book book;
  const quillory::booklet::DiskTextFiles files;
  quillory::platform::FileError error;
  if (quillory::booklet::LoadFile(book, path, files, options, &error) ==
      quillory::booklet::LoadStatus::kFailed) {
    std::fprintf(stderr, "booklet-dump: cannot open %s: %s\n", error.path.c_str(),
                 error.reason.c_str());
    return 1;
  }

  Output out;
  if (summary) {
    out.Line("pages " + std::to_string(quillory::booklet::PageTotal(book)) + " rows " +
             std::to_string(book.row_count.value_or(0)));
  } else if (operands == 2) {
    const auto spread = quillory::booklet::PagesShow(book, argv[first + 1]);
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
