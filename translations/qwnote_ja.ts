<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>qwnote</name>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="46"/>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="47"/>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="49"/>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="52"/>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="53"/>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="56"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="60"/>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="61"/>
        <source>Reconvert</source>
        <translation>再変換</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="34"/>
        <source>Detect</source>
        <translation>自動判定</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="64"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="74"/>
        <source>Open with code</source>
        <translation>文字コードを指定して開く</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="77"/>
        <location filename="../apps/qwnote/window_commands.cpp" line="121"/>
        <source>Character code:</source>
        <translation>文字コード:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="98"/>
        <location filename="../apps/qwnote/window_commands.cpp" line="104"/>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="122"/>
        <source>Line ends:</source>
        <translation>改行コード:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="137"/>
        <source>Go to line</source>
        <translation>行へ移動</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="137"/>
        <source>Line (1 to %1):</source>
        <translation>行 (1 から %1):</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="147"/>
        <location filename="../apps/qwnote/window_commands.cpp" line="153"/>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="153"/>
        <location filename="../apps/qwnote/window_commands.cpp" line="176"/>
        <source>Find:</source>
        <translation>検索する文字列:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="176"/>
        <location filename="../apps/qwnote/window_commands.cpp" line="179"/>
        <source>Replace</source>
        <translation>置換</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="179"/>
        <source>Replace with:</source>
        <translation>置換後の文字列:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="192"/>
        <source>Wrap column</source>
        <translation>折り返し桁</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="192"/>
        <source>Characters per row:</source>
        <translation>1 行の文字数:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="74"/>
        <source>Not found: %1</source>
        <translation>見つかりません: %1</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="77"/>
        <source>%1 replaced</source>
        <translation>%1 件置換しました</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="173"/>
        <source>Ln %1, Col %2</source>
        <translation>%1 行, %2 桁</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="176"/>
        <source>INS</source>
        <translation>挿入</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="176"/>
        <source>OVR</source>
        <translation>上書</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="177"/>
        <source>Modified</source>
        <translation>変更あり</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="178"/>
        <source>History dropped</source>
        <translation>履歴破棄</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="178"/>
        <source>, history dropped</source>
        <translation>, 履歴破棄</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="180"/>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="188"/>
        <source>Loading %1…</source>
        <translation>%1 を読み込み中…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="224"/>
        <source>%1 has changed. Save the changes?</source>
        <translation>%1 は変更されています。変更を保存しますか?</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="224"/>
        <source>The text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="25"/>
        <source>&amp;Word Wrap</source>
        <translation>折り返し(&amp;W)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="30"/>
        <source>&amp;Ruler</source>
        <translation>ルーラー(&amp;R)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="31"/>
        <source>&amp;Line Numbers</source>
        <translation>行番号(&amp;L)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="33"/>
        <source>Free &amp;Caret</source>
        <translation>フリーカーソル(&amp;C)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="38"/>
        <source>&amp;Line Ends</source>
        <translation>改行(&amp;L)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="39"/>
        <source>&amp;End of Text</source>
        <translation>EOF(&amp;E)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="40"/>
        <source>&amp;Tabs</source>
        <translation>タブ(&amp;T)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="41"/>
        <source>&amp;Full-width Spaces</source>
        <translation>全角スペース(&amp;F)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="43"/>
        <source>&amp;Half-width Spaces</source>
        <translation>半角スペース(&amp;H)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="124"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="125"/>
        <source>&amp;New</source>
        <translation>新規(&amp;N)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="126"/>
        <source>&amp;Open…</source>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="127"/>
        <source>Open with &amp;Code…</source>
        <translation>文字コードを指定して開く(&amp;C)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="128"/>
        <source>&amp;Recent Files</source>
        <translation>最近使ったファイル(&amp;R)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="130"/>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="131"/>
        <source>Save &amp;As…</source>
        <translation>名前を付けて保存(&amp;A)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="133"/>
        <source>C&amp;lose</source>
        <translation>閉じる(&amp;L)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="134"/>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="136"/>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="137"/>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="138"/>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="140"/>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="141"/>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="142"/>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="143"/>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="144"/>
        <source>&amp;Box Selection</source>
        <translation>矩形選択(&amp;B)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="147"/>
        <source>&amp;Find…</source>
        <translation>検索(&amp;F)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="148"/>
        <source>Find &amp;Next</source>
        <translation>次を検索(&amp;N)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="149"/>
        <source>Find Pre&amp;vious</source>
        <translation>前を検索(&amp;V)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="150"/>
        <source>R&amp;eplace…</source>
        <translation>置換(&amp;E)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="151"/>
        <source>&amp;Go to Line…</source>
        <translation>行へ移動(&amp;G)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="153"/>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="155"/>
        <source>Wrap Col&amp;umn…</source>
        <translation>折り返し桁(&amp;U)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="156"/>
        <source>&amp;Marks</source>
        <translation>記号(&amp;M)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="159"/>
        <source>&amp;Font…</source>
        <translation>フォント(&amp;F)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="160"/>
        <source>Lar&amp;ger</source>
        <translation>拡大(&amp;G)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="161"/>
        <source>&amp;Smaller</source>
        <translation>縮小(&amp;S)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="162"/>
        <source>N&amp;ormal Size</source>
        <translation>標準の大きさ(&amp;O)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_recovery.cpp" line="245"/>
        <source>An untitled text</source>
        <translation>無題のテキスト</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_recovery.cpp" line="248"/>
        <source>qwnote stopped before the changes were saved.

