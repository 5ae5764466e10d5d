// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <string>

class QFileDevice;

namespace quillory::qt {

// A write-only device that hands what is written to it on to a file, in large pieces, and keeps
// the first failure. Qt's PDF writer does not look at what its writes return: a disk that fills up
// part way would otherwise leave a cut-off file that reads as printed.
class CheckedOutput final : public QIODevice {
 public:
  explicit CheckedOutput(QFileDevice& file);

  // Writes out what is still held; the reason of the first failure, or empty when every byte
  // reached the file.
  std::string Finish();

  // The reason of the first write that failed so far; empty while every write went through.
  const std::string& failure() const { return failure_; }

  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 max_size) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  void Drain();

  QFileDevice& file_;
  QByteArray pending_;
  std::string failure_;
};

}  // namespace quillory::qt
