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
    <name>LayoutFiles</name>
    <message>
        <source>Layout Edit Data</source>
        <translation>レイアウト編集データ</translation>
    </message>
    <message>
        <source>Mulitiview Data files (*.mvdata)</source>
        <translation>Mulitiview Data files (*.mvdata)</translation>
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
        <translation>MVlayout files (*.mvpak)</translation>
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
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>%1 of %2 layouts: the thumbnail did not give the canvas size, 1920 x 1080 was used</source>
        <translation>%1 of %2 layouts: the thumbnail did not give the canvas size, 1920 x 1080 was used</translation>
    </message>
</context>
<context>
    <name>PrintText</name>
    <message>
        <source>%1 (unsaved changes)</source>
        <translation>%1 (unsaved changes)</translation>
    </message>
</context>
<context>
    <name>ReferenceSizeBar</name>
    <message>
        <source>Canvas aspect ratio: %1</source>
        <translation>Canvas aspect ratio：%1</translation>
    </message>
    <message>
        <source>Canvas aspect ratio: 16:9 (1.78)</source>
        <translation>Canvas aspect ratio：16：9（1.78）</translation>
    </message>
</context>
<context>
    <name>SheetText</name>
    <message>
        <source>unsaved</source>
        <translation>unsaved</translation>
    </message>
    <message>
        <source>Page %1 / %2</source>
        <translation>Page %1 / %2</translation>
    </message>
    <message>
        <source>Layout %1: %2</source>
        <translation>Layout %1: %2</translation>
    </message>
    <message>
        <source>Canvas %1 × %2 px</source>
        <translation>Canvas %1 × %2 px</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>No layouts to show.</source>
        <translation>No layouts to show.</translation>
    </message>
</context>
<context>
    <name>StartArgumentsText</name>
    <message>
        <source>Usage: custom_mv_layout_tool [OPTION]... [FILE.mvdata]
Designs multiview layouts and opens FILE.mvdata when one is given.

  --language LANG  show the editor in LANG: en (English) or ja (Japanese);
                   without it, the desktop&apos;s language decides
  --help           print this help and quit
  --version        print the version and quit
</source>
        <translation>使い方: custom_mv_layout_tool [オプション]... [FILE.mvdata]
マルチビューのレイアウトを作成します。FILE.mvdata を指定するとそのファイルを開きます。

  --language LANG  表示する言語: en（英語）または ja（日本語）
                   指定しないときはデスクトップの言語に従います
  --help           このヘルプを表示して終了します
  --version        バージョンを表示して終了します
</translation>
    </message>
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
        <translation>開けるファイルは1つだけです</translation>
    </message>
    <message>
        <source>unknown language &quot;%1&quot; (use %2)</source>
        <translation>不明な言語「%1」です（%2 のいずれかを指定してください）</translation>
    </message>
</context>
<context>
    <name>WindowTool</name>
    <message>
        <source>New window</source>
        <translation>New window</translation>
    </message>
    <message>
        <source>Move window</source>
        <translation>Move window</translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation>Resize window</translation>
    </message>
    <message>
        <source>Move windows</source>
        <translation>Move windows</translation>
    </message>
    <message>
        <source>Snap to guides</source>
        <translation>Snap to guides</translation>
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
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>kiv::app::MainWindow</name>
    <message>
        <source>KIV-VELA Multiview Layout Editor %1</source>
        <translation>KIV-VELA Multiview Layout Editor %1</translation>
    </message>
    <message>
        <source>Copy layout</source>
        <translation>Copy layout</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Delete layout</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Add layout</source>
        <translation>Add layout</translation>
    </message>
    <message>
        <source>Change layout</source>
        <translation>Change layout</translation>
    </message>
