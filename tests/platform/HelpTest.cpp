// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Application.h"
#include "FileDescriptor.h"
#include "HelpWindow.h"
#include "RegularFile.h"
#include "TempFolder.h"
#include "TestPlatform.h"
#include "Widgets.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder and an application of its own. The folder is declared first, so it is
// there before the application and goes away after it.
class HelpTest : public ::testing::Test {
 protected:
  TempFolder folder;
  TestPlatform test;

  // Looks the browser up anew on each call and gives null as long as there is no help window.
  QTextBrowser* browser() const {
    const platform::HelpWindow* const help = platform::helpWindowOf(test.application);
    return help ? help->findChild<QTextBrowser*>() : nullptr;
  }
};

// Every file anything opens in a folder, as the kernel saw it.
class OpenWatch {
 public:
  // Counting starts here, so whatever was opened before the watch was made is not reported. The
  // watch covers the entries directly in the folder, not those of its subfolders. IN_NONBLOCK is
  // needed for opened() to return once the queue is empty.
  explicit OpenWatch(const fs::path& folder) : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(watch_.get(), folder.c_str(), IN_OPEN | IN_ACCESS);
  }

  // Empties the queue, so a second call tells only what happened since the first. Each event adds
  // a name and a space: a file opened and then read can show up twice. An event on the folder
  // itself carries no name and is written as ".".
  std::string opened() const {
    std::string names;
    // The events are read in place through a cast pointer, so the buffer must be aligned for them.
    alignas(inotify_event) char buffer[4096];
    ssize_t count = 0;
    // With nothing left to read, the non-blocking descriptor gives -1, which ends the loop.
    while ((count = ::read(watch_.get(), buffer, sizeof buffer)) > 0) {
      for (char* at = buffer; at < buffer + count;) {
        const auto* const event = reinterpret_cast<const inotify_event*>(at);
        names += std::string(event->len ? event->name : ".") + " ";
        // Events vary in length: len counts the name with its padding, so it, and not the length
        // of the text, leads to the next one.
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  platform::FileDescriptor watch_;
};

// Serves as the mark of a picture that was really loaded: a refused one casts to a null image of
// size 0 by 0, which never equals 3 by 2.
const QSize kPictureSize(3, 2);

// Encodes in memory: the buffer writes into bytes, which holds the whole PNG once save() returns.
std::string pngOf(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes.toStdString();
}

// resize_file needs an existing file, so an empty one is made and closed first. Growing it writes
// no content, which keeps a file past the read limit cheap.
void makeSparse(const fs::path& path, std::uintmax_t size) {
  std::ofstream{path};
  fs::resize_file(path, size);
}

// The help folder and, beside it, a folder the help must never read.
class HelpFolderTest : public HelpTest {
 protected:
  // Both paths come from the base class's folder, which is built before them. Help and outside are
  // siblings, so "../outside" in a help document leads from one to the other.
  const fs::path help = folder.path() / "Help";
  const fs::path outside = folder.path() / "outside";

  // Lays out every name the tests ask for. The writes into Help and outside come before the calls
  // that add a subfolder, pipes and links there, as those need the parent folder to exist.
  HelpFolderTest() {
    folder.write("Help/pic.png", pngOf(kPictureSize));
    folder.write("Help/other.htm", "<p>other topic</p>");
    fs::create_directory(help / "sub");
    ::mkfifo((help / "fifo").c_str(), 0644);
    // Reading this to its end would never finish, and opening a pipe for reading can block while
    // nobody writes to it; a help reader must turn both away by kind.
    fs::create_symlink("/dev/zero", help / "zero");
    // One byte past the limit, the smallest size that must be refused.
    makeSparse(help / "big.png", platform::ReadLimit::kHelp + 1);
    // A relative link target counts from the folder the link lies in, so this leads to
    // outside/secret.png. That picture has the same size as pic.png, so following the link would
    // show up in the size check.
    fs::create_symlink("../outside/secret.png", help / "escape.png");
    fs::create_symlink("../outside/secret.htm", help / "escape.htm");
    fs::create_symlink("pic.png", help / "alias.png");
    folder.write("outside/secret.png", pngOf(kPictureSize));
    folder.write("outside/secret.htm", "<p>secret</p>");
    folder.write("outside/style.css", "p { color: red }");
    ::mkfifo((outside / "fifo").c_str(), 0644);
  }

  // Opens help/index.htm, which holds `body`, through the game's own call.
  void openIndex(const std::string& body) {
    // The first words of the page are "index", which the tests look for to see that it is still
    // the one shown.
    std::string html = "<html><body><h1><a name=\"context-1\"></a>index</h1>" + body;
    for (int line = 0; line < 200; ++line) html += "<p>filler</p>";
    html += "<h2><a name=\"context-2\"></a>far down</h2>";
    // Without text below it, the second anchor could not scroll up to the top of the view.
    for (int line = 0; line < 200; ++line) html += "<p>filler</p>";
    folder.write("Help/index.htm", html + "</body></html>");
    // The name is given with a backslash, while the file was written with a slash; the application
    // has to find it all the same.
    test.application.setHelpFile("Help\\index.htm");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(test.application.HelpContext(1));
  }
};

// Names that lead out of the folder, or to what is no regular file of a help
// document's size, every way they can be written.
struct ResourceCase {
  const char* name;
  // A function, because the path of the outside folder is known only once the fixture has made it.
  std::function<std::string(const fs::path& outside)> src;
  bool shown;
};

// The first three stay inside the folder, even by way of a subfolder or a link, and must show. The
// others must not, whether they leave the folder, name another scheme or name something that is no
// fitting regular file.
const ResourceCase kPictures[] = {
    {"Inside", [](const fs::path&) { return "pic.png"; }, true},
    {"InsideThroughSubfolder", [](const fs::path&) { return "sub/../pic.png"; }, true},
    {"LinkInside", [](const fs::path&) { return "alias.png"; }, true},
    {"Fifo", [](const fs::path&) { return "fifo"; }, false},
    {"LinkToDevice", [](const fs::path&) { return "zero"; }, false},
    {"Device", [](const fs::path&) { return "/dev/zero"; }, false},
    {"Folder", [](const fs::path&) { return "sub"; }, false},
    {"PastTheCap", [](const fs::path&) { return "big.png"; }, false},
    {"SystemFile", [](const fs::path&) { return "/etc/passwd"; }, false},
    {"Absolute", [](const fs::path& o) { return (o / "secret.png").string(); }, false},
    {"FileUrl", [](const fs::path& o) { return "file://" + (o / "secret.png").string(); }, false},
    {"Up", [](const fs::path&) { return "../outside/secret.png"; }, false},
    {"UpToFifo", [](const fs::path&) { return "../outside/fifo"; }, false},
    {"LinkOut", [](const fs::path&) { return "escape.png"; }, false},
    {"Resource",
     [](const fs::path&) { return "qrc:/qt-project.org/styles/commonstyle/images/file-16.png"; },
     false},
    {"Data",
     [](const fs::path&) {
       // Carries a valid picture of the expected size, so decoding it would make the case fail.
       return "data:image/png;base64," +
              QByteArray::fromStdString(pngOf(kPictureSize)).toBase64().toStdString();
     },
     false},
    {"Web", [](const fs::path&) { return "http://127.0.0.1:9/pic.png"; }, false},
};

// The topic sits far down the document, so only a window that has really
// gone to the anchor shows it.
TEST_F(HelpTest, OpensTheDocumentAtTheContextAnchor) {
  std::string html = "<html><body><h1>Contents</h1>";
  for (int line = 0; line < 200; ++line) html += "<p>filler</p>";
  html += "<h2><a name=\"context-1\"></a>遊び方</h2><p>打つ</p>";
  for (int line = 0; line < 200; ++line) html += "<p>filler</p>";
  html += "</body></html>";
  folder.write("Help/brellik.htm", html);
  // Differs from the written name in the slash and in the case of two letters, so the lookup must
  // bridge both.
  test.application.setHelpFile("help\\Brellik.htm");

  EXPECT_TRUE(test.application.HelpContext(1));
  const platform::HelpWindow* const help = platform::helpWindowOf(test.application);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->documentText().contains(QStringLiteral("遊び方")));
  const auto* const browser = help->findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  // Above zero means the view has left the top, where "Contents" stands.
  EXPECT_GT(browser->verticalScrollBar()->value(), 0);
}

TEST_F(HelpTest, EmptyHelpFileNameDoesNothing) {
  test.application.setHelpFile("");
  EXPECT_FALSE(test.application.HelpContext(1));
  EXPECT_EQ(platform::helpWindowOf(test.application), nullptr);
}

// The call fails, yet a window opens all the same and its text names the file that was asked for.
TEST_F(HelpTest, MissingHelpFileSaysSo) {
  test.application.setHelpFile("Brellik.hlp");
  EXPECT_FALSE(test.application.HelpContext(1));
  ASSERT_NE(platform::helpWindowOf(test.application), nullptr);
  EXPECT_TRUE(platform::helpWindowOf(test.application)
                  ->documentText()
                  .contains(QStringLiteral("Brellik.hlp")));
}

TEST_F(HelpTest, DocumentsThatAreNoHelpDocumentAreMissing) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"Fifo", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
      {"Folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"LinkToDevice", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"PastTheCap", [](const fs::path& p) { makeSparse(p, platform::ReadLimit::kHelp + 1); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    // Each case has a file name of its own, so text left in the window by the case before cannot
    // satisfy the check.
    const std::string file = std::string(name) + ".hlp";
    make(folder.path() / file);
    test.application.setHelpFile(file);
    EXPECT_FALSE(test.application.HelpContext(1));
    EXPECT_TRUE(platform::helpWindowOf(test.application)
                    ->documentText()
                    .contains(QString::fromStdString(file) + QStringLiteral(" を開けません。")));
  }
}

