// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "HelpBrowser.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <system_error>

#include "RegularFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::optional<QByteArray> readHelpFile(const fs::path& path) {
  const auto content = readRegularFile(path, ReadLimit::kHelp);
  if (!content) return std::nullopt;
  return QByteArray(content->data(), static_cast<qsizetype>(content->size()));
}

bool liesBelow(const fs::path& folder, const fs::path& path) {
  const auto [inFolder, inPath] =
      std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return inFolder == folder.end() && inPath != path.end();
}

// Qt loads a picture by its name itself when the answer is no picture, so a
// refused one is answered with a picture of nothing.
QImage pictureOf(const std::optional<QByteArray>& bytes) {
  QImage picture;
  if (bytes) picture.loadFromData(*bytes);
  if (!picture.isNull()) return picture;
  QImage nothing(1, 1, QImage::Format_ARGB32);
  nothing.fill(Qt::transparent);
  return nothing;
}

}  // namespace

bool HelpBrowser::showDocument(const fs::path& document) {
  std::error_code error;
  const fs::path canonical = fs::canonical(document, error);
  if (error || !display(canonical)) return false;
  folder_ = canonical.parent_path();
  back_.clear();
  forward_.clear();
  return true;
}

bool HelpBrowser::display(const fs::path& canonical) {
  const auto content = readHelpFile(canonical);
  if (!content) return false;
  document_ = canonical;
  setHtml(QString::fromUtf8(*content));
  return true;
}

// The answer is never a null variant: Qt would then read the file itself.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  const auto path = insideFolder(name);
  const auto bytes = path ? readHelpFile(*path) : std::nullopt;
  if (type == QTextDocument::ImageResource) return pictureOf(bytes);
  return bytes.value_or(QByteArray());
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType) {
  const Place left = here();
  if (!name.path().isEmpty()) {
    const auto path = insideFolder(name);
    if (!path) return;
    if (*path != document_ && !display(*path)) return;
  }
  if (name.hasFragment()) scrollToAnchor(name.fragment(QUrl::FullyDecoded));
  back_.push_back(left);
  forward_.clear();
}

void HelpBrowser::keyPressEvent(QKeyEvent* event) {
  const bool alt = event->modifiers() == Qt::AltModifier;
  if (alt && event->key() == Qt::Key_Left) {
    goTo(back_, forward_);
  } else if (alt && event->key() == Qt::Key_Right) {
    goTo(forward_, back_);
  } else {
    QTextBrowser::keyPressEvent(event);
  }
}

void HelpBrowser::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::BackButton) {
    goTo(back_, forward_);
  } else if (event->button() == Qt::ForwardButton) {
    goTo(forward_, back_);
  } else {
    QTextBrowser::mousePressEvent(event);
  }
}

HelpBrowser::Place HelpBrowser::here() const { return {document_, verticalScrollBar()->value()}; }

// The document is read afresh, and only while it still lies in the folder as
// a help document; where it no longer does, the player stays where they are
// and that place is forgotten.
void HelpBrowser::goTo(std::vector<Place>& from, std::vector<Place>& to) {
  if (from.empty()) return;
  const Place left = here();
  const Place place = from.back();
  from.pop_back();
  std::error_code error;
  const fs::path path = fs::weakly_canonical(place.document, error);
  if (error || !liesBelow(folder_, path)) return;
  if (path != document_ && !display(path)) return;
  to.push_back(left);
  verticalScrollBar()->setValue(place.scrolled);
}

std::optional<fs::path> HelpBrowser::insideFolder(const QUrl& name) const {
  if (document_.empty() || !name.scheme().isEmpty() || !name.authority().isEmpty()) {
    return std::nullopt;
  }
  const fs::path relative = name.path(QUrl::FullyDecoded).toStdString();
  if (relative.empty() || relative.is_absolute()) return std::nullopt;
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(document_.parent_path() / relative, error);
  if (error || !liesBelow(folder_, resolved)) return std::nullopt;
  return resolved;
}

}  // namespace platform
