// SPDX-License-Identifier: GPL-3.0-or-later
// Messages that are put together from several pieces (a failure and its reason, a drop and its
// host) speak one language throughout: English, or under a German locale German, with no English
// piece left in. Registered twice, once for each language.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <string>

#include "qt/translations.h"
#include "booklet/printer.h"
#include "qt/pdfdocument.h"
#include "qt/printfailuremessage.h"
#include "qt/qtprinter.h"
#include "qt/savefile.h"
#include "support/qtpaths.h"
#include "support/tempfolder.h"
#include "windows/bookdrop.h"

namespace quillory::app {
namespace {

namespace fs = std::filesystem;

// Read from the environment before any test runs, so one run checks one language. Only the start
// counts: de_DE.UTF-8 gives true, while C or an unset LANG gives false and so the English texts.
// The comparison holds only if InstallTranslations settles on the same language.
const bool kGerman = qgetenv("LANG").startsWith("de");

class MessagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Once for the suite, ahead of the first message: a text with no translation installed comes
    // out as its English source, which would fail the German run.
    qt::InstallTranslations(QStringLiteral(QUILLORY_DATA_DIR "/translations"));
  }

  // The PDF file at `path` printed from the book `book`: the failure's message, or empty.
  static QString PdfFailure(const QString& path, const std::string& book = {}) {
    // A new printer for each call, so that no book or output path carries over from the case
    // before.
    qt::QtPrinter printer;
    printer.SetSourceFile(book);
    printer.SetPdfOutput(path);
    printer.Print("a row");
    booklet::PrintFailure failure;
    // No expected text is empty, so a print that unexpectedly succeeds fails the comparison
    // instead of passing unnoticed.
    if (printer.EndDoc(&failure)) return {};
    // The task picks the opening words: kPage gives "The page was not printed", where kBooklet in
    // the module's case below gives "The booklet was not printed".
    return qt::PrintFailureMessage(failure, qt::PrintTask::kPage);
  }

  support::TempFolder folder_;
  // Initialised from folder_, so it must stay declared after it.
  const fs::path dir_ = folder_.path();
};