</context>
<context>
    <name>kiv::core::LayoutTemplates</name>
    <message>
        <source>Full screen</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>2 side by side</source>
        <translation>2 side by side</translation>
    </message>
    <message>
        <source>2 x 2</source>
        <translation>2 x 2</translation>
    </message>
    <message>
        <source>3 x 3</source>
        <translation>3 x 3</translation>
    </message>
    <message>
        <source>4 x 4</source>
        <translation>4 x 4</translation>
    </message>
    <message>
        <source>1 + 5</source>
        <translation>1 + 5</translation>
    </message>
    <message>
        <source>1 + 7</source>
        <translation>1 + 7</translation>
    </message>
    <message>
        <source>1 + 3 on the right</source>
        <translation>1 + 3 on the right</translation>
    </message>
    <message>
        <source>Picture in picture</source>
        <translation>Picture in picture</translation>
    </message>
    <message>
        <source>3 columns</source>
        <translation>3 columns</translation>
    </message>
</context>
<context>
    <name>kiv::print::SheetPrintPreview</name>
    <message>
        <source>Layouts</source>
        <translation>Layouts</translation>
    </message>
    <message>
        <source>Print Layouts</source>
        <translation>Print Layouts</translation>
    </message>
    <message>
        <source>1 layout per page</source>
        <translation>1 layout per page</translation>
    </message>
    <message>
        <source>4 layouts per page</source>
        <translation>4 layouts per page</translation>
    </message>
    <message>
        <source>How many layouts each page shows</source>
        <translation>How many layouts each page shows</translation>
    </message>
    <message>
        <source>Export PDF…</source>
        <translation>Export PDF…</translation>
    </message>
    <message>
        <source>Save the sheet as a PDF file</source>
        <translation>Save the sheet as a PDF file</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>The PDF could not be written.</source>
        <translation>The PDF could not be written.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>kiv::ui::ScreenImages</name>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kiv::views::ArrangeMenu</name>
    <message>
        <source>Align left</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>Lines the selected windows up on the left edge of their frame</source>
        <translation>Lines the selected windows up on the left edge of their frame</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>Lines the selected windows up on the right edge of their frame</source>
        <translation>Lines the selected windows up on the right edge of their frame</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>Align top</translation>
    </message>
    <message>
        <source>Lines the selected windows up on the top edge of their frame</source>
        <translation>Lines the selected windows up on the top edge of their frame</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>Align bottom</translation>
    </message>
    <message>
        <source>Lines the selected windows up on the bottom edge of their frame</source>
        <translation>Lines the selected windows up on the bottom edge of their frame</translation>
    </message>
    <message>
        <source>Align centres left to right</source>
        <translation>Align centres left to right</translation>
    </message>
    <message>
        <source>Puts the centres of the selected windows on the middle between the left and right edges of their frame</source>
        <translation>Puts the centres of the selected windows on the middle between the left and right edges of their frame</translation>
    </message>
    <message>
        <source>Align centres top to bottom</source>
        <translation>Align centres top to bottom</translation>
    </message>
    <message>
        <source>Puts the centres of the selected windows on the middle between the top and bottom edges of their frame</source>
        <translation>Puts the centres of the selected windows on the middle between the top and bottom edges of their frame</translation>
    </message>
    <message>
        <source>Same width</source>
        <translation>Same width</translation>
    </message>
    <message>
        <source>Gives the selected windows the width of the first one selected</source>
        <translation>Gives the selected windows the width of the first one selected</translation>
    </message>
    <message>
        <source>Same height</source>
        <translation>Same height</translation>
    </message>
    <message>
        <source>Gives the selected windows the height of the first one selected</source>
        <translation>Gives the selected windows the height of the first one selected</translation>
    </message>
    <message>
        <source>Same size</source>
        <translation>Same size</translation>
    </message>
    <message>
        <source>Gives the selected windows the size of the first one selected</source>
        <translation>Gives the selected windows the size of the first one selected</translation>
    </message>
    <message>
        <source>Distribute left to right</source>
        <translation>Distribute left to right</translation>
    </message>
    <message>
        <source>Spaces the selected windows so that the gaps between them are equal</source>
        <translation>Spaces the selected windows so that the gaps between them are equal</translation>
    </message>
    <message>
        <source>Distribute top to bottom</source>
        <translation>Distribute top to bottom</translation>
    </message>
    <message>
        <source>Tile %1 x %2</source>
        <translation>Tile %1 x %2</translation>
    </message>
    <message>
        <source>Fits the selected windows into %1 rows and %2 columns over their frame</source>
        <translation>Fits the selected windows into %1 rows and %2 columns over their frame</translation>
    </message>
