// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "booklet/encoding.h"
#include "booklet/sheetlayout.h"

namespace quillory::booklet {

// The paper a document prints on, in twips, in the coordinates of the printable area (x from its
// left edge). Negative values are not known.
struct PaperGeometry {
  float printable_width = -1;   // the printable area's width: its right edge
  float middle = -1;            // half the paper's width from the paper's left edge: the fold
  float printable_height = -1;  // the printable area's height: its bottom edge
  float paper_width = -1;       // the whole sheet's size as it prints, its long side across
  float paper_height = -1;
};

// Which sheet a front is, and in sections which section it is in, for the mark at its foot
// ("sheet K of N · section J of M"); the printer words it.
struct SheetNumber {
  std::int64_t sheet = 0;  // K, from 1, counted through the whole booklet
  std::int64_t sheets = 0;
  std::int64_t section = 0;  // J, from 1; 0 for one booklet
  std::int64_t sections = 0;
  bool operator==(const SheetNumber&) const = default;
};

// How the paper of the next document goes through the printer.
enum class PaperSides {
  kAsChosen,            // as the printer was set up
  kOneSide,             // one side of each sheet
  kBothSidesShortEdge,  // both sides, each sheet turned on its short edge
  kBothSidesLongEdge,   // both sides, each sheet turned on its long edge (the backs drawn turned)
};

// Why a document did not reach its printer or its file, as the platform found it out. The command
// that printed words it for the user: it knows what it was printing and what the user can do.
struct PrintFailure {
  enum class Kind {
    kNoPrinter,          // the system has no printer to print on
    kNoServer,           // no print server runs where it is looked for (its socket is missing)
    kServerRefused,      // the print server's host refused the connection
    kNoSuchHost,         // the print server's host name is not known
    kServerUnreachable,  // the print server cannot be reached for another reason (`reason`)
    kServerSilent,       // the print server took the connection and did not answer in time
    kServerClosed,       // the print server broke the connection off without answering
    kServerLost,         // it stopped answering once the document was handed over: it may print
    kNoSuchQueue,        // the printer does not exist on the print server
    kQueueRefused,       // the printer is not accepting jobs
    kJobStopped,         // the print server stopped or cancelled the job
    kJobNotTaken,        // no job came of the document
    kPrinterFailed,      // printing on the printer failed before the document reached the server
    kNoModule,           // the program's print server module (`device`) was not loaded (`reason`)
    kFileFailed,         // the PDF file could not be written
    kNoFolder,           // the folder the PDF file is to be written in does not exist
    kFileRefused,        // the PDF file would replace what it may not (`reason` says what)
    kDropped,            // the document was dropped on request
    kTooManyCopies,      // more copies were asked for than the queue takes (`copies`)
  };
  Kind kind = Kind::kPrinterFailed;
  std::string device;    // the printer's name, or the PDF file's path
  std::string server;    // the print server's address, where one was asked
  std::string reason;    // the server's or the system's own words (may be empty)
  int wait_seconds = 0;  // how long a silent server was waited for
  int copies = 0;        // the copies asked for, and the most the queue takes (kTooManyCopies)
  int most_copies = 0;
};

// Why the printer's queue holds a document instead of printing it: the server keeps the queue
// stopped, keeps the job held, or takes no jobs at all.
struct QueueHold {
  enum class Kind {
    kStopped,    // the queue is stopped (paused): documents wait until it is started
    kJobHeld,    // the server holds the job until it is released
    kRejecting,  // the queue takes no jobs: a document sent is refused
  };
  Kind kind = Kind::kStopped;
  std::string printer;  // the queue's name
  std::string reason;   // the server's words (its state message or reasons); may be empty
};

// Writes `what` to *failure, which may be null.
inline void SetFailure(PrintFailure* failure, PrintFailure what) {
  if (failure) *failure = std::move(what);
}

// The printer as the program drives it: set a font and a position, print a line of text there,
// end the document. Positions are twips (1/1440 inch) from the top-left corner of the printable
// area, y downward. The first text printed after EndDoc() begins a new document.
class Printer {
 public:
  virtual ~Printer() = default;

  virtual void SetFontSize(float points) = 0;
  virtual void SetFontName(std::string_view name) = 0;
  virtual void SetFontBold(bool bold) = 0;
  virtual void SetCurrentX(float twips) = 0;
  virtual void SetCurrentY(float twips) = 0;

  // How the bytes handed to Print() become characters.
  virtual void SetEncoding(booklet::Encoding encoding) = 0;

  // Text printed from now on is cut off at this x (twips): characters that would end past it are
  // left out, unless the row's columns (columns.h) fit in the print font's: such a row prints
  // whole, drawn narrower where the glyphs of other fonts come out wider. A negative value removes
  // the limit.
  virtual void SetClipRight(float twips) = 0;

