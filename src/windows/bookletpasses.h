// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/printjob.h"
#include "booklet/spreadprinter.h"
#include "qt/printflow.h"
#include "windows/services.h"

class QWidget;

namespace quillory::windows {

// The jobs of Print Booklet once it is asked what to print: the rows it would cut counted off the
// window's thread and told, then the booklet as one job, or as the two passes of one side at a
// time with the turn of the stack between them, each with its progress, through the print flow;
// and what is done, and how the sheets are folded.
class BookletPasses {
  // Its texts are Print Booklet's.
  Q_DECLARE_TR_FUNCTIONS(BookletPrinting)

 public:
  // The booklet the jobs print.
  struct Booklet {
    const booklet::Book& book;
    QString name;  // the book's file name, as the queue shows it
    booklet::PrintSettings settings;
    std::int64_t sheets_per_section = 0;  // 0 for one booklet
    bool offer_wrap = false;              // the cut rows are answered with Wrap Long Lines too
  };

  BookletPasses(const Services& services, QWidget* window, qt::PrintFlow& flow, Booklet booklet);

  // The cut rows of `job` accepted, prints it as one job on the paper's sides as chosen; when it
  // is `ends_the_paper` (the last job that goes on paper), says that it is done and how to fold.
  qt::PrintFlow::Outcome PrintWhole(const booklet::BookletJob& job, bool ends_the_paper);
  // The cut rows accepted, the fronts of `both_passes`, the turn of the stack, then its backs.
  void PrintOneSideAtATime(const booklet::BookletJob& both_passes);
  // What a file of `job`'s sides for printing one side at a time holds, and how to print it.
  QString WhatTheFileHolds(const QString& file, const booklet::BookletJob& job) const;
  // The cut rows were answered with Wrap Long Lines.
  bool WrapAsked() const { return wrap_asked_; }

 private:
  std::int64_t Pages() const { return booklet::PageTotal(booklet_.book); }
  // The flow's job of `job`'s sides; it says it is done when `ends_the_paper`.
  qt::PrintFlow::Job FlowJob(const booklet::BookletJob& job, booklet::PaperSides sides,
                             bool ends_the_paper, booklet::BookletStop* stop);
  bool AcceptCutRows(const booklet::BookletJob& job);
  qt::PrintFlow::Outcome PrintJob(const booklet::BookletJob& job, booklet::PaperSides sides,
                                  bool ends_the_paper, const QString& cancelled);
  // The turn of the stack between the passes: the order of the backs in *reverse, and in *turn
  // whether they are drawn turned half a turn, for a stack that comes back upside down. False to
  // print no backs.
  bool AskToTurnTheStack(const booklet::BookletJob& fronts, std::int64_t backs, bool* reverse,
                         bool* turn);
  // What is done once the sheets of `job` are printed, and how they are folded.
  QString DoneText(const booklet::BookletJob& job) const;
  // A signal ended the program while `job` printed: how far it got, on standard error.
  void TellWhereItStopped(const booklet::BookletJob& job, std::int64_t placed,
                          booklet::JobOutcome outcome) const;
  void Tell(const QString& text);

  Services services_;
  QWidget* window_;
  qt::PrintFlow& flow_;
  Booklet booklet_;
  bool wrap_asked_ = false;
};

}  // namespace quillory::windows