// Asked one by one, and then all at once as the window lays out and paints
// them; Qt must not fall back on reading any name itself.
TEST_F(HelpFolderTest, ShowsPicturesFromInsideTheFolderOnly) {
  std::string images;
  for (const auto& picture : kPictures) images += "<img src=\"" + picture.src(outside) + "\">";
  images += "<link rel=\"stylesheet\" href=\"../outside/style.css\">";
  // Made after the fixture has filled the outside folder and before the page is opened, so it
  // counts just what showing the page opens.
  const OpenWatch watch(outside);
  openIndex(images);
  QTextBrowser* const shown = browser();
  ASSERT_NE(shown, nullptr);
  // Rendering the viewport forces the layout and painting that ask for the pictures.
  shown->viewport()->grab();
  for (const auto& [name, src, inside] : kPictures) {
    SCOPED_TRACE(name);
    const QUrl url(QString::fromStdString(src(outside)));
    const QVariant loaded = shown->loadResource(QTextDocument::ImageResource, url);
    // Compares both ways: a picture from inside must load at 3 by 2, and any other must not.
    EXPECT_EQ(qvariant_cast<QImage>(loaded).size() == kPictureSize, inside);
    // Asks the document as well, which may answer from what it kept while laying out the page.
    const QVariant kept = shown->document()->resource(QTextDocument::ImageResource, url);
    EXPECT_EQ(qvariant_cast<QImage>(kept).size() == kPictureSize, inside);
  }
  EXPECT_TRUE(shown->loadResource(QTextDocument::StyleSheetResource, QUrl("../outside/style.css"))
                  .toByteArray()
                  .isEmpty());
  // Not even an open is allowed, so a file opened and then rejected would fail here.
  EXPECT_EQ(watch.opened(), "");
}