  // Whether all of `text` (bytes in the set encoding) would print when it begins at x = `x` and is
  // cut off at x = `clip_right` (twips), in the font set now: Print() measured the same way, on the
  // open document's device or the next one's. A printer that cannot measure says true.
  virtual bool Fits(std::string_view text, float x, float clip_right) {
    static_cast<void>(text);
    static_cast<void>(x);
    static_cast<void>(clip_right);
    return true;
  }

  // The paper the next document prints on, its long side across as a booklet's sheet is: from
  // then on Paper() and KnownPaper() tell that paper. A size of nothing (PaperSize{}) goes back to
  // the printer's own paper. Ignored while a document is open, and by a printer of one paper.
  virtual void SetSheetPaper(const PaperSize& paper) { static_cast<void>(paper); }

  // The paper of the open document, or of the next one when none is open. Asking may take a
  // moment: the printer may have to be looked up.
  virtual PaperGeometry Paper() { return {}; }

  // How many copies of the next document the printer makes: the count set in Printer Setup or the
  // print dialog for this run, never one remembered from another.
  virtual int Copies() const { return 1; }

  // How the paper of the next document goes through the printer; a printer that has one way only
  // (a file) ignores it.
  virtual void SetPaperSides(PaperSides sides) { static_cast<void>(sides); }

  // Whether the printer the next document goes to would hold it rather than print it. Nothing when
  // it prints at once, or when that cannot be known (a file; a server that does not answer, which
  // printing then reports). Asking may take a moment.
  virtual std::optional<QueueHold> CheckQueue() { return std::nullopt; }

  // After an EndDoc() that succeeded: why the document waits in its queue instead of printing,
  // when the server said so.
  virtual std::optional<QueueHold> DocumentWaiting() const { return std::nullopt; }

  // The PDF file the next document goes into (UTF-8, for the user to be told); empty when it goes
  // to a printer.
  virtual std::string OutputFile() const { return {}; }

  // The paper the next document is likely to print on, found without asking anyone: the paper of
  // a printer already looked up or of the file chosen, else the usual paper of the place. For
  // laying a book out to the paper, which must not wait on a print server.
  virtual PaperGeometry KnownPaper() { return Paper(); }

  // The width in twips of one character of the named font at `points`, bold, as the rows print:
  // how many fit a page is the width long lines wrap at. Negative when it is not known.
  virtual float CharacterWidth(std::string_view /*font_name*/, float /*points*/) { return -1; }

  // The name that the next document carries in the print queue ("book.txt, pages 8 and 1").
  virtual void SetDocumentName(std::string_view name) = 0;

  // The file the next document is printed from (the system's bytes of its path): a document that
  // goes into a file is never written over it.
  virtual void SetSourceFile(std::string_view /*path*/) {}

  // What prints on the current page from now on is turned half a turn about the centre of the
  // sheet when `half_turn`, then moved `dx_twips` to the right and `dy_twips` down as the printed
  // page is seen: a sheet's back laid out for the printer at hand. NewPage() and EndDoc() put the
  // page back as it is. A printer that cannot turn its pages ignores it.
  virtual void SetSideTransform(bool half_turn, float dx_twips, float dy_twips) {
    static_cast<void>(half_turn);
    static_cast<void>(dx_twips);
    static_cast<void>(dy_twips);
  }

  // Draws a thin black line from (x1, y1) to (x2, y2), in twips as text is placed, on the current
  // page: a mark on the sheet. A printer that draws only text ignores it.
  virtual void DrawLine(float x1, float y1, float x2, float y2) {
    static_cast<void>(x1);
    static_cast<void>(y1);
    static_cast<void>(x2);
    static_cast<void>(y2);
  }

  // Prints the words of `number` ("sheet 2 of 5") in small grey type with its top-left corner at
  // (x, y) twips on the current page: a mark on the sheet, apart from the rows' font and
  // position. A printer that draws only the rows ignores it.
  virtual void PrintSheetNumber(const SheetNumber& number, float x, float y) {
    static_cast<void>(number);
    static_cast<void>(x);
    static_cast<void>(y);
  }

  // Ends the current page of the open document: text printed next goes on a fresh page of the
  // same document, at the top-left corner. Before any text of the document it does nothing.
  virtual void NewPage() = 0;

  // Prints `text` (bytes in the set encoding) at the current position and ends the line: x goes
  // back to 0 and y down by one line height.
  virtual void Print(std::string_view text) = 0;

  // Ends the document and sends it to the printer. False, with what failed in *failure (which may
  // be null), when anything since the document began could not be printed; nothing is then
  // reported as printed. With nothing printed since the last EndDoc() there is no document:
  // nothing is sent, and that is no failure.
  virtual bool EndDoc(PrintFailure* failure) = 0;

  // The open document can no longer be printed whole (its file could not be written, say): what
  // is printed of it from now on is lost, and EndDoc() reports the failure. A long document stops
  // here rather than being drawn to its end in vain.
  virtual bool Failed() const { return false; }

  // Drops the open document: nothing of it reaches the printer, and the next text begins a new
  // document at the top-left corner. With no document open it does nothing.
  virtual void AbortDoc() = 0;
};

}  // namespace quillory::booklet
