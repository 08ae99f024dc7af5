# The help page in German: texts for make_help_pages.py's template.

PAGE = {
    "lang": "de",
    "title": "Tunescout-Hilfe",
    "intro": """\
<p>Tunescout sucht für Sie Musik im Internet. Sie sagen, wonach Sie suchen und
was Sie behalten möchten; Tunescout sucht dann im Hintergrund, merkt sich jedes
gefundene Musikstück und lädt die gewünschten Kopien herunter. Sie sehen sich
an, was gefunden wurde, lesen Titel und Länge, blenden Unerwünschtes aus und
spielen die Kopien auf Ihrem Rechner ab.</p>
""",
    "contents": "Inhalt:",
    "sections": {
        "search": ("Suchen", """\
<p>Eine Suche besteht aus ein paar Wörtern und einigen Einstellungen. Tunescout
speichert sie und arbeitet im Hintergrund daran weiter, auch wenn seine Fenster
geschlossen sind. Das Suchfenster öffnen Sie mit
{menu:40047}.</p>

<ol>
<li>Geben Sie die Wörter in das Feld unter {ui:what} ein, zum Beispiel <code>blue moon</code>. Groß- und Kleinschreibung
spielt keine Rolle: Die Wörter werden in Kleinbuchstaben gespeichert.</li>
<li>Wählen Sie, wie die Wörter zusammengehören:
 <dl>
 <dt>{text:all_words}</dt><dd>Jedes Wort muss vorkommen.</dd>
 <dt>{text:any_word}</dt><dd>Mindestens eines der Wörter muss vorkommen.</dd>
 <dt>{text:exact}</dt><dd>Die Wörter müssen zusammen, in dieser Reihenfolge, als eine
 Wortgruppe vorkommen.</dd>
 </dl></li>
<li>Wählen Sie, was von jedem gefundenen Musikstück behalten wird:
 <dl>
 <dt>{text:links}</dt><dd>Nur der Ort, an dem es liegt. Es wird nichts
 heruntergeladen.</dd>
 <dt>{text:preview}</dt><dd>Eine kurze Kopie. Bei einem Video enthält sie die ersten
 N Sekunden, wobei N die Zahl im Feld {ui:preview} ist. Bei
 einer Musikdatei aus einem Web-Verzeichnis oder aus dem Audioarchiv enthält
 sie die ersten N Prozent der Datei.</dd>
 <dt>{text:full}</dt><dd>Die ganze Kopie.</dd>
 </dl></li>
<li>Geben Sie im Feld {ui:results} ein, wie viele
Musikstücke gefunden werden sollen, von 1 bis 1000 (anfangs 20). Geben Sie im
Feld {ui:preview} die Länge einer Vorschaukopie in Sekunden
ein, von 1 bis 1000 (anfangs 6). Eine Zahl außerhalb dieses Bereichs wird beim
Suchen in den Bereich geholt.</li>
<li>Klicken Sie auf {ui:search}. Die Suche erscheint unten in
der Liste der gespeicherten Suchen.</li>
</ol>

<p>Suchen Sie noch einmal nach denselben Wörtern mit derselben Wahl zwischen
Alle Wörter, Irgendein Wort und Exakt, entsteht keine neue Zeile: Die Art der
Kopie und die Zahlen der gespeicherten Suche werden geändert, und was schon
gefunden wurde, bleibt. Dieselben Wörter mit einer anderen Wahl sind eine neue
Suche.</p>
"""),
        "saved": ("Gespeicherte Suchen", """\
<p>Die Liste unter {ui:saved_queries} zeigt jede
gespeicherte Suche in einer Zeile, zum Beispiel:</p>
<p><code>All &nbsp; (12) : blue moon</code></p>
<p>Das sind: wie die Wörter zusammengehören (All für Alle Wörter, Any für
Irgendein Wort, Exact für Exakt), wie viele Musikstücke bisher gefunden wurden
(ausgeblendete nicht mitgezählt) und die Wörter. Die Liste wird alle zehn
Sekunden aktualisiert, so sehen Sie die Zahl wachsen, während Tunescout
arbeitet.</p>

<ul>
<li>Wählen Sie eine Zeile aus, wird diese Suche die aktuelle: Das
Ergebnisfenster zeigt ihre Musik. Ihre Wörter und Einstellungen erscheinen
außerdem wieder in den Feldern darüber, damit Sie sie ändern und erneut suchen
können. Beim Öffnen des Fensters ist die erste Suche schon ausgewählt.</li>
<li>Die leere Zeile am Ende steht für keine Suche.</li>
<li>{ui:delete} entfernt die ausgewählte Suche und die Liste
ihrer Funde. Bereits heruntergeladene Kopien bleiben auf der Festplatte (siehe
<a href="#files">Wo die Dateien liegen</a>).</li>
<li>{ui:close} schließt das Fenster. Die Suche läuft im
Hintergrund weiter.</li>
</ul>
"""),
        "suspend": ("Die Suche anhalten", """\
<p>Setzen Sie im Suchfenster das Häkchen bei {ui:suspend}, um alles Suchen und Herunterladen sofort zu beenden, etwa wenn
Ihre Verbindung langsam oder teuer ist. Es geht nichts verloren: Entfernen Sie
das Häkchen, und die Arbeit beginnt innerhalb von etwa zehn Sekunden wieder.
Das Kästchen bleibt, wie Sie es gesetzt haben, bis Tunescout beendet wird; bei
jedem Start von Tunescout läuft die Suche.</p>
"""),
        "results": ("Die Ergebnisse ansehen", """\
<p>Das Ergebnisfenster öffnen Sie mit {menu:40048}.
Unter {ui:located} listet es die Musik der aktuellen
Suche auf (der im Suchfenster ausgewählten). Drei Knöpfe am unteren Rand wählen
die Ansicht:</p>
<dl>
<dt>{text:links}</dt><dd>Jedes gefundene Musikstück, ob eine Kopie heruntergeladen
wurde oder nicht.</dd>
<dt>{text:preview}</dt><dd>Nur die Stücke, deren Vorschaukopie auf der Festplatte
liegt.</dd>
<dt>{text:full}</dt><dd>Nur die Stücke, deren vollständige Kopie auf der
Festplatte liegt.</dd>
</dl>

<p>Wählen Sie eine Zeile aus, sehen Sie {ui:title} und
{label:length} des Stücks. Die Länge ist bei einem Video die
Spieldauer in Sekunden und bei einer Musikdatei die Größe der Datei in Byte;
0 oder -1 bedeutet, dass sie nicht bekannt war.</p>

<p>Solange die Liste leer ist, füllt sie sich, sobald die ersten Stücke
eintreffen. Zeigt sie schon Musik, wechseln Sie die Ansicht oder öffnen Sie das
Fenster neu, um später gefundene Stücke zu sehen.</p>

<dl>
<dt>{text:autoplay}</dt>
<dd>Ist {ui:autoplay} angehakt, spielt die Auswahl
eines Stücks in der Ansicht Vorschau oder Komplett seine Kopie mit dem
Medienspieler Ihres Rechners ab, ebenso ein Doppelklick. In der Ansicht Links,
die keine Kopie hat, wird nichts abgespielt, und ohne Häkchen bei
Auto-Wiedergabe überhaupt nichts. Wählen Sie dasselbe Stück zweimal
hintereinander, startet es nur einmal.</dd>
<dt>{text:delete}</dt>
<dd>{ui:delete} blendet das ausgewählte Stück für immer
aus: Es verschwindet aus allen Ansichten und aus den Zahlen der gespeicherten
Suchen, es wird nicht mehr heruntergeladen, und spätere Suchen bringen es
nicht zurück. Eine Kopie, die schon auf der Festplatte liegt, bleibt
dort.</dd>
</dl>
"""),
        "sources": ("Woher die Musik kommt", """\
<p>Die Arbeit erledigen zwei Hilfsprogramme, die Tunescout startet und
überwacht: <code>TunescoutQuery</code> sucht und <code>TunescoutGet</code> lädt
herunter. Sie starten einige Sekunden nach Tunescout, warten, bis eine
Internetverbindung besteht, werden neu gestartet, wenn sie enden, und enden mit
Tunescout. Sie durchsuchen drei Quellen:</p>
<ul>
<li>eine Videoseite, deren Musikvideos als <code>.flv</code>-Dateien
gespeichert werden;</li>
<li>die Verzeichnislisten von Webservern mit <code>.mp3</code>- und
<code>.wma</code>-Dateien, gefunden über eine Websuche;</li>
<li>ein öffentliches Audioarchiv mit seinen Sammlungen von Aufnahmen.</li>
</ul>
"""),
        "languages": ("Sprachen", """\
<p>Mit {menu:40005} wechseln Sie die Sprache
der Menüs und Fenster. Wählen Sie eine Sprache in der Liste aus und klicken Sie
auf {ui:select}; {ui:ok} schließt das
Fenster. Sie können mehrere Sprachen zugleich auswählen (mit der Umschalt- oder
Strg-Taste): Jede wird geprüft, für jede, deren Textdatei fehlt, erscheint eine
Meldung, und die erste davon in der Liste wird die Sprache von Tunescout.</p>

<p>Die Wahl gilt, bis Tunescout beendet wird; jeder Start beginnt auf Englisch.
Nicht jede Sprache ist übersetzt: Eine Sprache ohne Übersetzung zeigt die
englischen Texte, und eine Sprache ohne eigene Hilfeseite zeigt die englische
Hilfe.</p>

<p>{menu:40004} öffnet diese Seite in der
aktuellen Sprache oder auf Englisch. {menu:40034} öffnet die Hilfeseiten auf der Website von Tunescout in Ihrem
Browser.</p>
"""),
        "files": ("Wo die Dateien liegen", """\
<p>Tunescout legt alles in seinem Datenordner ab,
<code>\Program Files\Tunescout</code> in seinem Geräteordner. Auf Ihrem Rechner
ist das, wenn Sie keinen anderen Geräteordner gewählt haben:</p>
<p><code>~/.local/share/Tunescout/device/Program Files/Tunescout</code></p>
<dl>
<dt>dba</dt><dd>die Datenbank (<code>Tunescout_0.db</code>) mit Ihren
gespeicherten Suchen und der dazu gefundenen Musik.</dd>
<dt>Preview</dt><dd>die Vorschaukopien.</dd>
<dt>Full</dt><dd>die vollständigen Kopien.</dd>
</dl>
<p>Die Kopie eines Videos ist nach dem Video benannt, zum Beispiel
<code>abc123.flv</code>; die Kopie einer Musikdatei erhält einen Namen aus 32
Buchstaben und Ziffern, gefolgt von der Endung der Datei, etwa
<code>.mp3</code>.</p>

<p>Ist beim ersten Anlegen der Datenbank eine Speicherkarte (etwa ein
USB-Stick) vorhanden, fragt Tunescout {ui:use_card}. Mit Ja kommt der Datenordner auf die Karte, nach
<code>Program Files/Tunescout</code>.</p>

<p>Tunescout löscht nie eine heruntergeladene Kopie: Wenn Sie eine Suche löschen
oder ein Musikstück ausblenden, bleiben seine Dateien, wo sie sind. Entfernen
Sie sie selbst, wenn Sie sie nicht mehr brauchen.</p>
"""),
        "menu": ("Die übrigen Menübefehle", """\
<dl>
<dt>{menutext:40006}</dt><dd>zeigt die Version von Tunescout und seinen
Hersteller.</dd>
<dt>{menutext:40007}</dt><dd>minimiert das Fenster von Tunescout. Ein Klick
auf sein Symbol im Benachrichtigungsbereich oder ein erneuter Start von
Tunescout holt es zurück.</dd>
<dt>{menutext:40008}</dt><dd>beendet Tunescout und damit das Suchen und
Herunterladen. <kbd>Strg+Q</kbd> tut dasselbe.</dd>
</dl>
"""),
    },
}
