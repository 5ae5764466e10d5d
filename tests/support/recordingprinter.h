// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A printer that records what it is asked to print, for the core's tests and the windows' alike.
// No Qt.

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "booklet/encoding.h"
#include "booklet/printer.h"

namespace quillory::support {

// The parts written one after another as text, truth values as true and false: the form in which
// the recording printer writes its calls down ("x 250", "bold true").
template <class... Parts>
std::string Str(const Parts&... parts) {
  std::ostringstream out;
  out << std::boolalpha;
  (out << ... << parts);
  return out.str();
}

// A failure of `kind` on the printer `device`, for `reason`.
inline booklet::PrintFailure FailureOf(booklet::PrintFailure::Kind kind, std::string device,
                                       std::string reason) {
  booklet::PrintFailure failure;
  failure.kind = kind;
  failure.device = std::move(device);
  failure.reason = std::move(reason);
  return failure;
}

// A row as it was printed: its bytes, where and in what font, and on which page of its document
// (0 for the first).
struct Printed {
  std::string text;
  float x, y;
  std::string font;
  float size;
  bool bold;
  int page;
};

// Writes down every call in order ("size 8.25", "print [text]", "page", "end", "abort"), keeps
// the calls of each page apart as well (the page breaks and document ends left out), and keeps
// each printed row. EndDoc fails with `failure` when that is set.
class RecordingPrinter final : public booklet::Printer {
 public:
  void SetFontSize(float points) override {
    size_ = points;
    Log("size ", points);
  }
  void SetFontName(std::string_view name) override {
    font_ = name;
    Log("font ", name);
  }
  void SetFontBold(bool bold) override {
    bold_ = bold;
    Log("bold ", bold);
  }
  void SetCurrentX(float twips) override {
    x_ = twips;
    Log("x ", twips);
  }
  void SetCurrentY(float twips) override {
    y_ = twips;
    Log("y ", twips);
  }
  void SetEncoding(booklet::Encoding encoding) override {
    Log(encoding == booklet::Encoding::kUtf8 ? "utf-8" : "windows-1252");
  }
  void SetClipRight(float twips) override { Log("clip ", twips); }
  booklet::PaperGeometry Paper() override { return paper; }
  // Measured by `fits` when a test sets it; every row fits otherwise. Not written down as a call.
  bool Fits(std::string_view text, float x, float clip_right) override {
    return !fits || fits(text, x, clip_right);
  }
  void SetPaperSides(booklet::PaperSides sides) override { paper_sides.push_back(sides); }
  float CharacterWidth(std::string_view, float) override { return character_width; }
  void SetDocumentName(std::string_view name) override {
    document_name = name;
    Log("name ", name);
  }
  void SetSideTransform(bool half_turn, float dx_twips, float dy_twips) override {
    Log("side ", half_turn, " ", dx_twips, " ", dy_twips);
  }
  void DrawLine(float x1, float y1, float x2, float y2) override {
    Log("line ", x1, " ", y1, " ", x2, " ", y2);
  }
  void PrintSheetNumber(const booklet::SheetNumber& number, float x, float y) override {
    Log("sheet ", number.sheet, " of ", number.sheets, " section ", number.section, " of ",
        number.sections, " at ", x, " ", y);
  }
  void NewPage() override {
    ++pages;
    calls.push_back("page");
    page_calls.emplace_back();
  }
  void Print(std::string_view text) override {
    Log("print [", text, "]");
    printed.push_back(
        {std::string(text), x_, y_, font_, size_, bold_, static_cast<int>(page_calls.size()) - 1});
    if (on_print) on_print(printed.back());
    x_ = 0;
  }
  bool EndDoc(booklet::PrintFailure* failed) override {
    ++documents;
    calls.push_back("end");
    if (!failure) return true;
    booklet::SetFailure(failed, *failure);
    return false;
  }
  void AbortDoc() override {
    ++aborted;
    calls.push_back("abort");
  }
  std::optional<booklet::QueueHold> CheckQueue() override {
    ++queue_checks;
    return queue_hold;
  }
  std::optional<booklet::QueueHold> DocumentWaiting() const override { return waiting; }
  int Copies() const override { return copies; }
  std::string OutputFile() const override { return output_file; }

  std::vector<std::string> calls;
  std::vector<std::vector<std::string>> page_calls{{}};
  std::vector<Printed> printed;
  int documents = 0;  // EndDoc calls
  int pages = 0;      // NewPage calls
  int aborted = 0;    // AbortDoc calls
  std::string document_name;
  std::optional<booklet::PrintFailure> failure;
  std::optional<booklet::QueueHold> queue_hold;  // what CheckQueue() tells
  std::optional<booklet::QueueHold> waiting;     // what DocumentWaiting() tells
  std::string output_file;                       // what OutputFile() tells
  int queue_checks = 0;
  int copies = 1;                // what Copies() tells
  booklet::PaperGeometry paper;  // unknown unless a test sets it
  float character_width = 99;    // twips: Courier New at 8.25 points
  std::function<void(const Printed&)> on_print;
  std::function<bool(std::string_view text, float x, float clip_right)> fits;
  std::vector<booklet::PaperSides> paper_sides;  // as each job set them

 private:
  template <class... Parts>
  void Log(const Parts&... parts) {
    calls.push_back(Str(parts...));
    page_calls.back().push_back(calls.back());
  }

  float size_ = 0, x_ = 0, y_ = 0;
  std::string font_;
  bool bold_ = false;
};

}  // namespace quillory::support
