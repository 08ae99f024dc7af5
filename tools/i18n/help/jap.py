# The help page in Japanese: texts for make_help_pages.py's template.

PAGE = {
    "lang": "ja",
    "title": "Tunescout ヘルプ",
    "intro": """\
<p>Tunescout はインターネットで音楽を探します。探したいものと残したいものを
指定すると、バックグラウンドで検索し、見つけた曲をすべて記録して、指定した
コピーをダウンロードします。見つかった曲を確認し、不要なものを隠し、コピーを
コンピューターで再生できます。</p>
""",
    "contents": "目次:",
    "sections": {
        "search": ("検索する", """\
<p>検索はいくつかの語といくつかの設定からなります。Tunescout は検索を保存し、
ウィンドウを閉じていてもバックグラウンドで続けます。検索ウィンドウは
{menu:40047} で開きます。</p>
<ol>
<li>{ui:what} の下の欄に語を入力します。例: <code>blue moon</code></li>
<li>語の組み合わせ方を選びます。
 <dl>
 <dt>{text:all_words}</dt><dd>すべての語が含まれる必要があります。</dd>
 <dt>{text:any_word}</dt><dd>少なくとも一つの語が含まれる必要があります。</dd>
 <dt>{text:exact}</dt><dd>語がこの順序でひと続きに含まれる必要があります。</dd>
 </dl></li>
<li>見つかった曲ごとに何を残すかを選びます。
 <dl>
 <dt>{text:links}</dt><dd>場所だけ。何もダウンロードしません。</dd>
 <dt>{text:preview}</dt><dd>短いコピー。動画なら最初の N 秒、ファイルなら最初の
 N パーセントです。N は {ui:preview} 欄の数です。</dd>
 <dt>{text:full}</dt><dd>コピー全体。</dd>
 </dl></li>
<li>{ui:results} 欄に見つける曲の数 (1 から 1000、最初は 20) を、{ui:preview}
欄に試聴の長さを秒で (1 から 1000、最初は 6) 入力します。</li>
<li>{ui:search} を押します。検索が保存済みの一覧に表示されます。</li>
</ol>
"""),
        "saved": ("保存した検索", """\
<p>{ui:saved_queries} の下の一覧には、検索が一行ずつ表示されます。語の組み合わせ
方、これまでに見つかった曲の数、語です。一覧は 10 秒ごとに更新されます。
選んだ行が現在の検索になり、結果ウィンドウにその音楽が表示されます。</p>
<p>{ui:delete} は選んだ検索を削除します。ダウンロード済みのコピーはディスクに
残ります。{ui:close} はウィンドウを閉じますが、検索はバックグラウンドで続きます。</p>
"""),
        "suspend": ("検索を中断する", """\
<p>{ui:suspend} にチェックを入れると、すべての検索とダウンロードがすぐに止まり
ます。回線が遅いときなどに使います。何も失われません。チェックを外すと、
約 10 秒で作業が再開します。Tunescout は起動するたびに検索が動いた状態で
始まります。</p>
"""),
        "results": ("結果を見る", """\
<p>結果ウィンドウは {menu:40048} で開きます。{ui:located} の下に現在の検索の
音楽が並びます。三つのボタンで表示を選びます。{ui:links} は見つかったすべて、
{ui:preview} は試聴コピーがディスクにある曲だけ、{ui:full} は全体のコピーが
ある曲だけです。</p>
<p>行を選ぶと {label:title} と {label:length} が表示されます。長さは動画なら
再生時間 (秒)、ファイルならサイズ (バイト) です。</p>
<p>{ui:autoplay} にチェックがあると、試聴または全体の表示で曲を選んだときに
プレーヤーで再生されます。{ui:delete} は選んだ曲を完全に隠します。コピーは
ディスクに残ります。</p>
"""),
        "sources": ("音楽の出どころ", """\
<p>作業は二つの補助プログラムが行います。<code>TunescoutQuery</code> が検索し、
<code>TunescoutGet</code> がダウンロードします。Tunescout と一緒に起動し、
インターネット接続を待ち、Tunescout の終了とともに終わります。検索先は動画
サイト、<code>.mp3</code> と <code>.wma</code> のファイルを置いた Web サーバーの
ディレクトリー一覧、そして公開の音声アーカイブです。</p>
"""),
        "languages": ("言語", """\
<p>{menu:40005} でメニューとウィンドウの言語を変えます。一覧で言語を選んで
{ui:select} を押し、{ui:ok} でウィンドウを閉じます。選択は Tunescout を閉じる
まで有効で、起動するたびに英語で始まります。</p>
<p>{menu:40004} はこのページを、{menu:40034} は Tunescout の Web サイトの
ヘルプを開きます。</p>
"""),
        "files": ("ファイルの置き場所", """\
<p>Tunescout はすべてを
<code>~/.local/share/Tunescout/device/Program Files/Tunescout</code> に置きます。
データベースは <code>dba</code>、試聴コピーは <code>Preview</code>、全体の
コピーは <code>Full</code> です。</p>
<p>初回の起動時にメモリーカードがあると、Tunescout は {ui:use_card} と尋ねます。
Tunescout はダウンロードしたコピーを決して削除しません。不要になったら自分で
削除してください。</p>
"""),
        "menu": ("その他のメニュー コマンド", """\
<dl>
<dt>{menutext:40006}</dt><dd>Tunescout のバージョンを表示します。</dd>
<dt>{menutext:40007}</dt><dd>Tunescout のウィンドウを最小化します。</dd>
<dt>{menutext:40008}</dt><dd>Tunescout を閉じ、検索とダウンロードを止めます。
<kbd>Ctrl+Q</kbd> でも同じです。</dd>
</dl>
"""),
    },
}
