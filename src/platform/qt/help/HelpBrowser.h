// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTextBrowser>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// Shows a help document and reads nothing but the regular files in the
// document's own folder: every picture, style sheet and linked document is a
// name relative to the document shown, and one that leads elsewhere (an
// absolute path, "..", a link out of the folder, a scheme of any kind) or to
// no regular file of a help document's size shows nothing. Qt's own ways of
// finding files (search paths, the source's folder, the current folder) are
// never asked.
//
// Every link followed is remembered, so the player goes back (Alt+Left, the
// mouse's back button) and forward again (Alt+Right, its forward button) to
// the document and the place in it they left, as long as that document is
// still a help document in the folder.
class HelpBrowser final : public QTextBrowser {
 public:
  explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

  // Shows the document, whose folder is from now on all the help may read,
  // with no way back; false, and nothing new shown, when it is refused.
  bool showDocument(const std::filesystem::path& document);

  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  // Every way to another document or anchor (a click, setSource) ends here.
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Where the player was: a document, and how far down it they had scrolled.
  struct Place {
    std::filesystem::path document;
    int scrolled = 0;
  };

  bool display(const std::filesystem::path& canonical);
  std::optional<std::filesystem::path> insideFolder(const QUrl& name) const;
  Place here() const;
  // Goes to the latest place of `from`, keeping where the player is in `to`.
  void goTo(std::vector<Place>& from, std::vector<Place>& to);

  std::filesystem::path folder_;    // canonical: what the help may read lies below it
  std::filesystem::path document_;  // canonical: the document shown
  std::vector<Place> back_;         // the latest last
  std::vector<Place> forward_;      // the next last
};

}  // namespace platform
