# The help page in Polish: texts for make_help_pages.py's template.

PAGE = {
    "lang": "pl",
    "title": "Pomoc programu Tunescout",
    "intro": """\
<p>Tunescout szuka dla Ciebie muzyki w internecie. Mówisz, czego szukasz i co
chcesz zachować; program szuka w tle, zapamiętuje każdy znaleziony utwór i
pobiera żądane kopie. Przeglądasz, co znaleziono, ukrywasz to, czego nie
chcesz, i odtwarzasz kopie na swoim komputerze.</p>
""",
    "contents": "Spis treści:",
    "sections": {
        "search": ("Wyszukiwanie", """\
<p>Wyszukiwanie to kilka słów i kilka ustawień. Tunescout je zapisuje i
pracuje nad nim w tle, nawet gdy okna są zamknięte. Okno wyszukiwania otwiera
polecenie {menu:40047}.</p>
<ol>
<li>Wpisz słowa w polu pod {ui:what}, na przykład <code>blue moon</code>.</li>
<li>Wybierz, jak słowa mają się łączyć:
 <dl>
 <dt>{text:all_words}</dt><dd>musi wystąpić każde słowo.</dd>
 <dt>{text:any_word}</dt><dd>musi wystąpić co najmniej jedno słowo.</dd>
 <dt>{text:exact}</dt><dd>słowa muszą wystąpić razem, w tej kolejności.</dd>
 </dl></li>
<li>Wybierz, co zachować z każdego znalezionego utworu:
 <dl>
 <dt>{text:links}</dt><dd>tylko adres; nic nie jest pobierane.</dd>
 <dt>{text:preview}</dt><dd>krótką kopię: pierwsze N sekund filmu albo pierwsze
 N procent pliku, gdzie N to liczba w polu {ui:preview}.</dd>
 <dt>{text:full}</dt><dd>pełną kopię.</dd>
 </dl></li>
<li>W polu {ui:results} podaj, ile utworów znaleźć (od 1 do 1000, na początku
20), a w polu {ui:preview} długość próbki w sekundach (od 1 do 1000, na
początku 6).</li>
<li>Naciśnij {ui:search}. Wyszukiwanie pojawi się na liście zapisanych.</li>
</ol>
"""),
        "saved": ("Zapisane wyszukiwania", """\
<p>Lista pod {ui:saved_queries} pokazuje każde wyszukiwanie w jednym wierszu:
jak łączą się słowa, ile utworów już znaleziono i same słowa. Lista odświeża
się co dziesięć sekund. Zaznaczony wiersz staje się bieżącym wyszukiwaniem:
okno wyników pokazuje jego muzykę.</p>
<p>{ui:delete} usuwa zaznaczone wyszukiwanie; pobrane kopie zostają na dysku.
{ui:close} zamyka okno, a wyszukiwanie trwa dalej w tle.</p>
"""),
        "suspend": ("Wstrzymywanie wyszukiwania", """\
<p>Zaznacz {ui:suspend}, aby od razu zatrzymać całe wyszukiwanie i pobieranie,
na przykład przy wolnym połączeniu. Nic nie ginie: odznacz pole, a praca ruszy
ponownie po około dziesięciu sekundach. Każde uruchomienie Tunescout zaczyna
się z włączonym wyszukiwaniem.</p>
"""),
        "results": ("Przeglądanie wyników", """\
<p>Okno wyników otwiera polecenie {menu:40048}. Pod {ui:located} pokazuje
muzykę bieżącego wyszukiwania. Trzy przyciski wybierają widok: {ui:links} —
wszystko, co znaleziono, {ui:preview} — tylko utwory z próbką na dysku,
{ui:full} — tylko utwory z pełną kopią.</p>
<p>Zaznaczony wiersz pokazuje {label:title} i {label:length}: dla filmu czas
odtwarzania w sekundach, dla pliku rozmiar w bajtach.</p>
<p>Gdy zaznaczone jest {ui:autoplay}, wybranie utworu w widoku próbek lub pełnych
kopii odtwarza go w Twoim odtwarzaczu. {ui:delete} ukrywa zaznaczony utwór na
dobre; jego kopia zostaje na dysku.</p>
"""),
        "sources": ("Skąd pochodzi muzyka", """\
<p>Pracę wykonują dwa programy pomocnicze: <code>TunescoutQuery</code> szuka,
<code>TunescoutGet</code> pobiera. Uruchamiają się razem z Tunescout, czekają
na połączenie z internetem i kończą się razem z nim. Szukają w serwisie
wideo, na listach plików serwerów WWW z plikami <code>.mp3</code> i
<code>.wma</code> oraz w publicznym archiwum nagrań.</p>
"""),
        "languages": ("Języki", """\
<p>Polecenie {menu:40005} zmienia język menu i okien. Wybierz język z listy i
naciśnij {ui:select}; {ui:ok} zamyka okno. Wybór obowiązuje do zamknięcia
Tunescout; każde uruchomienie zaczyna się po angielsku.</p>
<p>{menu:40004} otwiera tę stronę, {menu:40034} — pomoc w witrynie
Tunescout.</p>
"""),
        "files": ("Gdzie są pliki", """\
<p>Tunescout trzyma wszystko w folderze
<code>~/.local/share/Tunescout/device/Program Files/Tunescout</code>: bazę danych
w <code>dba</code>, próbki w <code>Preview</code>, pełne kopie w
<code>Full</code>.</p>
<p>Jeśli przy pierwszym uruchomieniu włożona jest karta pamięci, Tunescout
pyta {ui:use_card}. Tunescout nigdy nie usuwa pobranych kopii: usuń je sam.</p>
"""),
        "menu": ("Pozostałe polecenia menu", """\
<dl>
<dt>{menutext:40006}</dt><dd>pokazuje wersję Tunescout.</dd>
<dt>{menutext:40007}</dt><dd>minimalizuje okno Tunescout.</dd>
<dt>{menutext:40008}</dt><dd>zamyka Tunescout i zatrzymuje wyszukiwanie i
pobieranie. To samo robi <kbd>Ctrl+Q</kbd>.</dd>
</dl>
"""),
    },
}