%1
as it was at %2

Recover the text?</source>
        <translation>qwnote は変更を保存する前に終了しました。

%1
(%2 の時点)

このテキストを復元しますか?</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_recovery.cpp" line="252"/>
        <source>Recover</source>
        <translation>復元</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_recovery.cpp" line="253"/>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_recovery.cpp" line="254"/>
        <source>Later</source>
        <translation>後で</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="49"/>
        <source>1 character cannot be written in %1:</source>
        <translation>1 文字を %1 で書き出せません:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="50"/>
        <source>%1 characters cannot be written in %2:</source>
        <translation>%1 文字を %2 で書き出せません:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="52"/>
        <source>
  %1 at line %2, column %3</source>
        <translation>
  %1 (%2 行 %3 桁)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="54"/>
        <source>
  and %1 more</source>
        <translation>
  ほか %1 文字</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="55"/>
        <source>
A U+0000 ends the text in %1: everything after it would be lost.</source>
        <translation>
%1 では U+0000 でテキストが終わります。それより後はすべて失われます。</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="69"/>
        <source>it holds binary data</source>
        <translation>バイナリデータを含んでいます</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="70"/>
        <source>it is too large to read whole</source>
        <translation>大きすぎて全体を読み込めません</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="71"/>
        <source>it was cut at a zero byte or had bytes that could not be decoded</source>
        <translation>ゼロバイトで切れているか、解読できないバイトがあります</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="88"/>
        <source>%1 does not read as text in the code found: %2.
Open it in a code you choose? Otherwise it stays open as it is, and saving over the file is refused unless you agree.</source>
        <translation>%1 は判定した文字コードではテキストとして読めません: %2。
文字コードを選んで開き直しますか? 開き直さない場合はこのまま開いておき、このファイルへの上書き保存は同意があるまで行いません。</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="94"/>
        <source>&amp;Choose a code…</source>
        <translation>文字コードを選ぶ(&amp;C)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="106"/>
        <source>%1 was changed by another program since it was read. Overwrite it?</source>
        <translation>%1 は読み込んだ後に別のプログラムで変更されました。上書きしますか?</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="112"/>
        <source>%1 was not read whole: %2. Saving the text over it loses what the text lacks.</source>
        <translation>%1 は全体を読み込めていません: %2。上書き保存すると、テキストにない部分が失われます。</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="113"/>
        <source>part of it is missing</source>
        <translation>一部が欠けています</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="115"/>
        <source>Save anyway</source>
        <translation>それでも保存</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="128"/>
        <source>Save as &amp;UTF-8</source>
        <translation>UTF-8 で保存(&amp;U)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="129"/>
        <source>&amp;Choose another code…</source>
        <translation>別の文字コードを選ぶ(&amp;C)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="130"/>
        <source>Save &amp;anyway (characters become ?)</source>
        <translation>それでも保存(&amp;A) (文字は ? になります)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="140"/>
        <source>Save in another code</source>
        <translation>別の文字コードで保存</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="148"/>
        <source>it %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="150"/>
        <source>the file could not be written</source>
        <translation>ファイルに書き込めませんでした</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="151"/>
        <source>Cannot save %1: %2.</source>
        <translation>%1 を保存できません: %2。</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_save.cpp" line="164"/>
        <source>Saved %1</source>
        <translation>%1 を保存しました</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_settings.cpp" line="106"/>
        <source>The settings file %1 could not be read; it was moved to %2 and the defaults are used.</source>
        <translation>設定ファイル %1 を読めませんでした。%2 に移し、既定の設定を使います。</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_settings.cpp" line="109"/>
        <source>The settings file %1 could not be read; the defaults are used.</source>
        <translation>設定ファイル %1 を読めませんでした。既定の設定を使います。</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_undo.cpp" line="18"/>
        <source>This change cannot be undone. Continue?</source>
        <translation>この変更は元に戻せません。続けますか?</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_view.cpp" line="46"/>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_view.cpp" line="58"/>
        <source>Face:</source>
        <translation>書体:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_view.cpp" line="59"/>
        <source>Size:</source>
        <translation>大きさ:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_view.cpp" line="76"/>
        <source>Font size %1 pt</source>
        <translation>フォントの大きさ %1 pt</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_watch.cpp" line="80"/>
        <source>%1 is no longer there: it was removed or renamed. Save writes it again.</source>
        <translation>%1 がありません。削除されたか名前が変わりました。保存すると書き出し直します。</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_watch.cpp" line="98"/>
        <source>Reloaded: %1 was changed by another program</source>
        <translation>再読み込みしました: %1 は別のプログラムで変更されました</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_watch.cpp" line="103"/>
        <source>%1 was changed by another program, and the text here has changes not saved.
Reload the file and lose the changes here, or keep them?</source>
        <translation>%1 は別のプログラムで変更されましたが、ここでのテキストには保存していない変更があります。
ファイルを読み込み直してここでの変更を捨てますか? それとも変更を残しますか?</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_watch.cpp" line="108"/>
        <source>&amp;Reload</source>
        <translation>読み込み直す(&amp;R)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_watch.cpp" line="109"/>
        <source>&amp;Keep mine</source>
        <translation>自分の変更を残す(&amp;K)</translation>
    </message>
</context>
</TS>
