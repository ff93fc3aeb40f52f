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
        <location filename="../apps/qwnote/window_clipboard.cpp" line="54"/>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="57"/>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="61"/>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_clipboard.cpp" line="63"/>
        <source>Reconvert</source>
        <translation>再変換</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="31"/>
        <source>Detect</source>
        <translation>自動判定</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="61"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="71"/>
        <source>Open with code</source>
        <translation>文字コードを指定して開く</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="74"/>
        <location filename="../apps/qwnote/window_commands.cpp" line="118"/>
        <source>Character code:</source>
        <translation>文字コード:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="95"/>
        <location filename="../apps/qwnote/window_commands.cpp" line="101"/>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="119"/>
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
        <location filename="../apps/qwnote/window_find.cpp" line="64"/>
        <source>Find:</source>
        <translation>検索する文字列:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="78"/>
        <source>Previous</source>
        <translation>前へ</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="79"/>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="91"/>
        <source>Match case</source>
        <translation>大文字と小文字を区別</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="92"/>
        <source>Whole word</source>
        <translation>単語単位</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="93"/>
        <source>Regular expression</source>
        <translation>正規表現</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="94"/>
        <source>Ignore width</source>
        <translation>全角半角を無視</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="95"/>
        <source>Ignore kana</source>
        <translation>ひらがなカタカナを無視</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="102"/>
        <source>Close (Escape)</source>
        <translation>閉じる (Esc)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="111"/>
        <source>Replace:</source>
        <translation>置換後の文字列:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="115"/>
        <location filename="../apps/qwnote/window_find.cpp" line="157"/>
        <source>Replace</source>
        <translation>置換</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="116"/>
        <source>Replace All</source>
        <translation>すべて置換</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="117"/>
        <source>In selection</source>
        <translation>選択範囲内</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="125"/>
        <source>Ask each</source>
        <translation>1 件ずつ確認</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="157"/>
        <source>Replace this occurrence?</source>
        <translation>ここを置換しますか?</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="251"/>
        <source>a parenthesis is not closed or not opened</source>
        <translation>括弧が閉じていないか開いていません</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="253"/>
        <source>a [ is not closed</source>
        <translation>[ が閉じていません</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="255"/>
        <source>unknown escape sequence</source>
        <translation>不明なエスケープシーケンスです</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="257"/>
        <source>syntax error</source>
        <translation>構文の誤りです</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="259"/>
        <source>bad {n,m} repetition</source>
        <translation>{n,m} の繰り返しが正しくありません</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="261"/>
        <source>bad range in a set</source>
        <translation>文字集合の範囲が正しくありません</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="263"/>
        <source>bad \p{…} property</source>
        <translation>\p{…} の属性が正しくありません</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="265"/>
        <source>look-behind of unbounded length</source>
        <translation>後読みの長さが定まりません</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="268"/>
        <source>Regular expression: %1 (at character %2)</source>
        <translation>正規表現: %1 (%2 文字目)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="315"/>
        <source>Searching…</source>
        <translation>検索中…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="329"/>
        <location filename="../apps/qwnote/window_find.cpp" line="358"/>
        <source>wrapped to the top</source>
        <translation>先頭に戻りました</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="336"/>
        <location filename="../apps/qwnote/window_find.cpp" line="362"/>
        <location filename="../apps/qwnote/window_find.cpp" line="412"/>
        <source>Not found</source>
        <translation>見つかりません</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="358"/>
        <source>wrapped to the bottom</source>
        <translation>末尾に戻りました</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="411"/>
        <source>%1…</source>
        <translation>%1…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="414"/>
        <source>%1 found</source>
        <translation>%1 件</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="416"/>
        <source>%1 of %2</source>
        <translation>%1 / %2 件</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="418"/>
        <source>? of %1</source>
        <translation>? / %1 件</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="453"/>
        <location filename="../apps/qwnote/window_find.cpp" line="469"/>
        <source>The text is read-only</source>
        <translation>テキストは読み取り専用です</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_find.cpp" line="463"/>
        <source>1 replaced</source>
        <translation>1 件置換しました</translation>
    </message>
    <message numerus="yes">
        <location filename="../apps/qwnote/window_find.cpp" line="481"/>
        <source>%n replaced</source>
        <translation>
            <numerusform>%n 件置換しました</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="147"/>
        <source>Wrap column</source>
        <translation>折り返し桁</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_commands.cpp" line="147"/>
        <source>Characters per row:</source>
        <translation>1 行の文字数:</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="181"/>
        <source>Ln %1, Col %2</source>
        <translation>%1 行, %2 桁</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="184"/>
        <source>INS</source>
        <translation>挿入</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="184"/>
        <source>OVR</source>
        <translation>上書</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="185"/>
        <source>Modified</source>
        <translation>変更あり</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="186"/>
        <source>History dropped</source>
        <translation>履歴破棄</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="186"/>
        <source>, history dropped</source>
        <translation>, 履歴破棄</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="188"/>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="196"/>
        <source>Loading %1…</source>
        <translation>%1 を読み込み中…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="232"/>
        <source>%1 has changed. Save the changes?</source>
        <translation>%1 は変更されています。変更を保存しますか?</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_main.cpp" line="232"/>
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
        <location filename="../apps/qwnote/window_menus.cpp" line="32"/>
        <source>&amp;Line Numbers</source>
        <translation>行番号(&amp;L)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="34"/>
        <source>Free &amp;Caret</source>
        <translation>フリーカーソル(&amp;C)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="39"/>
        <source>&amp;Line Ends</source>
        <translation>改行(&amp;L)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="41"/>
        <source>&amp;End of Text</source>
        <translation>EOF(&amp;E)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="43"/>
        <source>&amp;Tabs</source>
        <translation>タブ(&amp;T)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="45"/>
        <source>&amp;Full-width Spaces</source>
        <translation>全角スペース(&amp;F)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="47"/>
        <source>&amp;Half-width Spaces</source>
        <translation>半角スペース(&amp;H)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="128"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="129"/>
        <source>&amp;New</source>
        <translation>新規(&amp;N)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="130"/>
        <source>&amp;Open…</source>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="131"/>
        <source>Open with &amp;Code…</source>
        <translation>文字コードを指定して開く(&amp;C)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="132"/>
        <source>&amp;Recent Files</source>
        <translation>最近使ったファイル(&amp;R)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="134"/>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="135"/>
        <source>Save &amp;As…</source>
        <translation>名前を付けて保存(&amp;A)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="137"/>
        <source>C&amp;lose</source>
        <translation>閉じる(&amp;L)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="138"/>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="140"/>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="141"/>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="142"/>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="144"/>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="145"/>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="146"/>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="147"/>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="148"/>
        <source>&amp;Box Selection</source>
        <translation>矩形選択(&amp;B)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="151"/>
        <source>&amp;Find…</source>
        <translation>検索(&amp;F)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="152"/>
        <source>Find &amp;Next</source>
        <translation>次を検索(&amp;N)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="153"/>
        <source>Find Pre&amp;vious</source>
        <translation>前を検索(&amp;V)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="154"/>
        <source>R&amp;eplace…</source>
        <translation>置換(&amp;E)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="155"/>
        <source>&amp;Go to Line…</source>
        <translation>行へ移動(&amp;G)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="157"/>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="159"/>
        <source>Wrap Col&amp;umn…</source>
        <translation>折り返し桁(&amp;U)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="160"/>
        <source>&amp;Marks</source>
        <translation>記号(&amp;M)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="163"/>
        <source>&amp;Font…</source>
        <translation>フォント(&amp;F)…</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="164"/>
        <source>Lar&amp;ger</source>
        <translation>拡大(&amp;G)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="165"/>
        <source>&amp;Smaller</source>
        <translation>縮小(&amp;S)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_menus.cpp" line="166"/>
        <source>N&amp;ormal Size</source>
        <translation>標準の大きさ(&amp;O)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_recovery.cpp" line="245"/>
        <source>An untitled text</source>
        <translation>無題のテキスト</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_recovery.cpp" line="249"/>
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
        <location filename="../apps/qwnote/window_recovery.cpp" line="254"/>
        <source>Recover</source>
        <translation>復元</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_recovery.cpp" line="256"/>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_recovery.cpp" line="257"/>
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
        <location filename="../apps/qwnote/window_settings.cpp" line="111"/>
        <source>The settings file %1 could not be read; it was moved to %2 and the defaults are used.</source>
        <translation>設定ファイル %1 を読めませんでした。%2 に移し、既定の設定を使います。</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_settings.cpp" line="115"/>
        <source>The settings file %1 could not be read; the defaults are used.</source>
        <translation>設定ファイル %1 を読めませんでした。既定の設定を使います。</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_undo.cpp" line="17"/>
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
        <location filename="../apps/qwnote/window_watch.cpp" line="83"/>
        <source>%1 is no longer there: it was removed or renamed. Save writes it again.</source>
        <translation>%1 がありません。削除されたか名前が変わりました。保存すると書き出し直します。</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_watch.cpp" line="101"/>
        <source>Reloaded: %1 was changed by another program</source>
        <translation>再読み込みしました: %1 は別のプログラムで変更されました</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_watch.cpp" line="106"/>
        <source>%1 was changed by another program, and the text here has changes not saved.
Reload the file and lose the changes here, or keep them?</source>
        <translation>%1 は別のプログラムで変更されましたが、ここでのテキストには保存していない変更があります。
ファイルを読み込み直してここでの変更を捨てますか? それとも変更を残しますか?</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_watch.cpp" line="111"/>
        <source>&amp;Reload</source>
        <translation>読み込み直す(&amp;R)</translation>
    </message>
    <message>
        <location filename="../apps/qwnote/window_watch.cpp" line="112"/>
        <source>&amp;Keep mine</source>
        <translation>自分の変更を残す(&amp;K)</translation>
    </message>
</context>
</TS>
