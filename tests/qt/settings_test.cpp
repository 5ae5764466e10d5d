// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <optional>

#include "support/qtpaths.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

using support::QtPath;

class SettingsTest : public ::testing::Test {
 protected:
  QString File(const char* name) const { return QtPath(folder_, QString::fromLatin1(name)); }

  support::TempFolder folder_;
};

// Each kind of value comes back in a later run; a choice kept for each printer is kept apart for
// names that hold the characters a settings file gives a meaning of its own.
TEST_F(SettingsTest, ChoicesOutliveTheRun) {
  const QString path = File("quillory.conf");
  const QStringList printers = {"office", "queue/instance", "a=b;c", "[x] y", "Ünïcode %2F"};
  {
    Settings settings(path);
    settings.Remember(choices::kPrinterName, QStringLiteral("queue/instance"));
    settings.Remember(choices::kCopies, 3);
    settings.Remember(choices::kBookFolder, QStringLiteral("/home/u/books, drafts"));
    for (qsizetype i = 0; i < printers.size(); ++i) {
      settings.Remember(choices::kPaperPass, QString::number(i), printers[i]);
    }
    settings.Remember(choices::kPrintFile, QStringLiteral("/tmp/out.pdf"));
    settings.Forget(choices::kPrintFile);
  }
  const Settings later(path);
  EXPECT_EQ(later.Recall(choices::kPrinterName), QStringLiteral("queue/instance"));
  EXPECT_EQ(later.Recall(choices::kCopies), 3);
  EXPECT_EQ(later.Recall(choices::kBookFolder), QStringLiteral("/home/u/books, drafts"));
  for (qsizetype i = 0; i < printers.size(); ++i) {
    EXPECT_EQ(later.Recall(choices::kPaperPass, printers[i]), QString::number(i))
        << printers[i].toStdString();
  }
  EXPECT_EQ(later.Recall(choices::kPaperPass, QStringLiteral("queue")), std::nullopt);
  EXPECT_EQ(later.Recall(choices::kPrintFile), std::nullopt);
}

// A settings file written by hand or by another version: a value that is no value of its type
// counts as not remembered, and the rest is read.
TEST_F(SettingsTest, ValueOfTheWrongKindIsNotRemembered) {
  const QString path = File("quillory.conf");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[printer]\ncopies=many\nname=office\n\x01\xff garbage line\n[books\n");
  file.close();
  const Settings settings(path);
  EXPECT_EQ(settings.Recall(choices::kCopies), std::nullopt);
  EXPECT_EQ(settings.Recall(choices::kPrinterName), QStringLiteral("office"));
}

// A file that cannot be read or written: nothing is remembered and nothing fails. The paths are
// ones that even root cannot use: a folder in place of the file, a file in place of its folder.
TEST_F(SettingsTest, FileThatCannotBeUsedRemembersNothing) {
  ASSERT_TRUE(QDir().mkpath(File("folder.conf")));
  QFile blocker(File("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  for (const QString& path : {File("folder.conf"), File("not-a-folder") + "/quillory.conf"}) {
    SCOPED_TRACE(path.toStdString());
    {
      Settings settings(path);
      EXPECT_EQ(settings.Recall(choices::kCopies), std::nullopt);
      settings.Remember(choices::kCopies, 2);
    }
    EXPECT_EQ(Settings(path).Recall(choices::kCopies), std::nullopt);
  }
}

// A named pipe or a link to a device at the settings file's path is not read (a read would wait
// for a writer, or never end): nothing is remembered, and standard error says why.
TEST_F(SettingsTest, WhatIsNoRegularFileIsNotRead) {
  const QString fifo = File("fifo.conf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString zero = File("zero.conf");
  ASSERT_TRUE(QFile::link("/dev/zero", zero));
  struct Case {
    QString path;
    const char* kind;
  };
  for (const Case& c : {Case{fifo, "a named pipe"}, Case{zero, "a device"}}) {
    SCOPED_TRACE(c.kind);
    ::testing::internal::CaptureStderr();
    {
      Settings settings(c.path);
      EXPECT_EQ(settings.Recall(choices::kCopies), std::nullopt);
      settings.Remember(choices::kCopies, 2);
      EXPECT_EQ(settings.Recall(choices::kCopies), std::nullopt);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(QFile::encodeName(c.path).toStdString() + " is " + c.kind +
                        ", not a regular file, so it is not read"),
              std::string::npos)
        << said;
  }
  QFileInfo info(fifo);
  EXPECT_FALSE(info.isFile());
}

// The user's settings live in quillory/quillory.conf under $XDG_CONFIG_HOME.
TEST_F(SettingsTest, UserFileIsInTheConfigFolder) {
  const QByteArray before = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(QtPath(folder_.path())));
  {
    Settings settings;
    EXPECT_EQ(settings.Path(), File("quillory/quillory.conf"));
    settings.Remember(choices::kCopies, 2);
  }
  qputenv("XDG_CONFIG_HOME", before);
  EXPECT_TRUE(QFile::exists(File("quillory/quillory.conf")));
  EXPECT_EQ(Settings(File("quillory/quillory.conf")).Recall(choices::kCopies), 2);
}

}  // namespace
}  // namespace quillory::qt
