<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>CardTexts</name>
    <message>
        <source>1 window</source>
        <translation>ウィンドウ 1 個</translation>
    </message>
    <message>
        <source>%1 windows</source>
        <translation>ウィンドウ %1 個</translation>
    </message>
    <message>
        <source>Layout %1</source>
        <translation>レイアウト %1</translation>
    </message>
    <message>
        <source>Layout %1: %2</source>
        <translation>レイアウト %1: %2</translation>
    </message>
    <message>
        <source>Canvas %1 (%2)</source>
        <translation>キャンバス %1 (%2)</translation>
    </message>
    <message>
        <source>Canvas %1</source>
        <translation>キャンバス %1</translation>
    </message>
</context>
<context>
    <name>DesktopFiles</name>
    <message>
        <source>Information</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Drop one file at a time: %1 files were dropped, none was opened.</source>
        <translation>ファイルは 1 つずつドロップしてください。%1 個のファイルがドロップされたため、どれも開きませんでした。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not opened: finish the layout in the editor (Decision or Cancel) first.</source>
        <translation>「%1」は開きませんでした。先に編集中のレイアウトを終えてください (決定またはキャンセル)。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not opened: only layout edit data (.mvdata) and layout packages (.mvpak) can be opened here.</source>
        <translation>「%1」は開きませんでした。ここで開けるのはレイアウト編集データ (.mvdata) とレイアウトパッケージ (.mvpak) だけです。</translation>
    </message>
</context>
<context>
    <name>FindingText</name>
    <message>
        <source>Window %1 is hidden completely by the windows above it (%2): raise it, move it or delete it.</source>
        <translation>ウィンドウ %1 は上のウィンドウ (%2) に完全に隠れています。上の層へ移すか、動かすか、削除してください。</translation>
    </message>
    <message>
        <source>The layout has no windows: add one or delete the layout.</source>
        <translation>レイアウトにウィンドウがありません。ウィンドウを追加するか、レイアウトを削除してください。</translation>
    </message>
    <message>
        <source>Window %1 is %2:1, not %3, so the receiver stretches or letterboxes the picture: fit it to the aspect.</source>
        <translation>ウィンドウ %1 は %2:1 で %3 ではないため、受信機は映像を引き伸ばすか黒帯を付けて表示します。アスペクト比に合わせてください。</translation>
    </message>
    <message>
        <source>Window %1 has an edge between two pixels of %2x%3: move it onto whole pixels.</source>
        <translation>ウィンドウ %1 の辺が %2x%3 のピクセルの間にあります。整数ピクセル上に移してください。</translation>
    </message>
    <message>
        <source>Layout %1 repeats layout %2: change or delete one of them.</source>
        <translation>レイアウト %1 はレイアウト %2 と同じです。どちらかを変更するか削除してください。</translation>
    </message>
    <message>
        <source>Window %1 hides part of window %2: check that this is meant.</source>
        <translation>ウィンドウ %1 がウィンドウ %2 の一部を隠しています。意図どおりか確認してください。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>注記</translation>
    </message>
    <message>
        <source>1 error</source>
        <translation>エラー 1 件</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>エラー %1 件</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>警告 1 件</translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation>警告 %1 件</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>…ほか %1 件</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos;</source>
        <comment>window number and label</comment>
        <translation>%1「%2」</translation>
    </message>
    <message>
        <source>%1 of &apos;%2&apos;</source>
        <comment>window of a titled layout</comment>
        <translation>「%2」の %1</translation>
    </message>
    <message>
        <source>The layout &apos;%1&apos; has no windows: add one or delete the layout.</source>
        <translation>レイアウト「%1」にウィンドウがありません。追加するか、レイアウトを削除してください。</translation>
    </message>
    <message>
        <source>Window %1 has the same label as window %2: give each window a label of its own.</source>
        <translation>ウィンドウ %1 のラベルはウィンドウ %2 と同じです。ウィンドウごとに別のラベルを付けてください。</translation>
    </message>
    <message>
        <source>Window %1 has a label of %2 characters; a multiviewer shows about %3: shorten it.</source>
        <translation>ウィンドウ %1 のラベルは %2 文字です。マルチビューアーが表示できるのは約 %3 文字です。短くしてください。</translation>
    </message>
</context>
<context>
    <name>LayoutFiles</name>
    <message>
        <source>Layout Edit Data</source>
        <translation>レイアウト編集データ</translation>
    </message>
    <message>
        <source>Mulitiview Data files (*.mvdata)</source>
        <translation>マルチビューデータ ファイル (*.mvdata)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>The settings file cannot be read.</source>
        <translation>設定ファイルを読めません。</translation>
    </message>
    <message>
        <source>The layout package could not be saved.</source>
        <translation>レイアウトデータを保存できませんでした。</translation>
    </message>
    <message>
        <source>The layout edit data could not be saved.</source>
        <translation>レイアウト編集データを保存できませんでした。</translation>
    </message>
    <message>
        <source>The layout edit data could not be loaded.</source>
        <translation>レイアウト編集データを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Layout Package</source>
        <translation>レイアウトデータ</translation>
    </message>
    <message>
        <source>MVlayout files (*.mvpak)</source>
        <translation>MVlayout ファイル (*.mvpak)</translation>
    </message>
    <message>
        <source>The layout package could not be read.</source>
        <translation>レイアウトデータを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Reading the layout package…</source>
        <translation>レイアウトデータを読み込んでいます…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>cannot write into %1</source>
        <translation>%1 に書き込めません</translation>
    </message>
