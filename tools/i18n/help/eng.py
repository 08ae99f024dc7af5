# The help page in English: texts for make_help_pages.py's template.

PAGE = {
    "lang": "en",
    "title": "Tunescout Help",
    "intro": """\
<p>Tunescout looks for music on the web for you. You tell it what you are
looking for and what you want to keep; it then searches in the background,
records every piece of music it finds and downloads the copies you asked
for. You browse what was found, read titles and lengths, hide what you do
not want and play the copies on your computer.</p>
""",
    "contents": "Contents:",
    "sections": {
        "search": ("Searching", """\
<p>A search is a few words together with a few choices. Tunescout saves it and
keeps working on it in the background, even while its windows are closed.
Open the search window with {menu:40047}.</p>

<ol>
<li>Type the words into the box under {ui:what}, for example <code>blue moon</code>. Letter case does not matter:
the words are saved in small letters.</li>
<li>Choose how the words go together:
 <dl>
 <dt>{text:all_words}</dt><dd>every word must appear.</dd>
 <dt>{text:any_word}</dt><dd>at least one of the words must appear.</dd>
 <dt>{text:exact}</dt><dd>the words must appear together, in this order, as one phrase.</dd>
 </dl></li>
<li>Choose what to keep of every piece of music found:
 <dl>
 <dt>{text:links}</dt><dd>only where it is. Nothing is downloaded.</dd>
 <dt>{text:preview}</dt><dd>a short copy. For a video it holds the first N seconds,
 where N is the number in the {ui:preview} box. For a music
 file from a web listing or from the audio archive it holds the first N per
 cent of the file.</dd>
 <dt>{text:full}</dt><dd>the whole copy.</dd>
 </dl></li>
<li>In the {ui:results} box, enter how many pieces of music
to find, from 1 to 1000 (20 at first). In the {ui:preview}
box, enter the length of a preview copy in seconds, from 1 to 1000 (6 at
first). A number outside that range is brought into it when you search.</li>
<li>Press {ui:search}. The search appears in the list of
saved searches below.</li>
</ol>

<p>Searching again for the same words with the same choice among All Word, Any
Word and Exact adds no new line: it changes the copy kind and the numbers of
the saved search, and what was already found stays. The same words with
another choice are a new search.</p>
"""),
        "saved": ("Saved searches", """\
<p>The list under {ui:saved_queries} shows every saved
search on one line, for example:</p>
<p><code>All &nbsp; (12) : blue moon</code></p>
<p>That is how the words go together (All, Any or Exact), how many pieces of
music have been found so far (hidden ones not counted), and the words. The
list is brought up to date every ten seconds, so you can watch the count grow
while Tunescout works.</p>

<ul>
<li>Selecting a line makes that search the current one: the results window
shows its music. Its words and choices also come back into the boxes above,
so you can change them and search again. When the window opens, the first
search is selected for you.</li>
<li>The empty line at the end stands for no search.</li>
<li>{ui:delete} removes the selected search and the list of
what it found. Copies already downloaded stay on the disk (see
<a href="#files">Where files are kept</a>).</li>
<li>{ui:close} closes the window. The search goes on in the
background.</li>
</ul>
"""),
        "suspend": ("Suspending the search", """\
<p>Check {ui:suspend} in the search window to stop all
searching and downloading at once, for example when your connection is slow or
costly. Nothing is lost: uncheck the box and the work starts again within
about ten seconds. The box stays as you set it until Tunescout is closed; each
start of Tunescout begins with the search running.</p>
"""),
        "results": ("Looking at the results", """\
<p>Open the results window with {menu:40048}. It
lists, under {ui:located}, the music found for the
current search (the one selected in the search window). Three buttons at the
bottom choose the view:</p>
<dl>
<dt>{text:links}</dt><dd>every piece of music found, whether or not a copy was
downloaded.</dd>
<dt>{text:preview}</dt><dd>only the pieces whose preview copy is on the disk.</dd>
<dt>{text:full}</dt><dd>only the pieces whose full copy is on the disk.</dd>
</dl>

<p>Selecting a line shows the piece's {ui:title} and
{label:length}. The length is the playing time in seconds for
a video, and the size of the file in bytes for a music file; 0 or -1 means
that it was not known.</p>

<p>While the list is empty it fills as soon as the first pieces arrive. Once it
shows music, switch the view or open the window again to see pieces that were
found later.</p>

<dl>
<dt>{text:autoplay}</dt>
<dd>When {ui:autoplay} is checked, selecting a piece in the
Preview or Full view plays its copy with your computer's media player, and a
double click plays it too. Nothing plays in the Links view, which has no copy,
and nothing plays at all while AutoPlay is unchecked. Selecting the same piece
twice in a row starts it only once.</dd>
<dt>{text:delete}</dt>
<dd>{ui:delete} hides the selected piece for good: it leaves
every view and the counts of the saved searches, it is no longer downloaded,
and later searches do not bring it back. A copy already on the disk stays
there.</dd>
</dl>
"""),
        "sources": ("Where the music comes from", """\
<p>Two helper programs that Tunescout starts and watches over do the work:
<code>TunescoutQuery</code> searches and <code>TunescoutGet</code> downloads.
They start a few seconds after Tunescout, wait until there is an internet
connection, are started again if they stop, and end when Tunescout ends.
They search three sources:</p>
<ul>
<li>a video site, whose music videos are kept as <code>.flv</code> files;</li>
<li>the directory listings of web servers that hold <code>.mp3</code> and
<code>.wma</code> files, found through a web search;</li>
<li>a public audio archive, with its collections of recordings.</li>
</ul>
"""),
        "languages": ("Languages", """\
<p>Choose {menu:40005} to change the language of
menus and windows. Select a language in the list and press
{ui:select}; {ui:ok} closes the window.
You can select several languages at once (with the Shift or Ctrl key): each
of them is checked, a message says so for every one whose text file is
missing, and the first of them in the list becomes the language of
Tunescout.</p>

<p>The choice lasts until Tunescout is closed; every start begins in English.
Not every language is translated: a language without a translation shows the
English texts, and a language without its own help page shows this page.</p>

<p>{menu:40004} opens this page in the current
language, or in English. {menu:40034} opens
the help pages on the Tunescout web site in your browser.</p>
"""),
        "files": ("Where files are kept", """\
<p>Tunescout keeps everything in its data folder,
<code>\Program Files\Tunescout</code> inside its device folder. On your
computer that is, unless you chose another device folder:</p>
<p><code>~/.local/share/Tunescout/device/Program Files/Tunescout</code></p>
<dl>
<dt>dba</dt><dd>the database (<code>Tunescout_0.db</code>) with your saved
searches and the music found for them.</dd>
<dt>Preview</dt><dd>the preview copies.</dd>
<dt>Full</dt><dd>the full copies.</dd>
</dl>
<p>A copy of a video is named after the video, for example
<code>abc123.flv</code>; a copy of a music file gets a name of 32 letters and
digits followed by the file's own extension, such as <code>.mp3</code>.</p>

<p>If a storage card (for example a USB stick) is present when Tunescout first
creates its database, it asks {ui:use_card}. Answering
Yes puts the data folder on the card, in <code>Program Files/Tunescout</code>.</p>

<p>Nothing in Tunescout ever deletes a downloaded copy: deleting a search or
hiding a piece of music leaves its files where they are. Remove them yourself
when you no longer want them.</p>
"""),
        "menu": ("The other menu commands", """\
<dl>
<dt>{menutext:40006}</dt><dd>shows the version of Tunescout and who makes
it.</dd>
<dt>{menutext:40007}</dt><dd>minimizes the Tunescout window. Click its icon in
the notification area, or start Tunescout again, to bring it back.</dd>
<dt>{menutext:40008}</dt><dd>closes Tunescout and stops the searching and
downloading. <kbd>Ctrl+Q</kbd> does the same.</dd>
</dl>
"""),
    },
}