TEST_F(MessagesTest, SpeakOneLanguageThroughout) {
  support::WriteFile(dir_ / "book.txt", "a row\r\n");
  fs::create_directory(dir_ / "shelf");
  // The link's own name differs from the book's, so the refusal expected below, "It is the book
  // itself", depends on where the link leads.
  fs::create_symlink(dir_ / "book.txt", dir_ / "link-to-book.pdf");
  // The target is relative and is never created: the link dangles, and the message must still
  // quote the target as the link holds it.
  fs::create_symlink("elsewhere.pdf", dir_ / "link.pdf");
  const std::string book = (dir_ / "book.txt").string();
  // The message is a function, so each one is built inside the loop, under its own trace. In both
  // expected texts DIR stands for the test's temporary folder.
  struct Case {
    const char* name;
    std::function<QString()> message;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {"SavingOntoAFolder",
       [&] { return QString::fromStdString(qt::RefusedTarget((dir_ / "shelf").string())); },
       "It is a folder, not a regular file.", "Es ist ein Ordner, keine gewöhnliche Datei."},
      {"SavingIntoAMissingFolder",
       [&] {
         // The folder "gone" is never created, so the save has to fail; its reason alone is
         // compared.
         platform::FileError error;
         qt::SaveTextFile((dir_ / "gone/book.txt").string(), "text", qt::LineEnd::kLf, &error);
         return QString::fromStdString(error.reason);
       },
       "The folder DIR/gone does not exist.", "Der Ordner DIR/gone existiert nicht."},
      {"PdfOntoTheBook",
       [&] { return PdfFailure(support::QtPath(dir_ / "link-to-book.pdf"), book); },
       "The page was not printed: the PDF file \"DIR/link-to-book.pdf\" would take the place of "
       "what is there (It is the book itself).\n\n"
       "Choose another file in Printer Setup, and print again.",
       "Die Seite wurde nicht gedruckt: die PDF-Datei „DIR/link-to-book.pdf“ würde ersetzen, "
       "was dort schon liegt (Es ist das Buch selbst).\n\n"
       "Wählen Sie in der Druckereinrichtung eine andere Datei, und drucken Sie erneut."},
      {"PdfOntoALink", [&] { return PdfFailure(support::QtPath(dir_ / "link.pdf")); },
       "The page was not printed: the PDF file \"DIR/link.pdf\" would take the place of what is "
       "there (It is a symbolic link to elsewhere.pdf).\n\n"
       "Choose another file in Printer Setup, and print again.",
       "Die Seite wurde nicht gedruckt: die PDF-Datei „DIR/link.pdf“ würde ersetzen, was dort "
       "schon liegt (Es ist eine symbolische Verknüpfung auf elsewhere.pdf).\n\n"
       "Wählen Sie in der Druckereinrichtung eine andere Datei, und drucken Sie erneut."},
      {"PdfInAMissingFolder", [&] { return PdfFailure(support::QtPath(dir_ / "gone/out.pdf")); },
       "The page was not printed: the folder of the PDF file \"DIR/gone/out.pdf\" does not "
       "exist.\n\n"
       "Choose a file in a folder that exists in Printer Setup, and print again.",
       "Die Seite wurde nicht gedruckt: der Ordner der PDF-Datei „DIR/gone/out.pdf“ existiert "
       "nicht.\n\n"
       "Wählen Sie in der Druckereinrichtung eine Datei in einem vorhandenen Ordner, und drucken "
       "Sie erneut."},
      {"AModuleOthersMayChange",
       [] {
         booklet::PrintFailure failure;
         failure.kind = booklet::PrintFailure::Kind::kNoModule;
         failure.device = "/opt/q/lib/quillory/printserver.so";
         // Translated here, in the context PrintServer, because the reason is quoted inside the
         // finished message: left in English, it would show up in the middle of the German
         // sentence. The folder is filled in after the translation.
         failure.reason =
             QCoreApplication::translate("PrintServer", "other users may write in its folder %1")
                 .arg(QStringLiteral("/opt/q"))
                 .toStdString();
         return qt::PrintFailureMessage(failure, qt::PrintTask::kBooklet);
       },
       "The booklet was not printed: the program's print server module "
       "\"/opt/q/lib/quillory/printserver.so\" was not loaded (other users may write in its "
       "folder /opt/q).\n\n"
       "Reinstall the program (its package, quillory), so that the module is in its place and "
       "only its owner may change it. Or choose Print to File (PDF) in Printer Setup.",
       "Das Heft wurde nicht gedruckt: das Druckservermodul "
       "„/opt/q/lib/quillory/printserver.so“ des Programms wurde nicht geladen (andere Benutzer "
       "können in seinen Ordner /opt/q schreiben).\n\n"
       "Installieren Sie das Programm (sein Paket quillory) neu, damit das Modul an seinem Platz "
       "ist und nur sein Eigentümer es ändern kann. Oder wählen Sie in der Druckereinrichtung "
       "„In PDF-Datei drucken“."},
      {"ADropFromAnotherComputer",
       [] {
         // The host in the URL makes this a file of another computer; the path need not exist
         // here.
         return windows::DroppedBook({QUrl(QStringLiteral("file://otherhost/home/u/book.txt"))})
             .refusal;
       },
       "file://otherhost/home/u/book.txt is on the computer otherhost, not on this one, so it "
       "cannot be loaded. Copy it to this computer first, then drop the copy on the window.",
       "file://otherhost/home/u/book.txt liegt auf dem Computer otherhost, nicht auf diesem, und "
       "kann daher nicht geladen werden. Kopieren Sie die Datei zuerst auf diesen Computer und "
       "ziehen Sie dann die Kopie auf das Fenster."},
  };
  const QString dir = support::QtPath(dir_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The German texts hold umlauts and low quotation marks, so the bytes are decoded as UTF-8.
    const QString expected = QString::fromUtf8(kGerman ? c.german : c.english);
    // The folder goes into a copy of the expected text, and the message itself is compared
    // untouched. With the folder /tmp/x, "DIR/gone" becomes "/tmp/x/gone". A mismatch does not
    // stop the loop, so the remaining cases still run.
    EXPECT_EQ(c.message().toStdString(),
              QString(expected).replace(QStringLiteral("DIR"), dir).toStdString());
  }
}

}  // namespace
}  // namespace quillory::app