</context>
<context>
    <name>NameTextReason</name>
    <message>
        <source>A label has at most %1 characters.</source>
        <translation>ラベルは %1 文字までです。</translation>
    </message>
    <message>
        <source>A label cannot hold control characters such as tabs or line breaks.</source>
        <translation>ラベルにタブや改行などの制御文字は使えません。</translation>
    </message>
    <message>
        <source>The label is not valid text.</source>
        <translation>ラベルが正しい文字列ではありません。</translation>
    </message>
    <message>
        <source>A title has at most %1 characters.</source>
        <translation>タイトルは %1 文字までです。</translation>
    </message>
    <message>
        <source>A title cannot hold control characters such as tabs or line breaks.</source>
        <translation>タイトルにタブや改行などの制御文字は使えません。</translation>
    </message>
    <message>
        <source>The title is not valid text.</source>
        <translation>タイトルが正しい文字列ではありません。</translation>
    </message>
</context>
<context>
    <name>PrintText</name>
    <message>
        <source>%1 (unsaved changes)</source>
        <translation>%1 (未保存の変更あり)</translation>
    </message>
</context>
<context>
    <name>ReferenceSizeBar</name>
    <message>
        <source>Canvas aspect ratio: %1</source>
        <translation>キャンバスのアスペクト比: %1</translation>
    </message>
    <message>
        <source>Canvas aspect ratio: 16:9 (1.78)</source>
        <translation>キャンバスのアスペクト比: 16:9 (1.78)</translation>
    </message>
</context>
<context>
    <name>SaveQuestion</name>
    <message>
        <source>Layouts %1 have errors: a receiver would show them wrong (see the badges on their cards).
Save anyway?</source>
        <translation>レイアウト %1 にエラーがあり、受信機で正しく表示されません (カードのバッジを参照)。
このまま保存しますか？</translation>
    </message>
    <message>
        <source>Layout checks</source>
        <translation>レイアウトチェック</translation>
    </message>
</context>
<context>
    <name>SheetText</name>
    <message>
        <source>unsaved</source>
        <translation>未保存</translation>
    </message>
    <message>
        <source>Page %1 / %2</source>
        <translation>%1 / %2 ページ</translation>
    </message>
    <message>
        <source>Layout %1: %2</source>
        <translation>レイアウト %1: %2</translation>
    </message>
    <message>
        <source>Canvas %1 × %2 px</source>
        <translation>キャンバス %1 × %2 px</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>縦横比</translation>
    </message>
    <message>
        <source>No layouts to show.</source>
        <translation>表示するレイアウトがありません。</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
</context>
<context>
    <name>StartArgumentsText</name>
    <message>
        <source>custom_mv_layout_tool: %1
Try &apos;custom_mv_layout_tool --help&apos;.</source>
        <translation>custom_mv_layout_tool: %1
使い方は &apos;custom_mv_layout_tool --help&apos; で表示します。</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>不明なオプション「%1」です</translation>
    </message>
    <message>
        <source>only one file can be opened</source>
        <translation>開けるファイルは 1 つだけです</translation>
    </message>
    <message>
        <source>unknown language &quot;%1&quot; (use %2)</source>
        <translation>不明な言語「%1」です (%2 のいずれかを指定してください)</translation>
    </message>
    <message>
        <source>Usage: custom_mv_layout_tool [OPTION]... [FILE.mvdata | FILE.mvpak]
Designs multiview layouts. Opens FILE.mvdata, or imports the layouts of the layout
package FILE.mvpak, when one is given.

  --language LANG  show the editor in LANG: en (English) or ja (Japanese);
                   without it, the desktop&apos;s language decides
  --help           print this help and quit
  --version        print the version and quit
</source>
        <translation>使い方: custom_mv_layout_tool [オプション]... [FILE.mvdata | FILE.mvpak]
マルチビューのレイアウトを作成します。FILE.mvdata を指定するとそのファイルを開き、
レイアウトパッケージ FILE.mvpak を指定するとそのレイアウトを取り込みます。

  --language LANG  表示する言語: en (英語) または ja (日本語)
                   指定しないときはデスクトップの言語に従います
  --help           このヘルプを表示して終了します
  --version        バージョンを表示して終了します
</translation>
    </message>
    <message>
        <source>Licence: MIT licence. Copyright the KIV-VELA Multiview Layout Editor authors.</source>
        <translation>ライセンス: MIT ライセンス. 著作権者: KIV-VELA Multiview Layout Editor の作者.</translation>
    </message>
</context>
<context>
    <name>WindowTool</name>
    <message>
        <source>New window</source>
        <translation>ウィンドウの追加</translation>
    </message>
    <message>
        <source>Move window</source>
        <translation>ウィンドウの移動</translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation>ウィンドウのサイズ変更</translation>
    </message>
    <message>
        <source>Move windows</source>
        <translation>ウィンドウの移動</translation>
    </message>
    <message>
        <source>Snap to guides</source>
        <translation>ガイドへのスナップ</translation>
    </message>