TEST_F(HelpFolderTest, FollowsLinksInsideTheFolderOnly) {
  const struct {
    const char* href;
    // The start of the text after the link is followed; "index" means it was refused and the page
    // stayed.
    const char* shows;
  } links[] = {
      {"other.htm", "other topic"},
      {"sub/../other.htm", "other topic"},
      {"../outside/secret.htm", "index"},
      {"escape.htm", "index"},
      {"fifo", "index"},
      {"zero", "index"},
      {"/etc/passwd", "index"},
      {"file:///etc/passwd", "index"},
  };
  const OpenWatch watch(outside);
  for (const auto& [href, shows] : links) {
    SCOPED_TRACE(href);
    // Goes back to the index each time; otherwise "other topic" from an earlier link would still
    // be showing when a later one is refused.
    openIndex("");
    browser()->setSource(QUrl(QString::fromUtf8(href)));
    EXPECT_TRUE(browser()->toPlainText().startsWith(QString::fromUtf8(shows)));
  }
  // A document names its neighbours by relative names only: an absolute one
  // is refused even where it names a document inside the folder.
  for (const fs::path& named : {outside / "secret.htm", help / "other.htm"}) {
    SCOPED_TRACE(named.string());
    openIndex("");
    // Tries the same path in two forms: here as a file URL, and below as a bare absolute path
    // without a scheme.
    browser()->setSource(QUrl::fromLocalFile(QString::fromStdString(named.string())));
    EXPECT_TRUE(browser()->toPlainText().startsWith(QStringLiteral("index")));
    openIndex("");
    browser()->setSource(QUrl(QString::fromStdString(named.string())));
    EXPECT_TRUE(browser()->toPlainText().startsWith(QStringLiteral("index")));
  }
  EXPECT_EQ(watch.opened(), "");
}

