// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTextBrowser>
#include <filesystem>
#include <optional>

namespace platform {

// Shows a help document and reads nothing but the regular files in the
// document's own folder: every picture, style sheet and linked document is a
// name relative to the document shown, and one that leads elsewhere (an
// absolute path, "..", a link out of the folder, a scheme of any kind) or to
// no regular file of a help document's size shows nothing. Qt's own ways of
// finding files (search paths, the source's folder, the current folder) are
// never asked.
class HelpBrowser final : public QTextBrowser {
 public:
  explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

  // Shows the document, whose folder is from now on all the help may read;
  // false, and nothing new shown, when the document is refused.
  bool showDocument(const std::filesystem::path& document);

  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  // Every way to another document (a click, setSource, going back) ends here.
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

 private:
  bool display(const std::filesystem::path& canonical);
  std::optional<std::filesystem::path> insideFolder(const QUrl& name) const;

  std::filesystem::path folder_;    // canonical: what the help may read lies below it
  std::filesystem::path document_;  // canonical: the document shown
};

}  // namespace platform