</context>
<context>
    <name>kiv::app::CloseGuard</name>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>There are unsaved changes.
Save them before quitting?</source>
        <translation>保存されていない変更があります。
終了する前に保存しますか？</translation>
    </message>
    <message>
        <source>The last session did not end normally.
Restore the unsaved layouts?</source>
        <translation>前回の編集は正常に終了しませんでした。
保存されていないレイアウトを復元しますか？</translation>
    </message>
    <message>
        <source>There are unsaved changes.
Save them before opening another file?</source>
        <translation>保存されていない変更があります。
別のファイルを開く前に保存しますか？</translation>
    </message>
</context>
<context>
    <name>kiv::app::MainWindow</name>
    <message>
        <source>KIV-VELA Multiview Layout Editor %1</source>
        <translation>KIV-VELA Multiview Layout Editor %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>このプログラムについて</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>New window (in the editor)</source>
        <translation>新しいウィンドウ (エディター)</translation>
    </message>
    <message>
        <source>Delete the selected windows (in the editor)</source>
        <translation>選択したウィンドウを削除 (エディター)</translation>
    </message>
    <message>
        <source>Raise the window a layer</source>
        <translation>ウィンドウを 1 層上へ</translation>
    </message>
    <message>
        <source>Lower the window a layer</source>
        <translation>ウィンドウを 1 層下へ</translation>
    </message>
    <message>
        <source>Copy the selected windows</source>
        <translation>選択したウィンドウをコピー</translation>
    </message>
    <message>
        <source>Paste windows</source>
        <translation>ウィンドウを貼り付け</translation>
    </message>
    <message>
        <source>Arrows — move the selected windows; with Shift, resize them</source>
        <translation>矢印キー — 選択したウィンドウを移動 (Shift でサイズを変更)</translation>
    </message>
    <message>
        <source>This box</source>
        <translation>この画面</translation>
    </message>
    <message>
        <source>Built with Qt %1.</source>
        <translation>Qt %1 で構築。</translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation>ログ: %1</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>設定: %1</translation>
    </message>
    <message>
        <source>Remembered files and folders: %1</source>
        <translation>記憶しているファイルとフォルダー: %1</translation>
    </message>
    <message>
        <source>No files opened yet</source>
        <translation>まだ開いたファイルはありません</translation>
    </message>
    <message>
        <source>Saved %1 and %2</source>
        <translation>%1 と %2 を保存しました</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>A collection holds at most %1 layouts. Delete one to make room.</source>
        <translation>レイアウトは %1 個までです。追加するには 1 つ削除してください。</translation>
    </message>
    <message>
        <source>Layouts</source>
        <translation>レイアウト一覧</translation>
    </message>
</context>
<context>
    <name>kiv::core::LayoutTemplates</name>
    <message>
        <source>Full screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>2 side by side</source>
        <translation>左右 2 分割</translation>
    </message>
    <message>
        <source>2 x 2</source>
        <translation>2 x 2 分割</translation>
    </message>
    <message>
        <source>3 x 3</source>
        <translation>3 x 3 分割</translation>
    </message>
    <message>
        <source>4 x 4</source>
        <translation>4 x 4 分割</translation>
    </message>
    <message>
        <source>1 + 5</source>
        <translation>大 1 + 小 5</translation>
    </message>
    <message>
        <source>1 + 7</source>
        <translation>大 1 + 小 7</translation>
    </message>
    <message>
        <source>1 + 3 on the right</source>
        <translation>大 1 + 右に小 3</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>ピクチャーインピクチャー</translation>
    </message>
    <message>
        <source>3 columns</source>
        <translation>左右 3 分割</translation>
    </message>
    <message>
        <source>5 x 5</source>
        <translation>5 x 5 分割</translation>
    </message>
    <message>
        <source>8 x 4</source>
        <translation>8 x 4 分割</translation>
    </message>
    <message>
        <source>1 + 12</source>
        <translation>中央に大 1 + 小 12</translation>
    </message>
</context>
<context>
    <name>kiv::core::WindowGrid</name>
    <message>
        <source>A grid needs at least one row and one column.</source>
        <translation>グリッドには 1 行 1 列以上が必要です。</translation>
    </message>
    <message>
        <source>A layout cannot have more than 32 windows.</source>
        <translation>Window数は32を超えることはできません。</translation>
    </message>
    <message>
        <source>The margin and the gap cannot be negative.</source>
        <translation>余白と間隔に負の値は指定できません。</translation>
    </message>
    <message>
        <source>The monitor has no size.</source>
        <translation>モニターのサイズがありません。</translation>
    </message>
    <message>
        <source>The margin and the gaps leave no room for the columns on this monitor.</source>
        <translation>余白と間隔が大きすぎて、このモニターには列が入りません。</translation>
    </message>
    <message>
        <source>The margin and the gaps leave no room for the rows on this monitor.</source>
        <translation>余白と間隔が大きすぎて、このモニターには行が入りません。</translation>
    </message>
