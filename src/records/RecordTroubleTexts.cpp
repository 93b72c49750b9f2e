// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "RecordTroubleTexts.h"

#include "Translatable.h"

namespace platform {
namespace {

// Turns a RecordTrouble into the Japanese sentence the player reads. One set of patterns serves
// the game, which plays on without recording, and a shorter one serves the window that only reads.
// Both public functions work alike: the trouble's kind picks a pattern, and Message::composed gets
// it together with the file names to put in. Nothing is kept between calls.
const char* keepingPattern(const RecordTrouble& trouble) {
  // clang-format off
  switch (trouble.kind) {
    case RecordTrouble::Kind::NotAFile:
      return TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」は、ふつうのファイルではありません（リンクかフォルダなど）。ゲームはこのまま遊べますが、これからのステージは記録されません。");
    case RecordTrouble::Kind::Damaged:
      // An empty keptAs means the rename failed, so that pattern says the file was left in place
      // and has no %2; the other names the new file through %2.
      return trouble.keptAs.empty()
          ? TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」が壊れています。名前を変えられなかったので、そのままにしてあります。ゲームはこのまま遊べますが、これからのステージは記録されません。")
          : TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」が壊れていました。「%2」と名前を変えて、同じフォルダに残してあります。ゲームはこのまま遊べますが、これからのステージは記録されません。");
    case RecordTrouble::Kind::Locked:
      return TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」は、ほかのプログラムが使っていて書き込めません。ゲームはこのまま遊べますが、これからのステージは記録されません。");
    case RecordTrouble::Kind::ReadOnly:
      return TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」に書き込めません（読み取り専用です）。ゲームはこのまま遊べますが、これからのステージは記録されません。");
    case RecordTrouble::Kind::DiskFull:
      return TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」を書き込む空きがディスクにありません。ゲームはこのまま遊べますが、これからのステージは記録されません。");
    case RecordTrouble::Kind::Newer:
      return TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」は、新しい版のBrellikで作られていて、この版では書き込めません。ゲームはこのまま遊べますが、これからのステージは記録されません。");
    case RecordTrouble::Kind::TooLarge:
      // The size is written into the sentence, here and in readingPattern, so a changed limit
      // needs both texts changed.
      return TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」は、記録が育つ大きさ（256 MiB）を超えています。ゲームはこのまま遊べますが、これからのステージは記録されません。");
    case RecordTrouble::Kind::Altered:
      return TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」は、ほかのプログラムに作りを変えられています（トリガーやビューなど）。ゲームはこのまま遊べますが、これからのステージは記録されません。");
    case RecordTrouble::Kind::TooSlow:
      // The one second is part of the text, not taken from kStatementBoundMs (1000), so the two
      // have to change together.
      return TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」の読み書きが1秒では終わらないので、止めました。ゲームはこのまま遊べますが、これからのステージは記録されません。");
    // Listed instead of a default label, so that a compiler warning about unhandled enumerators
    // can point here when a kind is added.
    case RecordTrouble::Kind::Unusable:
      break;
  }
  return TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」を開けません。ゲームはこのまま遊べますが、これからのステージは記録されません。");
  // clang-format on
}

const char* readingPattern(const RecordTrouble& trouble) {
  switch (trouble.kind) {
    case RecordTrouble::Kind::NotAFile:
      return TRANSLATABLE("Brellik",
                          "記録ファイル「%1」は、ふつうのファイルではないので読めません。");
    case RecordTrouble::Kind::Damaged:
      // keptAs plays no part here, since opening to read never moves a damaged file aside.
      return TRANSLATABLE("Brellik", "記録ファイル「%1」は壊れていて読めません。");
    case RecordTrouble::Kind::Locked:
      return TRANSLATABLE("Brellik",
                          "記録ファイル「%1」は、ほかのプログラムが使っていて読めません。");
    case RecordTrouble::Kind::Newer:
      return TRANSLATABLE(
          "Brellik",
          "記録ファイル「%1」は、新しい版のBrellikで作られていて、この版では読めません。");
    case RecordTrouble::Kind::TooLarge:
      return TRANSLATABLE(
          "Brellik",
          "記録ファイル「%1」は、記録が育つ大きさ（256 MiB）を超えているので読めません。");
    case RecordTrouble::Kind::Altered:
      // The literal is split between % and 1; adjacent literals are joined, so the pattern still
      // holds %1.
      return TRANSLATABLE(
          "Brellik",
          "記録ファイル「%"
          "1」は、ほかのプログラムに作りを変えられているので（トリガーやビューなど）読めません。");
    case RecordTrouble::Kind::TooSlow:
      return TRANSLATABLE("Brellik",
                          "記録ファイル「%1」は、読むのが1秒では終わらないので、止めました。");
    // Takes ReadOnly, DiskFull and Unusable, and would take a newly added kind without a
    // compiler's notice.
    default:
      return TRANSLATABLE("Brellik", "記録ファイル「%1」を開けません。");
  }
}

AnsiString nameOf(const std::filesystem::path& file) { return toAnsi(file.string()); }

}  // namespace

Message recordTroubleMessage(const RecordTrouble& trouble, const std::filesystem::path& file) {
  // Both names are passed for every kind, though only the moved-aside pattern has a %2. That one
  // is cut to its last part, as the sentence says it lies in the same folder: "/a/b.old" becomes
  // "b.old", while %1 keeps the path as given.
  return Message::composed(keepingPattern(trouble),
                           {nameOf(file), nameOf(trouble.keptAs.filename())});
}

Message readingTroubleMessage(const RecordTrouble& trouble, const std::filesystem::path& file) {
  return Message::composed(readingPattern(trouble), {nameOf(file)});
}

}  // namespace platform
