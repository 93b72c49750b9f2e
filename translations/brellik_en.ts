<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>Brellik</name>
    <message>
        <source>Brellik.hlp</source>
        <translation>Brellik.en.hlp</translation>
    </message>
    <message>
        <source>レベル－１ ：&#x3000;好きなスピードで永遠に</source>
        <translation>Level -1:  your own speed, no time limit</translation>
    </message>
    <message>
        <source>レベル &#x3000;０ ：&#x3000;好きなスピードで６０秒</source>
        <translation>Level 0:  your own speed for 60 seconds</translation>
    </message>
    <message>
        <source>レベル &#x3000;１ ：&#x3000;スピード「５」で３０秒</source>
        <translation>Level 1:  speed 5 for 30 seconds</translation>
    </message>
    <message>
        <source>レベル &#x3000;２ ：&#x3000;スピード「６」で３０秒</source>
        <translation>Level 2:  speed 6 for 30 seconds</translation>
    </message>
    <message>
        <source>レベル &#x3000;３ ：&#x3000;スピード「７」で４０秒</source>
        <translation>Level 3:  speed 7 for 40 seconds</translation>
    </message>
    <message>
        <source>レベル &#x3000;４ ：&#x3000;スピード「８」で４０秒</source>
        <translation>Level 4:  speed 8 for 40 seconds</translation>
    </message>
    <message>
        <source>レベル &#x3000;５ ：&#x3000;スピード「９」で３０秒</source>
        <translation>Level 5:  speed 9 for 30 seconds</translation>
    </message>
    <message>
        <source>レベル &#x3000;６ ：&#x3000;スピード「１０」で３０秒</source>
        <translation>Level 6:  speed 10 for 30 seconds</translation>
    </message>
    <message>
        <source>レベル &#x3000;７ ：&#x3000;スピード「９」で６０秒</source>
        <translation>Level 7:  speed 9 for 60 seconds</translation>
    </message>
    <message>
        <source>レベル &#x3000;８ ：&#x3000;スピード「１１」で２０秒</source>
        <translation>Level 8:  speed 11 for 20 seconds</translation>
    </message>
    <message>
        <source>レベル &#x3000;９ ：&#x3000;スピード「１０」で４５秒</source>
        <translation>Level 9:  speed 10 for 45 seconds</translation>
    </message>
    <message>
        <source>レベル １０ ：&#x3000;スピード「１１」で４０秒</source>
        <translation>Level 10:  speed 11 for 40 seconds</translation>
    </message>
    <message>
        <source>レベル １１ ：&#x3000;スピード「１０」で６０秒</source>
        <translation>Level 11:  speed 10 for 60 seconds</translation>
    </message>
    <message>
        <source>レベル １２ ：&#x3000;スピード「１２」で２０秒</source>
        <translation>Level 12:  speed 12 for 20 seconds</translation>
    </message>
    <message>
        <source>レベル １３ ：&#x3000;スピード「１０」で８０秒</source>
        <translation>Level 13:  speed 10 for 80 seconds</translation>
    </message>
    <message>
        <source>レベル １４ ：&#x3000;スピード「１１」で６０秒</source>
        <translation>Level 14:  speed 11 for 60 seconds</translation>
    </message>
    <message>
        <source>レベル １５ ：&#x3000;スピード「１２」で４０秒</source>
        <translation>Level 15:  speed 12 for 40 seconds</translation>
    </message>
    <message>
        <source>レベル １６ ：&#x3000;スピード「１３」で２０秒</source>
        <translation>Level 16:  speed 13 for 20 seconds</translation>
    </message>
    <message>
        <source>レベル １７ ：&#x3000;スピード「１１」で８０秒</source>
        <translation>Level 17:  speed 11 for 80 seconds</translation>
    </message>
    <message>
        <source>レベル １８ ：&#x3000;スピード「１３」で３０秒</source>
        <translation>Level 18:  speed 13 for 30 seconds</translation>
    </message>
    <message>
        <source>レベル １９ ：&#x3000;スピード「１２」で５０秒</source>
        <translation>Level 19:  speed 12 for 50 seconds</translation>
    </message>
    <message>
        <source>レベル ２０ ：&#x3000;スピード「１４」で１５秒</source>
        <translation>Level 20:  speed 14 for 15 seconds</translation>
    </message>
    <message>
        <source>レベル ２１ ：&#x3000;スピード「１３」で４０秒</source>
        <translation>Level 21:  speed 13 for 40 seconds</translation>
    </message>
    <message>
        <source>レベル ２２ ：&#x3000;スピード「１２」で６０秒</source>
        <translation>Level 22:  speed 12 for 60 seconds</translation>
    </message>
    <message>
        <source>レベル ２３ ：&#x3000;スピード「１４」で３０秒</source>
        <translation>Level 23:  speed 14 for 30 seconds</translation>
    </message>
    <message>
        <source>レベル ２４ ：&#x3000;スピード「１２」で８０秒</source>
        <translation>Level 24:  speed 12 for 80 seconds</translation>
    </message>
    <message>
        <source>レベル ２５ ：&#x3000;スピード「１３」で６０秒</source>
        <translation>Level 25:  speed 13 for 60 seconds</translation>
    </message>
    <message>
        <source>レベル ２６ ：&#x3000;スピード「１５」で１０秒</source>
        <translation>Level 26:  speed 15 for 10 seconds</translation>
    </message>
    <message>
        <source>レベル ２７ ：&#x3000;スピード「１４」で４０秒</source>
        <translation>Level 27:  speed 14 for 40 seconds</translation>
    </message>
    <message>
        <source>レベル ２８ ：&#x3000;スピード「１１」で１００秒</source>
        <translation>Level 28:  speed 11 for 100 seconds</translation>
    </message>
    <message>
        <source>レベル ２９ ：&#x3000;スピード「１５」で２０秒</source>
        <translation>Level 29:  speed 15 for 20 seconds</translation>
    </message>
    <message>
        <source>レベル ３０ ：&#x3000;スピード「１３」で８０秒</source>
        <translation>Level 30:  speed 13 for 80 seconds</translation>
    </message>
    <message>
        <source>レベル ３１ ：&#x3000;スピード「１４」で５０秒</source>
        <translation>Level 31:  speed 14 for 50 seconds</translation>
    </message>
    <message>
        <source>レベル ３２ ：&#x3000;スピード「１５」で３０秒</source>
        <translation>Level 32:  speed 15 for 30 seconds</translation>
    </message>
    <message>
        <source>レベル ３３ ：&#x3000;スピード「１２」で１００秒</source>
        <translation>Level 33:  speed 12 for 100 seconds</translation>
    </message>
    <message>
        <source>レベル ３４ ：&#x3000;スピード「１６」で１０秒</source>
        <translation>Level 34:  speed 16 for 10 seconds</translation>
    </message>
    <message>
        <source>レベル ３５ ：&#x3000;スピード「１４」で６０秒</source>
        <translation>Level 35:  speed 14 for 60 seconds</translation>
    </message>
    <message>
        <source>レベル ３６ ：&#x3000;スピード「１５」で４０秒</source>
        <translation>Level 36:  speed 15 for 40 seconds</translation>
    </message>
    <message>
        <source>レベル ３７ ：&#x3000;スピード「１３」で１００秒</source>
        <translation>Level 37:  speed 13 for 100 seconds</translation>
    </message>
    <message>
        <source>レベル ３８ ：&#x3000;スピード「１６」で２０秒</source>
        <translation>Level 38:  speed 16 for 20 seconds</translation>
    </message>
    <message>
        <source>レベル ３９ ：&#x3000;スピード「１４」で８０秒</source>
        <translation>Level 39:  speed 14 for 80 seconds</translation>
    </message>
    <message>
        <source>レベル ４０ ：&#x3000;スピード「１６」で３０秒</source>
        <translation>Level 40:  speed 16 for 30 seconds</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>スタート</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>経過時間 ：</source>
        <translation>Elapsed:</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>スピード ：</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>（ 約</source>
        <translation>(ca.</translation>
    </message>
    <message>
        <source>文字／分 ）</source>
        <translation>chars/min)</translation>
    </message>
    <message>
        <source>ミス ：</source>
        <translation>Miss:</translation>
    </message>
    <message>
        <source>回</source>
        <translation>×</translation>
    </message>
    <message>
        <source>６０秒経過！おめでと～。</source>
        <translation>60 seconds! Well done.</translation>
    </message>
    <message>
        <source>オールクリアー！おめでと～。</source>
        <translation>All clear! Well done.</translation>
    </message>
    <message>
        <source>そこまでぇ～。</source>
        <translation>Game over: a letter got away.</translation>
    </message>
    <message>
        <source>ステージクリアー！おめでと～。</source>
        <translation>Stage clear! Well done.</translation>
    </message>
    <message>
        <source>次のレベルに進む</source>
        <translation>Next level</translation>
    </message>
    <message>
        <source>もう一度同じレベルをやる</source>
        <translation>Same level again</translation>
    </message>
    <message>
        <source>%1 を開けません。</source>
        <translation>Cannot open %1.</translation>
    </message>
    <message>
        <source>%1が見つかりません</source>
        <translation>Cannot find %1</translation>
    </message>
    <message>
        <source>データフォルダ「%1」を作れないか、書き込めません。インストールされたデータで遊びますが、レベルとスピードは記録されません。</source>
        <translation>Cannot create or write to the data folder “%1”. The game plays with the installed data, but it will not remember the level and speed.</translation>
    </message>
    <message>
        <source>記録を見る…</source>
        <translation>View Records…</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」は、ふつうのファイルではありません（リンクかフォルダなど）。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>The stage records file “%1” is not an ordinary file (a link or a folder, for instance). The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」が壊れています。名前を変えられなかったので、そのままにしてあります。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>The stage records file “%1” is damaged. It could not be renamed, so it has been left as it is. The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」が壊れていました。「%2」と名前を変えて、同じフォルダに残してあります。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>The stage records file “%1” was damaged. It has been renamed “%2” and kept in the same folder. The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」は、ほかのプログラムが使っていて書き込めません。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>The stage records file “%1” cannot be written: another program is using it. The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」に書き込めません（読み取り専用です）。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>The stage records file “%1” cannot be written (it is read-only). The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」を書き込む空きがディスクにありません。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>There is no room left on the disk to write the stage records file “%1”. The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」は、新しい版のBrellikで作られていて、この版では書き込めません。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>The stage records file “%1” was made by a newer version of Brellik and cannot be written by this one. The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」を開けません。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>The stage records file “%1” cannot be opened. The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>このレベルの記録はまだありません。</source>
        <translation>No stages of this level recorded yet.</translation>
    </message>
    <message>
        <source>文字／分（左）</source>
        <translation>letters/min (left)</translation>
    </message>
    <message>
        <source>ミス（右）</source>
        <translation>misses (right)</translation>
    </message>
    <message>
        <source>そこまで</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>オールクリア</source>
        <translation>All cleared</translation>
    </message>
    <message>
        <source>６０秒経過</source>
        <translation>60 seconds</translation>
    </message>
    <message>
        <source>途中で閉じた</source>
        <translation>Closed midway</translation>
    </message>
    <message>
        <source>空白</source>
        <translation>space</translation>
    </message>
    <message>
        <source>タブ</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>改行</source>
        <translation>line break</translation>
    </message>
    <message>
        <source>記録ファイル「%1」は、ふつうのファイルではないので読めません。</source>
        <translation>The records file “%1” is not an ordinary file, so it cannot be read.</translation>
    </message>
    <message>
        <source>記録ファイル「%1」は壊れていて読めません。</source>
        <translation>The records file “%1” is damaged and cannot be read.</translation>
    </message>
    <message>
        <source>記録ファイル「%1」は、ほかのプログラムが使っていて読めません。</source>
        <translation>The records file “%1” cannot be read: another program is using it.</translation>
    </message>
    <message>
        <source>記録ファイル「%1」は、新しい版のBrellikで作られていて、この版では読めません。</source>
        <translation>The records file “%1” was made by a newer version of Brellik and cannot be read by this one.</translation>
    </message>
    <message>
        <source>記録ファイル「%1」を開けません。</source>
        <translation>The records file “%1” cannot be opened.</translation>
    </message>
    <message>
        <source>CSVに書き出す…</source>
        <translation>Export as CSV…</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>まだ記録がありません。ステージを遊ぶと、ここに記録が残ります。</source>
        <translation>No records yet. Play a stage and it will be recorded here.</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>レベル</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>スピード</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>ミス</source>
        <translation>Misses</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>文字／分</source>
        <translation>Letters/min</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stages</translation>
    </message>
    <message>
        <source>最高 文字／分</source>
        <translation>Best letters/min</translation>
    </message>
    <message>
        <source>平均 文字／分</source>
        <translation>Average letters/min</translation>
    </message>
    <message>
        <source>レベルごとの成績</source>
        <translation>By level</translation>
    </message>
    <message>
        <source>よく間違える文字</source>
        <translation>Letters missed most</translation>
    </message>
    <message>
        <source>最近のステージ</source>
        <translation>Recent stages</translation>
    </message>
    <message>
        <source>文字／分とミスの移り変わり</source>
        <translation>Letters per minute and misses over time</translation>
    </message>
    <message>
        <source>レベル %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>CSVに書き出す</source>
        <translation>Export as CSV</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>「%1」に書き出せませんでした。</source>
        <translation>Could not write “%1”.</translation>
    </message>
    <message>
        <source>秒数</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>文字数</source>
        <translation>Letters</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not an integer</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」は、記録が育つ大きさ（256 MiB）を超えています。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>The stage records file “%1” is larger than records ever grow (256 MiB). The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」は、ほかのプログラムに作りを変えられています（トリガーやビューなど）。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>The stage records file “%1” has been reshaped by another program (triggers or views, for instance). The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>ステージの記録ファイル「%1」の読み書きが1秒では終わらないので、止めました。ゲームはこのまま遊べますが、これからのステージは記録されません。</source>
        <translation>Reading or writing the stage records file “%1” did not finish within a second and was stopped. The game plays on as it is, but the stages from now on are not recorded.</translation>
    </message>
    <message>
        <source>記録ファイル「%1」は、記録が育つ大きさ（256 MiB）を超えているので読めません。</source>
        <translation>The records file “%1” is larger than records ever grow (256 MiB) and cannot be read.</translation>
    </message>
    <message>
        <source>記録ファイル「%1」は、ほかのプログラムに作りを変えられているので（トリガーやビューなど）読めません。</source>
        <translation>The records file “%1” has been reshaped by another program (triggers or views, for instance) and cannot be read.</translation>
    </message>
    <message>
        <source>記録ファイル「%1」は、読むのが1秒では終わらないので、止めました。</source>
        <translation>Reading the records file “%1” did not finish within a second and was stopped.</translation>
    </message>
    <message>
        <source>設定ファイルに書き込めなかったので、今のレベルとスピードは次に始めるときには残っていません。</source>
        <translation>The settings file could not be written, so the level and speed you chose will not be there the next time you start.</translation>
    </message>
    <message>
        <source>－</source>
        <comment>no value: a stage too short for one</comment>
        <translation>-</translation>
    </message>
    <message>
        <source>%1ステージ、古い順。文字／分は最高 %2、最後 %3。ミスは最多 %4、最後 %5。</source>
        <translation>Stages: %1, oldest first. Letters per minute: best %2, last %3. Misses: most %4, last %5.</translation>
    </message>
    <message>
        <source>文字の流れるフィールド</source>
        <translation>Playing field</translation>
    </message>
</context>
</TS>