</context>
<context>
    <name>kiv::editing::CollectionDocument</name>
    <message>
        <source>Copy layout</source>
        <translation>レイアウトのコピー</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>レイアウトの削除</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Add layout</source>
        <translation>レイアウトの追加</translation>
    </message>
    <message>
        <source>Change layout</source>
        <translation>レイアウトの変更</translation>
    </message>
    <message>
        <source>Rename layout</source>
        <translation>レイアウト名の変更</translation>
    </message>
</context>
<context>
    <name>kiv::print::SheetPrintPreview</name>
    <message>
        <source>Layouts</source>
        <translation>レイアウト一覧</translation>
    </message>
    <message>
        <source>Print Layouts</source>
        <translation>レイアウトの印刷</translation>
    </message>
    <message>
        <source>1 layout per page</source>
        <translation>1 ページに 1 レイアウト</translation>
    </message>
    <message>
        <source>4 layouts per page</source>
        <translation>1 ページに 4 レイアウト</translation>
    </message>
    <message>
        <source>How many layouts each page shows</source>
        <translation>1 ページに載せるレイアウトの数</translation>
    </message>
    <message>
        <source>Export PDF…</source>
        <translation>PDF 出力…</translation>
    </message>
    <message>
        <source>Save the sheet as a PDF file</source>
        <translation>シートを PDF ファイルとして保存</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>PDF 出力</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF ファイル (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF could not be written.</source>
        <translation>PDF を書き込めませんでした。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>ページ番号</translation>
    </message>
    <message>
        <source>Layouts per page</source>
        <translation>1ページあたりのレイアウト数</translation>
    </message>
    <message>
        <source>Sheet pages</source>
        <translation>シートのページ</translation>
    </message>
</context>
<context>
    <name>kiv::ui::MessageBoxDialog</name>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>質問</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>kiv::ui::ScreenImages</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>kiv::views::ArrangeMenu</name>
    <message>
        <source>Align left</source>
        <translation>左揃え</translation>
    </message>
    <message>
        <source>Lines the selected windows up on the left edge of their frame</source>
        <translation>選択したウィンドウを外枠の左端に揃えます</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>右揃え</translation>
    </message>
    <message>
        <source>Lines the selected windows up on the right edge of their frame</source>
        <translation>選択したウィンドウを外枠の右端に揃えます</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>上揃え</translation>
    </message>
    <message>
        <source>Lines the selected windows up on the top edge of their frame</source>
        <translation>選択したウィンドウを外枠の上端に揃えます</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>下揃え</translation>
    </message>
    <message>
        <source>Lines the selected windows up on the bottom edge of their frame</source>
        <translation>選択したウィンドウを外枠の下端に揃えます</translation>
    </message>
    <message>
        <source>Align centres left to right</source>
        <translation>左右中央揃え</translation>
    </message>
    <message>
        <source>Puts the centres of the selected windows on the middle between the left and right edges of their frame</source>
        <translation>選択したウィンドウの中心を、外枠の左右の中央に揃えます</translation>
    </message>
    <message>
        <source>Align centres top to bottom</source>
        <translation>上下中央揃え</translation>
    </message>
    <message>
        <source>Puts the centres of the selected windows on the middle between the top and bottom edges of their frame</source>
        <translation>選択したウィンドウの中心を、外枠の上下の中央に揃えます</translation>
    </message>
    <message>
        <source>Same width</source>
        <translation>幅を揃える</translation>
    </message>
    <message>
        <source>Gives the selected windows the width of the first one selected</source>
        <translation>選択したウィンドウの幅を、最初に選択したウィンドウの幅に揃えます</translation>
    </message>
    <message>
        <source>Same height</source>
        <translation>高さを揃える</translation>
    </message>
    <message>
        <source>Gives the selected windows the height of the first one selected</source>
        <translation>選択したウィンドウの高さを、最初に選択したウィンドウの高さに揃えます</translation>
    </message>
    <message>
        <source>Same size</source>
        <translation>サイズを揃える</translation>
    </message>
    <message>
        <source>Gives the selected windows the size of the first one selected</source>
        <translation>選択したウィンドウのサイズを、最初に選択したウィンドウのサイズに揃えます</translation>
    </message>
    <message>
        <source>Distribute left to right</source>
        <translation>左右に整列</translation>
    </message>
    <message>
        <source>Spaces the selected windows so that the gaps between them are equal</source>
        <translation>選択したウィンドウの間隔を均等にします</translation>
    </message>
    <message>
        <source>Distribute top to bottom</source>
        <translation>上下に整列</translation>
    </message>
    <message>
        <source>Tile %1 x %2</source>
        <translation>%1 x %2 に並べる</translation>
    </message>
    <message>
        <source>Fits the selected windows into %1 rows and %2 columns over their frame</source>
        <translation>選択したウィンドウを外枠いっぱいに %1 行 %2 列で並べます</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>結合</translation>
    </message>
    <message>
        <source>Makes the selected windows one window that covers their frame</source>
        <translation>選択したウィンドウを、その外枠を覆う 1 つのウィンドウにします</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>整列</translation>
    </message>
    <message>
        <source>Lines the selected windows up on an edge or a centre line of their frame</source>
        <translation>選択したウィンドウを、その外枠の辺か中心線に揃えます</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Gives the selected windows the width, the height or the size of the first one selected</source>
        <translation>選択したウィンドウの幅、高さ、またはサイズを、最初に選択したウィンドウに揃えます</translation>
    </message>
    <message>
        <source>Distribute</source>
        <translation>等間隔に配置</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>タイル状に配置</translation>
    </message>
    <message>
        <source>Fits the selected windows into rows and columns over their frame</source>
        <translation>選択したウィンドウを、その外枠の中で行と列に並べます</translation>
    </message>
</context>
<context>
    <name>kiv::views::CardListView</name>
    <message>
        <source>Division :</source>
        <translation>分割数 :</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>レイアウトを保存</translation>
    </message>
    <message>
        <source>Load Layout</source>
        <translation>レイアウトを読み込み</translation>
    </message>
    <message>
        <source>Import Layout Package</source>
        <translation>レイアウトパッケージをインポート</translation>
    </message>
    <message>
        <source>Print or export the layouts as PDF</source>
        <translation>レイアウトを印刷、または PDF に出力</translation>
    </message>
    <message>
        <source>Add a new layout</source>
        <translation>レイアウト新規追加</translation>
    </message>
    <message>
        <source>Copy the selected layout</source>
        <translation>レイアウト複製</translation>
    </message>
    <message>
        <source>Delete the selected layouts</source>
        <translation>レイアウト削除</translation>
    </message>
    <message>
        <source>Edit the selected layout</source>
        <translation>レイアウト設定</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>絞り込み</translation>
    </message>
    <message>
        <source>Layout Data</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Layout Filter :</source>
        <translation>レイアウト絞り込み :</translation>
    </message>
    <message>
        <source>part of a name</source>
        <translation>名前の一部</translation>
    </message>
    <message>
        <source>Layout Filter</source>
        <translation>レイアウト絞り込み</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>分割数</translation>
    </message>
    <message>
        <source>Scroll the layouts</source>
        <translation>レイアウトのスクロール</translation>
    </message>
</context>
<context>
    <name>kiv::views::CardTitleEditor</name>
    <message>
        <source>Layout title</source>
        <translation>レイアウトのタイトル</translation>
    </message>
    <message>
        <source>The layout&apos;s title: Enter keeps it, Escape drops the change</source>
        <translation>レイアウトのタイトル: Enter で確定、Escape で変更を取り消します</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
</context>
<context>
    <name>kiv::views::CollectionActions</name>
    <message>
        <source>Edit Layout</source>
        <translation>レイアウトを編集</translation>
    </message>
    <message>
        <source>Open the selected layout in the editor</source>
        <translation>選択したレイアウトをエディターで開く</translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation>新しいレイアウト</translation>
    </message>
    <message>
        <source>Make a new layout</source>
        <translation>新しいレイアウトを作成</translation>
    </message>
    <message>
        <source>Copy Layout</source>
        <translation>レイアウトを複製</translation>
    </message>
    <message>
        <source>Copy the selected layout</source>
        <translation>選択したレイアウトを複製</translation>
    </message>
    <message>
        <source>Delete Layout</source>
        <translation>レイアウトを削除</translation>
    </message>
    <message>
        <source>Delete the selected layouts</source>
        <translation>選択したレイアウトを削除</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>レイアウトを保存</translation>
    </message>
    <message>
        <source>Save the layouts and export the package</source>
        <translation>レイアウトを保存し、パッケージを出力</translation>
    </message>
    <message>
        <source>Load Layout</source>
        <translation>レイアウトを読み込み</translation>
    </message>
    <message>
        <source>Load layouts from an edit-data file</source>
        <translation>編集データファイルからレイアウトを読み込み</translation>
    </message>
    <message>
        <source>Import Package</source>
        <translation>パッケージをインポート</translation>
    </message>
    <message>
        <source>Add the layouts of a layout package</source>
        <translation>レイアウトパッケージのレイアウトを追加</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>印刷…</translation>
    </message>
    <message>
        <source>Print or export the layouts as PDF</source>
        <translation>レイアウトを印刷、または PDF に出力</translation>
    </message>
    <message>
        <source>Save Layout As…</source>
        <translation>名前を付けて保存…</translation>
    </message>
    <message>
        <source>Save the layouts and the package under new names</source>
        <translation>レイアウトとパッケージを新しい名前で保存</translation>
    </message>
</context>
<context>
    <name>kiv::views::CustomLayoutEditor</name>
    <message>
        <source>Custom Layout Editor</source>
        <translation>カスタムレイアウトエディター</translation>
    </message>
    <message>
        <source>Custom Layout</source>
        <translation>カスタムレイアウト</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>決定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Reference resolution :</source>
        <translation>基準解像度 :</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>決定</translation>
    </message>
    <message>
        <source>Add a new window</source>
        <translation>ウィンドウ新規追加</translation>
    </message>
    <message>
        <source>Delete the selected windows</source>
        <translation>ウィンドウ削除</translation>
    </message>
    <message>
        <source>Place from a template</source>
        <translation>テンプレートから配置</translation>
    </message>
    <message>
        <source>Arrange the selected windows</source>
        <translation>選択したウィンドウを整列</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>A layout cannot have more than 32 windows.</source>
        <translation>Window数は32を超えることはできません。</translation>
    </message>
    <message>
        <source>Replace the windows being edited with the template &quot;%1&quot;?</source>
        <translation>編集中のウィンドウをテンプレート「%1」で置き換えます。よろしいですか？</translation>
    </message>
    <message>
        <source>Template %1</source>
        <translation>テンプレート %1</translation>
    </message>
    <message>
        <source>Custom Layout No.%1</source>
        <translation>カスタムレイアウト No.%1</translation>
    </message>
    <message>
        <source>Discard the changes to this layout?
Yes discards them; No keeps editing.</source>
        <translation>このレイアウトの変更を破棄しますか？
はい: 破棄します。いいえ: 編集を続けます。</translation>
    </message>
    <message>
        <source>This layout has no windows.
Yes: drop the layout.
No: keep it without windows.
Cancel: go back to editing.</source>
        <translation>このレイアウトにはウィンドウがありません。
はい: レイアウトを削除します。
いいえ: ウィンドウなしで保存します。
取消: 編集に戻ります。</translation>
    </message>
    <message>
        <source>Grid %1 x %2</source>
        <translation>グリッド %1 x %2</translation>
    </message>
    <message>
        <source>Merge windows</source>
        <translation>ウィンドウの結合</translation>
    </message>
    <message>
        <source>The merged window would hide window %1, which is not selected. Select it too, or move it out of the frame of the selected windows.</source>
        <translation>結合したウィンドウが、選択されていないウィンドウ %1 を隠してしまいます。そのウィンドウも選択するか、選択したウィンドウの外枠の外へ移動してください。</translation>
    </message>
    <message>
        <source>The merged window would cut window %1, which is not selected. Select it too, or move it out of the frame of the selected windows.</source>
        <translation>結合したウィンドウが、選択されていないウィンドウ %1 に重なってしまいます。そのウィンドウも選択するか、選択したウィンドウの外枠の外へ移動してください。</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>結合</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Reference resolution</source>
        <translation>基準解像度</translation>
    </message>
    <message>
        <source>Layout canvas</source>
        <translation>レイアウト編集領域</translation>
    </message>
</context>
<context>
    <name>kiv::views::DisplayOptionsBar</name>
    <message>
        <source>Show or hide the grid lines</source>
        <translation>グリッド線のON・OFF</translation>
    </message>
    <message>
        <source>Show Grid Line</source>
        <translation>グリッド線を表示</translation>
    </message>
    <message>
        <source>Show or hide the division guide lines</source>
        <translation>分割ガイド線のON・OFF</translation>
    </message>
    <message>
        <source>Show Division Guide Line</source>
        <translation>分割ガイド線を表示</translation>
    </message>
    <message>
        <source>H division</source>
        <translation>横分割</translation>
    </message>
    <message>
        <source>V division</source>
        <translation>縦分割</translation>
    </message>
</context>
<context>
    <name>kiv::views::EditorActions</name>
    <message>
        <source>New Window</source>
        <translation>新しいウィンドウ</translation>
    </message>
    <message>
        <source>Place a new window</source>
        <translation>新しいウィンドウを配置</translation>
    </message>
    <message>
        <source>Delete Window</source>
        <translation>ウィンドウを削除</translation>
    </message>
    <message>
        <source>Delete the selected windows</source>
        <translation>選択したウィンドウを削除</translation>
    </message>
    <message>
        <source>Raise Window</source>
        <translation>ウィンドウを上の層へ</translation>
    </message>
    <message>
        <source>Move the window one layer up</source>
        <translation>ウィンドウを 1 層上へ移動</translation>
    </message>
    <message>
        <source>Lower Window</source>
        <translation>ウィンドウを下の層へ</translation>
    </message>
    <message>
        <source>Move the window one layer down</source>
        <translation>ウィンドウを 1 層下へ移動</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>テンプレート</translation>
    </message>
    <message>
        <source>Replace the windows with a template</source>
        <translation>ウィンドウをテンプレートで置き換え</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>整列</translation>
    </message>
    <message>
        <source>Arrange the selected windows</source>
        <translation>選択したウィンドウを整列</translation>
    </message>
    <message>
        <source>Fit to Aspect</source>
        <translation>アスペクト比に合わせる</translation>
    </message>
    <message>
        <source>Shrink the selected windows (or all) to the source aspect, centred on whole pixels</source>
        <translation>選択したウィンドウ (選択がなければすべて) を映像の縦横比に縮め、整数ピクセル上で中央に配置します</translation>
    </message>
    <message>
        <source>Copy Windows</source>
        <translation>ウィンドウをコピー</translation>
    </message>
    <message>
        <source>Copy the selected windows, to paste them here or into another layout</source>
        <translation>選択したウィンドウをコピーします。このレイアウトにも別のレイアウトにも貼り付けられます</translation>
    </message>
    <message>
        <source>Paste Windows</source>
        <translation>ウィンドウを貼り付け</translation>
    </message>
    <message>
        <source>Add the copied windows below the others, one grid cell right and down</source>
        <translation>コピーしたウィンドウを、ほかのウィンドウの下の層に、1 マス右下へずらして追加します</translation>
    </message>
    <message>
        <source>Select All Windows</source>
        <translation>すべてのウィンドウを選択</translation>
    </message>
    <message>
        <source>Select every window</source>
        <translation>すべてのウィンドウを選択します</translation>
    </message>
</context>
<context>
    <name>kiv::views::EditorController</name>
    <message>
        <source>Reference resolution</source>
        <translation>基準解像度の変更</translation>
    </message>
    <message>
        <source>Delete window</source>
        <translation>ウィンドウの削除</translation>
    </message>
    <message>
        <source>Delete windows</source>
        <translation>ウィンドウの削除</translation>
    </message>
    <message>
        <source>Raise window</source>
        <translation>ウィンドウを上の層へ</translation>
    </message>
    <message>
        <source>Lower window</source>
        <translation>ウィンドウを下の層へ</translation>
    </message>
    <message>
        <source>Move windows</source>
        <translation>ウィンドウの移動</translation>
    </message>
    <message>
        <source>Move window</source>
        <translation>ウィンドウの移動</translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation>ウィンドウのサイズ変更</translation>
    </message>
    <message>
        <source>Fit to aspect</source>
        <translation>アスペクト比に合わせる</translation>
    </message>
    <message>
        <source>Paste window</source>
        <translation>ウィンドウの貼り付け</translation>
    </message>
    <message>
        <source>Paste windows</source>
        <translation>ウィンドウの貼り付け</translation>
    </message>
</context>
<context>
    <name>kiv::views::GridDialog</name>
    <message>
        <source>Grid</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>How many rows of windows</source>
        <translation>ウィンドウの行の数</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>列数</translation>
    </message>
    <message>
        <source>How many windows in each row</source>
        <translation>1 行あたりのウィンドウの数</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>余白</translation>
    </message>
    <message>
        <source>Pixels between the monitor&apos;s edges and the outer windows</source>
        <translation>モニターの端と外側のウィンドウとの間のピクセル数</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Pixels between neighbouring windows</source>
        <translation>隣り合うウィンドウの間のピクセル数</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>行数(&amp;R):</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>列数(&amp;C):</translation>
    </message>
    <message>
        <source>&amp;Margin:</source>
        <translation>余白(&amp;M):</translation>
    </message>
    <message>
        <source>&amp;Gap:</source>
        <translation>間隔(&amp;G):</translation>
    </message>
    <message>
        <source>What the grid makes</source>
        <translation>グリッドで作られるもの</translation>
    </message>
    <message>
        <source>&amp;Place</source>
        <translation>配置(&amp;P)</translation>
    </message>
    <message>
        <source>Place the grid</source>
        <translation>グリッドを配置</translation>
    </message>
    <message>
        <source>Replaces the windows with the grid, as one step that Undo takes back</source>
        <translation>ウィンドウをグリッドで置き換えます。「元に戻す」1 回で取り消せます</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Closes without changing the windows</source>
        <translation>ウィンドウを変えずに閉じます</translation>
    </message>
    <message>
        <source>Windows: %1, on a %2 x %3 monitor.</source>
        <translation>ウィンドウ: %1 個 (%2 x %3 のモニター)。</translation>
    </message>
    <message>
        <source>The grid replaces the windows being edited (%1).</source>
        <translation>編集中のウィンドウ (%1 個) はグリッドで置き換わります。</translation>
    </message>
</context>
<context>
    <name>kiv::views::ImportSizeDialog</name>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>A layout package keeps no canvas sizes: each was guessed from the layout&apos;s thumbnail as the usual size of its aspect. Choose the size of each aspect.</source>
        <translation>レイアウトパッケージにはキャンバスサイズが記録されていないため、各レイアウトのサムネイルからアスペクト比を読み取り、その比の標準的なサイズを仮に設定しました。アスペクト比ごとにサイズを選んでください。</translation>
    </message>
    <message>
        <source>Layouts whose thumbnail told nothing (given 1920 x 1080): %1.</source>
        <translation>サムネイルから読み取れなかったレイアウト (1920 x 1080 を設定): %1 件。</translation>
    </message>
    <message>
        <source>Canvas sizes of the imported layouts</source>
        <translation>取り込んだレイアウトのキャンバスサイズ</translation>
    </message>
    <message>
        <source>Aspect %1:%2 (layouts: %3)</source>
        <translation>アスペクト比 %1:%2 (%3 件)</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>Canvas size</source>
        <translation>キャンバスサイズ</translation>
    </message>
</context>
<context>
    <name>kiv::views::LayerPanel</name>
    <message>
        <source>Window Layer</source>
        <translation>ウィンドウレイヤー</translation>
    </message>
    <message>
        <source>Add a new window</source>
        <translation>ウィンドウ新規追加</translation>
    </message>
    <message>
        <source>Delete the selected windows</source>
        <translation>ウィンドウ削除</translation>
    </message>
    <message>
        <source>Move up a layer</source>
        <translation>レイヤー上層へ</translation>
    </message>
    <message>
        <source>Move down a layer</source>
        <translation>レイヤー下層へ</translation>
    </message>
    <message>
        <source>Layer replacement</source>
        <translation>レイヤーの入れ替え</translation>
    </message>
    <message>
        <source>Window size and place</source>
        <translation>ウィンドウのサイズと位置</translation>
    </message>
    <message>
        <source>Window label</source>
        <translation>ウィンドウのラベル</translation>
    </message>
</context>
<context>
    <name>kiv::views::LayoutCanvasPainter</name>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
</context>
<context>
    <name>kiv::views::LayoutChecksPanel</name>
    <message>
        <source>Layout checks</source>
        <translation>レイアウトチェック</translation>
    </message>
    <message>
        <source>Nothing to report: every window can be seen and shows the source undistorted.</source>
        <translation>問題はありません。すべてのウィンドウが見え、映像を歪みなく表示します。</translation>
    </message>
    <message>
        <source>Checks: %1</source>
        <translation>チェック: %1</translation>
    </message>
    <message>
        <source>Show the layout checks</source>
        <translation>レイアウトチェックを表示</translation>
    </message>
</context>
<context>
    <name>kiv::views::PlacingHint</name>
    <message>
        <source>Click to place the window — Esc or right click to cancel — hold Alt while dragging to turn snapping off</source>
        <translation>クリックでウィンドウを配置 — Esc キーまたは右クリックで取り消し — ドラッグ中に Alt キーを押すとスナップしません</translation>
    </message>
</context>
<context>
    <name>kiv::views::SourceAspectBar</name>
    <message>
        <source>Source aspect :</source>
        <translation>映像の縦横比 :</translation>
    </message>
    <message>
        <source>The shape of the video the windows show: Shift while dragging a corner keeps it, and the checks warn about windows of another shape</source>
        <translation>ウィンドウに表示する映像の縦横比です。Shift キーを押しながら角をドラッグすると縦横比が保たれ、チェックは縦横比の異なるウィンドウについて警告します</translation>
    </message>
    <message>
        <source>Source aspect</source>
        <translation>映像の縦横比</translation>
    </message>
</context>
<context>
    <name>kiv::views::SourceAspectSetting</name>
    <message>
        <source>Free</source>
        <translation>自由</translation>
    </message>
</context>
<context>
    <name>kiv::views::TemplateMenu</name>
    <message>
        <source>Grid with margin and gap...</source>
        <translation>余白と間隔のあるグリッド...</translation>
    </message>
    <message>
        <source>Rows and columns of windows with a margin at the monitor&apos;s edges and a gap between them</source>
        <translation>モニターの端に余白、ウィンドウの間に間隔をとって、ウィンドウを行と列に並べます</translation>
    </message>
</context>
<context>
    <name>kiv::views::WindowLayerModel</name>
    <message>
        <source>Window</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Aspect ratio : Size ratio</source>
        <translation>アスペクト比 : サイズ比</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <translation>座標</translation>
    </message>
    <message>
        <source>This window has no height: the receiver cannot show a %1 source in it.</source>
        <translation>このウィンドウには高さがありません。受信機は %1 の映像を表示できません。</translation>
    </message>
    <message>
        <source>%1:1 is wider than the %2 source: the receiver shows the picture with bars at the sides, or stretched across.</source>
        <translation>%1:1 は %2 の映像より横長です。受信機は左右に黒帯を付けるか、横に引き伸ばして表示します。</translation>
    </message>
    <message>
        <source>%1:1 is taller than the %2 source: the receiver shows the picture with bars above and below, or stretched down.</source>
        <translation>%1:1 は %2 の映像より縦長です。受信機は上下に黒帯を付けるか、縦に引き伸ばして表示します。</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
</context>
<context>
    <name>kiv::views::WindowLayerTree</name>
    <message>
        <source>Window Layer</source>
        <translation>ウィンドウレイヤー</translation>
    </message>
</context>
<context>
    <name>kiv::views::WindowNumberDialog</name>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Window [%1] size and place</source>
        <translation>ウィンドウ [%1] のサイズと位置</translation>
    </message>
    <message>
        <source>Monitor %1 x %2 px</source>
        <translation>モニター %1 x %2 px</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Enter %1 in whole pixels.</source>
        <translation>「%1」は整数のピクセル数で入力してください。</translation>
    </message>
    <message>
        <source>%1 must be at least 1 pixel.</source>
        <translation>「%1」は 1 ピクセル以上にしてください。</translation>
    </message>
    <message>
        <source>X must be less than the monitor width, %1.</source>
        <translation>X はモニターの幅 %1 より小さくしてください。</translation>
    </message>
    <message>
        <source>Y must be less than the monitor height, %1.</source>
        <translation>Y はモニターの高さ %1 より小さくしてください。</translation>
    </message>
    <message>
        <source>The window reaches past the right edge: X + Width must be at most %1.</source>
        <translation>ウィンドウが右端からはみ出しています。X + 幅は %1 以下にしてください。</translation>
    </message>
    <message>
        <source>The window reaches past the bottom edge: Y + Height must be at most %1.</source>
        <translation>ウィンドウが下端からはみ出しています。Y + 高さは %1 以下にしてください。</translation>
    </message>
    <message>
        <source>Keep aspect</source>
        <translation>縦横比を保つ</translation>
    </message>
    <message>
        <source>Width and height keep the source aspect (%1)</source>
        <translation>幅と高さを映像の縦横比 (%1) に保ちます</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>What the window shows, at most %1 characters</source>
        <translation>ウィンドウに表示する名前 (%1 文字まで)</translation>
    </message>
</context>
</TS>
