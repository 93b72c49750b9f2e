// SPDX-FileCopyrightText: 2026 The Brellik developers
// SPDX-License-Identifier: MIT

#include "RecordTroubleTexts.h"

#include "Translatable.h"

namespace platform {

// In the order of recordTroublePattern's choice below.
// clang-format off
const char* const kRecordTroublePatterns[11] = {
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」は、ふつうのファイルではありません（リンクかフォルダなど）。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」が壊れています。名前を変えられなかったので、そのままにしてあります。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」が壊れていました。「%2」と名前を変えて、同じフォルダに残してあります。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」は、ほかのプログラムが使っていて書き込めません。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」に書き込めません（読み取り専用です）。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」を書き込む空きがディスクにありません。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」は、新しい版のBrellikで作られていて、この版では書き込めません。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」を開けません。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」は、記録が育つ大きさ（256 MiB）を超えています。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」は、ほかのプログラムに作りを変えられています（トリガーやビューなど）。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
    TRANSLATABLE("Brellik", "ステージの記録ファイル「%1」の読み書きが1秒では終わらないので、止めました。ゲームはこのまま遊べますが、これからのステージは記録されません。"),
};
// clang-format on

const char* recordTroublePattern(const RecordTrouble& trouble) {
  // The indices are positions in the table above, so moving a text there means changing its number
  // here. There is no default branch, which lets a compiler warn when a new kind is not handled.
  switch (trouble.kind) {
    case RecordTrouble::Kind::NotAFile:
      return kRecordTroublePatterns[0];
    case RecordTrouble::Kind::Damaged:
      // An empty keptAs selects the text saying the file could not be renamed, which uses %1
      // alone. Otherwise the text names the renamed file too, so the caller must supply keptAs as
      // %2.
      return kRecordTroublePatterns[trouble.keptAs.empty() ? 1 : 2];
    case RecordTrouble::Kind::Locked:
      return kRecordTroublePatterns[3];
    case RecordTrouble::Kind::ReadOnly:
      return kRecordTroublePatterns[4];
    case RecordTrouble::Kind::DiskFull:
      return kRecordTroublePatterns[5];
    case RecordTrouble::Kind::Newer:
      return kRecordTroublePatterns[6];
    // The numbering skips from 6 to 8 because 7 is the general text returned after the switch.
    case RecordTrouble::Kind::TooLarge:
      return kRecordTroublePatterns[8];
    case RecordTrouble::Kind::Altered:
      return kRecordTroublePatterns[9];
    case RecordTrouble::Kind::TooSlow:
      return kRecordTroublePatterns[10];
    // Leaves the switch for the general text, which says just that the file can't be opened.
    case RecordTrouble::Kind::Unusable:
      break;
  }
  // Also reached by a value outside the named kinds, so the result is never null.
  return kRecordTroublePatterns[7];
}

}  // namespace platform