</context>
<context>
    <name>kiv::views::CollectionActions</name>
    <message>
        <source>Edit Layout</source>
        <translation>Edit Layout</translation>
    </message>
    <message>
        <source>Open the selected layout in the editor</source>
        <translation>Open the selected layout in the editor</translation>
    </message>
    <message>
        <source>New Layout</source>
        <translation>New Layout</translation>
    </message>
    <message>
        <source>Make a new layout</source>
        <translation>Make a new layout</translation>
    </message>
    <message>
        <source>Copy Layout</source>
        <translation>Copy Layout</translation>
    </message>
    <message>
        <source>Copy the selected layout</source>
        <translation>Copy the selected layout</translation>
    </message>
    <message>
        <source>Delete Layout</source>
        <translation>Delete Layout</translation>
    </message>
    <message>
        <source>Delete the selected layouts</source>
        <translation>Delete the selected layouts</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Save Layout</translation>
    </message>
    <message>
        <source>Save the layouts and export the package</source>
        <translation>Save the layouts and export the package</translation>
    </message>
    <message>
        <source>Load Layout</source>
        <translation>Load Layout</translation>
    </message>
    <message>
        <source>Load layouts from an edit-data file</source>
        <translation>Load layouts from an edit-data file</translation>
    </message>
    <message>
        <source>Import Package</source>
        <translation>Import Package</translation>
    </message>
    <message>
        <source>Add the layouts of a layout package</source>
        <translation>Add the layouts of a layout package</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Print or export the layouts as PDF</source>
        <translation>Print or export the layouts as PDF</translation>
    </message>
</context>
<context>
    <name>kiv::views::CustomLayoutEditor</name>
    <message>
        <source>Custom Layout Editor</source>
        <translation>Custom Layout Editor</translation>
    </message>
    <message>
        <source>Custom Layout</source>
        <translation>Custom Layout</translation>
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
        <translation>Reference resolution :</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>決定</translation>
    </message>
    <message>
        <source>Add a new window</source>
        <translation>ウインドウ新規追加</translation>
    </message>
    <message>
        <source>Delete the selected windows</source>
        <translation>ウインドウ削除</translation>
    </message>
    <message>
        <source>Place from a template</source>
        <translation>テンプレートから配置</translation>
    </message>
    <message>
        <source>Arrange the selected windows</source>
        <translation>選択したウインドウを整列</translation>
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
        <translation>編集中のウインドウをテンプレート「%1」で置き換えます。よろしいですか？</translation>
    </message>
    <message>
        <source>Template %1</source>
        <translation>Template %1</translation>
    </message>
    <message>
        <source>Custom Layout No.%1</source>
        <translation>Custom Layout No.%1</translation>
    </message>
</context>
<context>
    <name>kiv::views::CustomLayoutEditorCanvas</name>
    <message>
        <source>Reference resolution</source>
        <translation>Reference resolution</translation>
    </message>
    <message>
        <source>Delete window</source>
        <translation>Delete window</translation>
    </message>
    <message>
        <source>Delete windows</source>
        <translation>Delete windows</translation>
    </message>
    <message>
        <source>Raise window</source>
        <translation>Raise window</translation>
    </message>
    <message>
        <source>Lower window</source>
        <translation>Lower window</translation>
    </message>
    <message>
        <source>Move windows</source>
        <translation>Move windows</translation>
    </message>
    <message>
        <source>Move window</source>
        <translation>Move window</translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation>Resize window</translation>
    </message>
    <message>
        <source>Paste window</source>
        <translation>Paste window</translation>
    </message>
    <message>
        <source>Paste windows</source>
        <translation>Paste windows</translation>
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
        <translation>Show Grid Line</translation>
    </message>
    <message>
        <source>Show or hide the division guide lines</source>
        <translation>分割ガイド線のON・OFF</translation>
    </message>
    <message>
        <source>Show Division Guide Line</source>
        <translation>Show Division Guide Line</translation>
    </message>
    <message>
        <source>H division</source>
        <translation>H division</translation>
    </message>
    <message>
        <source>V division</source>
        <translation>V division</translation>
    </message>
