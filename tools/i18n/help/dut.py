# The help page in Dutch: texts for make_help_pages.py's template.

PAGE = {
    "lang": "nl",
    "title": "Help bij Tunescout",
    "intro": """\
<p>Tunescout zoekt voor u muziek op het web. U zegt waar u naar zoekt en wat u
wilt bewaren; Tunescout zoekt dan op de achtergrond, onthoudt elk gevonden
muziekstuk en downloadt de kopieën die u wilt hebben. Daarna bekijkt u wat er
gevonden is, leest u titels en lengtes, verbergt u wat u niet wilt en speelt u
de kopieën af op uw computer.</p>
""",
    "contents": "Inhoud:",
    "sections": {
        "search": ("Zoeken", """\
<p>Een zoekopdracht bestaat uit een paar woorden en een paar keuzes. Tunescout
slaat haar op en werkt er op de achtergrond aan verder, ook als de vensters
gesloten zijn. Open het zoekvenster met {menu:40047}.</p>

<ol>
<li>Typ de woorden in het vak onder {ui:what},
bijvoorbeeld <code>blue moon</code>. Hoofdletters maken niet uit: de woorden
worden in kleine letters opgeslagen.</li>
<li>Kies hoe de woorden samengaan:
 <dl>
 <dt>{text:all_words}</dt><dd>elk woord moet voorkomen.</dd>
 <dt>{text:any_word}</dt><dd>minstens een van de woorden moet
 voorkomen.</dd>
 <dt>{text:exact}</dt><dd>de woorden moeten samen voorkomen, in deze volgorde, als één
 zinsdeel.</dd>
 </dl></li>
<li>Kies wat er van elk gevonden muziekstuk bewaard wordt:
 <dl>
 <dt>{text:links}</dt><dd>alleen waar het te vinden is. Er wordt niets
 gedownload.</dd>
 <dt>{text:preview}</dt><dd>een korte kopie. Van een video bevat die de eerste N
 seconden, waarbij N het getal in het vak {ui:preview} is.
 Van een muziekbestand uit een bestandenlijst op het web of uit het
 audioarchief bevat die de eerste N procent van het bestand.</dd>
 <dt>{text:full}</dt><dd>de hele kopie.</dd>
 </dl></li>
<li>Vul in het vak {ui:results} in hoeveel muziekstukken
er gevonden moeten worden, van 1 tot 1000 (eerst 20). Vul in het vak
{ui:preview} de lengte van een voorbeeldkopie in seconden
in, van 1 tot 1000 (eerst 6). Een getal buiten dit bereik wordt bij het zoeken
binnen het bereik gebracht.</li>
<li>Klik op {ui:search}. De zoekopdracht verschijnt onderaan
in de lijst van opgeslagen zoekopdrachten.</li>
</ol>

<p>Zoekt u opnieuw naar dezelfde woorden met dezelfde keuze tussen Alle
woorden, Een van de woorden en Exact, dan komt er geen nieuwe regel bij: de
soort kopie en de getallen van de opgeslagen zoekopdracht veranderen, en wat
al gevonden was blijft. Dezelfde woorden met een andere keuze zijn een nieuwe
zoekopdracht.</p>
"""),
        "saved": ("Opgeslagen zoekopdrachten", """\
<p>De lijst onder {ui:saved_queries} toont elke
opgeslagen zoekopdracht op één regel, bijvoorbeeld:</p>
<p><code>All &nbsp; (12) : blue moon</code></p>
<p>Dat is: hoe de woorden samengaan (All voor Alle woorden, Any voor Een van de
woorden, Exact voor Exact), hoeveel muziekstukken er tot nu toe gevonden zijn
(verborgen stukken niet meegeteld) en de woorden. De lijst wordt elke tien
seconden bijgewerkt, zodat u het getal ziet groeien terwijl Tunescout
werkt.</p>

<ul>
<li>Selecteert u een regel, dan wordt die zoekopdracht de huidige: het
resultatenvenster toont haar muziek. Haar woorden en keuzes komen ook terug in
de vakken erboven, zodat u ze kunt wijzigen en opnieuw kunt zoeken. Als het
venster opengaat, is de eerste zoekopdracht al geselecteerd.</li>
<li>De lege regel aan het eind staat voor geen zoekopdracht.</li>
<li>{ui:delete} verwijdert de geselecteerde zoekopdracht
en de lijst van wat ze gevonden heeft. Al gedownloade kopieën blijven op de
schijf staan (zie <a href="#files">Waar de bestanden staan</a>).</li>
<li>{ui:close} sluit het venster. Het zoeken gaat op de
achtergrond door.</li>
</ul>
"""),
        "suspend": ("Het zoeken onderbreken", """\
<p>Vink {ui:suspend} aan in het zoekvenster om al
het zoeken en downloaden meteen te stoppen, bijvoorbeeld als uw verbinding
traag of duur is. Er gaat niets verloren: vink het vakje uit en het werk gaat
binnen ongeveer tien seconden weer verder. Het vakje blijft zoals u het zet
totdat Tunescout wordt afgesloten; bij elke start van Tunescout is het zoeken
aan.</p>
"""),
        "results": ("De resultaten bekijken", """\
<p>Open het resultatenvenster met {menu:40048}. Onder {ui:located} staat de muziek
die voor de huidige zoekopdracht gevonden is (de zoekopdracht die in het
zoekvenster geselecteerd is). Drie knoppen onderaan kiezen de weergave:</p>
<dl>
<dt>{text:links}</dt><dd>elk gevonden muziekstuk, of er nu een kopie gedownload is of
niet.</dd>
<dt>{text:preview}</dt><dd>alleen de stukken waarvan de voorbeeldkopie op de schijf
staat.</dd>
<dt>{text:full}</dt><dd>alleen de stukken waarvan de volledige kopie op de schijf
staat.</dd>
</dl>

<p>Selecteert u een regel, dan ziet u de {ui:title} en de
{label:length} van het stuk. De lengte is bij een video de
speelduur in seconden en bij een muziekbestand de grootte van het bestand in
bytes; 0 of -1 betekent dat ze niet bekend was.</p>

<p>Zolang de lijst leeg is, vult ze zich zodra de eerste stukken binnenkomen.
Toont ze al muziek, wissel dan van weergave of open het venster opnieuw om
stukken te zien die later gevonden zijn.</p>

<dl>
<dt>{text:autoplay}</dt>
<dd>Staat {ui:autoplay} aan, dan speelt het
selecteren van een stuk in de weergave Voorbeeld of Volledig de kopie af met de
mediaspeler van uw computer, en een dubbelklik doet dat ook. In de weergave
Links, die geen kopie heeft, wordt niets afgespeeld, en als het vakje uit staat
helemaal niets. Selecteert u hetzelfde stuk twee keer achter elkaar, dan start
het maar één keer.</dd>
<dt>{text:delete}</dt>
<dd>{ui:delete} verbergt het geselecteerde stuk voorgoed:
het verdwijnt uit alle weergaven en uit de getallen van de opgeslagen
zoekopdrachten, het wordt niet meer gedownload en latere zoekopdrachten brengen
het niet terug. Een kopie die al op de schijf staat, blijft daar.</dd>
</dl>
"""),
        "sources": ("Waar de muziek vandaan komt", """\
<p>Het werk wordt gedaan door twee hulpprogramma's die Tunescout start en in de
gaten houdt: <code>TunescoutQuery</code> zoekt en <code>TunescoutGet</code>
downloadt. Ze starten een paar seconden na Tunescout, wachten tot er een
internetverbinding is, worden opnieuw gestart als ze stoppen en stoppen samen
met Tunescout. Ze doorzoeken drie bronnen:</p>
<ul>
<li>een videosite, waarvan de muziekvideo's als <code>.flv</code>-bestanden
worden bewaard;</li>
<li>de mappenlijsten van webservers met <code>.mp3</code>- en
<code>.wma</code>-bestanden, gevonden via een zoekopdracht op het web;</li>
<li>een openbaar audioarchief, met zijn collecties opnamen.</li>
</ul>
"""),
        "languages": ("Talen", """\
<p>Kies {menu:40005} om de taal van de menu's en
vensters te wijzigen. Selecteer een taal in de lijst en klik op
{ui:select}; {ui:ok} sluit het venster. U
kunt meerdere talen tegelijk selecteren (met de Shift- of Ctrl-toets): elke
taal wordt gecontroleerd, voor elke taal waarvan het tekstbestand ontbreekt
verschijnt een melding, en de eerste ervan in de lijst wordt de taal van
Tunescout.</p>

<p>De keuze geldt totdat Tunescout wordt afgesloten; elke start begint in het
Engels. Niet elke taal is vertaald: een taal zonder vertaling toont de Engelse
teksten, en een taal zonder eigen helppagina toont de Engelse help.</p>

<p>{menu:40004} opent deze pagina in de huidige taal,
of in het Engels. {menu:40034} opent de
helppagina's op de website van Tunescout in uw browser.</p>
"""),
        "files": ("Waar de bestanden staan", """\
<p>Tunescout bewaart alles in zijn gegevensmap,
<code>\Program Files\Tunescout</code> in zijn apparaatmap. Op uw computer is
dat, tenzij u een andere apparaatmap hebt gekozen:</p>
<p><code>~/.local/share/Tunescout/device/Program Files/Tunescout</code></p>
<dl>
<dt>dba</dt><dd>de database (<code>Tunescout_0.db</code>) met uw opgeslagen
zoekopdrachten en de muziek die daarvoor gevonden is.</dd>
<dt>Preview</dt><dd>de voorbeeldkopieën.</dd>
<dt>Full</dt><dd>de volledige kopieën.</dd>
</dl>
<p>De kopie van een video krijgt de naam van de video, bijvoorbeeld
<code>abc123.flv</code>; de kopie van een muziekbestand krijgt een naam van 32
letters en cijfers gevolgd door de extensie van het bestand, zoals
<code>.mp3</code>.</p>

<p>Is er een geheugenkaart (bijvoorbeeld een USB-stick) aanwezig wanneer
Tunescout voor het eerst zijn database aanmaakt, dan vraagt het
{ui:use_card}. Antwoordt u Ja, dan komt de
gegevensmap op de kaart, in <code>Program Files/Tunescout</code>.</p>

<p>Tunescout verwijdert nooit een gedownloade kopie: een zoekopdracht
verwijderen of een muziekstuk verbergen laat de bestanden staan waar ze staan.
Verwijder ze zelf als u ze niet meer wilt hebben.</p>
"""),
        "menu": ("De andere menuopdrachten", """\
<dl>
<dt>{menutext:40006}</dt><dd>toont de versie van Tunescout en wie het
maakt.</dd>
<dt>{menutext:40007}</dt><dd>minimaliseert het venster van Tunescout. Klik op
het pictogram in het systeemvak, of start Tunescout opnieuw, om het terug te
halen.</dd>
<dt>{menutext:40008}</dt><dd>sluit Tunescout af en stopt het zoeken en
downloaden. <kbd>Ctrl+Q</kbd> doet hetzelfde.</dd>
</dl>
"""),
    },
}
