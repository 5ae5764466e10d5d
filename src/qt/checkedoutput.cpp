// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/checkedoutput.h"

#include <QFileDevice>
#include <cerrno>
#include <cstring>

namespace quillory::qt {
namespace {

constexpr qsizetype kPieceBytes = 64 * 1024;

}  // namespace

CheckedOutput::CheckedOutput(QFileDevice& file) : file_(file) {
  QIODevice::open(QIODevice::WriteOnly);
}

std::string CheckedOutput::Finish() {
  Drain();
  return failure_;
}

qint64 CheckedOutput::readData(char* /*data*/, qint64 /*max_size*/) { return -1; }

qint64 CheckedOutput::writeData(const char* data, qint64 size) {
  if (!failure_.empty()) return -1;
  pending_.append(data, size);
  if (pending_.size() >= kPieceBytes) Drain();
  return failure_.empty() ? size : -1;
}

void CheckedOutput::Drain() {
  if (pending_.isEmpty() || !failure_.empty()) return;
  errno = 0;
  const qint64 written = file_.write(pending_);
  // A write the disk takes only in part sets no error of the file's own; errno tells why.
  if (written != pending_.size()) {
    if (file_.error() != QFileDevice::NoError) {
      failure_ = file_.errorString().toStdString();
    } else {
      failure_ = errno != 0 ? std::strerror(errno) : "the file took only part of what was written";
    }
  }
  pending_.clear();
}

}  // namespace quillory::qt