</context>
<context>
    <name>kiv::views::EditorActions</name>
    <message>
        <source>New Window</source>
        <translation>New Window</translation>
    </message>
    <message>
        <source>Place a new window</source>
        <translation>Place a new window</translation>
    </message>
    <message>
        <source>Delete Window</source>
        <translation>Delete Window</translation>
    </message>
    <message>
        <source>Delete the selected windows</source>
        <translation>Delete the selected windows</translation>
    </message>
    <message>
        <source>Raise Window</source>
        <translation>Raise Window</translation>
    </message>
    <message>
        <source>Move the window one layer up</source>
        <translation>Move the window one layer up</translation>
    </message>
    <message>
        <source>Lower Window</source>
        <translation>Lower Window</translation>
    </message>
    <message>
        <source>Move the window one layer down</source>
        <translation>Move the window one layer down</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>Replace the windows with a template</source>
        <translation>Replace the windows with a template</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Arrange</translation>
    </message>
    <message>
        <source>Arrange the selected windows</source>
        <translation>Arrange the selected windows</translation>
    </message>
</context>
<context>
    <name>kiv::views::EditorKeyboard</name>
    <message>
        <source>Copy windows</source>
        <translation>Copy windows</translation>
    </message>
    <message>
        <source>Paste windows</source>
        <translation>Paste windows</translation>
    </message>
</context>
<context>
    <name>kiv::views::LayerPanel</name>
    <message>
        <source>Window Layer</source>
        <translation>Window Layer</translation>
    </message>
    <message>
        <source>Add a new window</source>
        <translation>ウインドウ新規追加</translation>
    </message>
    <message>
        <source>Delete the selected windows</source>
        <translation>ウインドウ削除</translation>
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
        <translation>Layer replacement</translation>
    </message>
    <message>
        <source>Window size and place</source>
        <translation>Window size and place</translation>
    </message>
</context>
<context>
    <name>kiv::views::LayoutCardsView</name>
    <message>
        <source>Division :</source>
        <translation>Division :</translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation>Save Layout</translation>
    </message>
    <message>
        <source>Load Layout</source>
        <translation>Load Layout</translation>
    </message>
    <message>
        <source>Import Layout Package</source>
        <translation>Import Layout Package</translation>
    </message>
    <message>
        <source>Print or export the layouts as PDF</source>
        <translation>Print or export the layouts as PDF</translation>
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
        <translation>Layout Data</translation>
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
</context>
<context>
    <name>kiv::views::LayoutSettingView</name>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
</context>
<context>
    <name>kiv::views::WindowLayerModel</name>
    <message>
        <source>Window</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Aspect ratio : Size ratio</source>
        <translation>Aspect ratio : Size ratio</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <translation>Coordinate</translation>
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
        <translation>Width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Window [%1] size and place</source>
        <translation>Window [%1] size and place</translation>
    </message>
    <message>
        <source>Monitor %1 x %2 px</source>
        <translation>Monitor %1 x %2 px</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Enter %1 in whole pixels.</source>
        <translation>Enter %1 in whole pixels.</translation>
    </message>
    <message>
        <source>%1 must be at least 1 pixel.</source>
        <translation>%1 must be at least 1 pixel.</translation>
    </message>
    <message>
        <source>X must be less than the monitor width, %1.</source>
        <translation>X must be less than the monitor width, %1.</translation>
    </message>
    <message>
        <source>Y must be less than the monitor height, %1.</source>
        <translation>Y must be less than the monitor height, %1.</translation>
    </message>
    <message>
        <source>The window reaches past the right edge: X + Width must be at most %1.</source>
        <translation>The window reaches past the right edge: X + Width must be at most %1.</translation>
    </message>
    <message>
        <source>The window reaches past the bottom edge: Y + Height must be at most %1.</source>
        <translation>The window reaches past the bottom edge: Y + Height must be at most %1.</translation>
    </message>
</context>
</TS>