// The player reaches a link from the keyboard: Tab to it, Return to follow.
TEST_F(HelpFolderTest, ClickedLinksWithinTheDocumentStillScroll) {
  openIndex("<p><a href=\"#context-2\">far</a> <a href=\"../outside/secret.htm\">out</a></p>");
  const OpenWatch watch(outside);
  QTextBrowser* const shown = browser();
  const int atTheTop = shown->verticalScrollBar()->value();
  QTest::keyClick(shown, Qt::Key_Tab);
  QTest::keyClick(shown, Qt::Key_Return);
  // The margin of 1000 tells a jump over the 200 filler lines from a small scroll that only brings
  // the link into view.
  EXPECT_GT(shown->verticalScrollBar()->value(), atTheTop + 1000);
  QTest::keyClick(shown, Qt::Key_Tab);
  QTest::keyClick(shown, Qt::Key_Return);
  EXPECT_TRUE(shown->toPlainText().startsWith(QStringLiteral("index")));
  EXPECT_EQ(watch.opened(), "");
}

// Back and forward as a reader goes: links followed within the document and
// to another, Alt+Left and Alt+Right on the browser and the mouse's buttons,
// each coming back to the place left; a refused link is no step, and a step
// whose document now leads out of the folder is not taken.
TEST_F(HelpFolderTest, GoesBackAndForwardThroughTheLinksFollowed) {
  openIndex("<p><a href=\"#context-2\">far</a></p>");
  QTextBrowser* const shown = browser();
  ASSERT_NE(shown, nullptr);
  const OpenWatch watch(outside);
  const auto shows = [shown](const char* start) {
    return shown->toPlainText().startsWith(QString::fromUtf8(start));
  };
  const auto scrolled = [shown] { return shown->verticalScrollBar()->value(); };
  const int top = scrolled();
  const auto back = [shown] { QTest::keyClick(shown, Qt::Key_Left, Qt::AltModifier); };
  const auto forward = [shown] { QTest::keyClick(shown, Qt::Key_Right, Qt::AltModifier); };

  QTest::keyClick(shown, Qt::Key_Tab);
  QTest::keyClick(shown, Qt::Key_Return);
  const int far = scrolled();
  ASSERT_GT(far, top + 1000);
  back();
  EXPECT_EQ(scrolled(), top);
  back();
  // Already at the first place, so a further step back changes nothing.
  EXPECT_EQ(scrolled(), top);
  forward();
  EXPECT_EQ(scrolled(), far);

  shown->setSource(QUrl("other.htm"));
  ASSERT_TRUE(shows("other topic"));
  shown->setSource(QUrl("../outside/secret.htm"));
  shown->setSource(QUrl("escape.htm"));
  // Both refused links leave the page alone. They leave no trace in the history either: the next
  // step back goes straight to the index, at the place the reader left.
  ASSERT_TRUE(shows("other topic"));
  back();
  EXPECT_TRUE(shows("index"));
  EXPECT_EQ(scrolled(), far);
  // Mouse events go to the viewport of a scroll area, while the keys above go to the browser
  // itself.
  QTest::mouseClick(shown->viewport(), Qt::BackButton);
  EXPECT_EQ(scrolled(), top);
  QTest::mouseClick(shown->viewport(), Qt::ForwardButton);
  EXPECT_EQ(scrolled(), far);
  forward();
  EXPECT_TRUE(shows("other topic"));
  forward();
  EXPECT_TRUE(shows("other topic"));

  // A new link drops the way forward.
  back();
  shown->setSource(QUrl("#context-1"));
  forward();
  // Had other.htm still been ahead, this step would have shown it.
  EXPECT_EQ(scrolled(), top);
  EXPECT_TRUE(shows("index"));

  shown->setSource(QUrl("other.htm"));
  back();
  // other.htm is now the step ahead. Swapping it for a link that leads out shows that a step is
  // checked when it is taken, not just when the link was first followed.
  fs::remove(help / "other.htm");
  fs::create_symlink("../outside/secret.htm", help / "other.htm");
  forward();
  EXPECT_TRUE(shows("index"));
  fs::remove(help / "other.htm");
  folder.write("Help/other.htm", "<p>other topic</p>");
  forward();
  // The document is good again, yet the step is not offered a second time: the refused one is gone
  // from the history.
  EXPECT_TRUE(shows("index"));
  EXPECT_EQ(watch.opened(), "");
}

}  // namespace
