# The help page in Italian: texts for make_help_pages.py's template.

PAGE = {
    "lang": "it",
    "title": "Guida di Tunescout",
    "intro": """\
<p>Tunescout cerca musica sul web al posto tuo. Gli dici che cosa stai cercando
e che cosa vuoi tenere; lui cerca in background, annota ogni brano che trova e
scarica le copie che hai chiesto. Poi sfogli ciò che è stato trovato, leggi
titoli e lunghezze, nascondi ciò che non vuoi e ascolti le copie sul tuo
computer.</p>
""",
    "contents": "Indice:",
    "sections": {
        "search": ("Cercare", """\
<p>Una ricerca è fatta di alcune parole e di alcune scelte. Tunescout la salva
e continua a lavorarci in background, anche quando le sue finestre sono
chiuse. Apri la finestra di ricerca con {menu:40047}.</p>

<ol>
<li>Scrivi le parole nella casella sotto {ui:what}, per esempio <code>blue moon</code>. Maiuscole e minuscole non
contano: le parole vengono salvate in minuscolo.</li>
<li>Scegli come si combinano le parole:
 <dl>
 <dt>{text:all_words}</dt><dd>deve comparire ogni parola.</dd>
 <dt>{text:any_word}</dt><dd>deve comparire almeno una delle parole.</dd>
 <dt>{text:exact}</dt><dd>le parole devono comparire insieme, in questo ordine, come
 un'unica frase.</dd>
 </dl></li>
<li>Scegli che cosa tenere di ogni brano trovato:
 <dl>
 <dt>{text:links}</dt><dd>solo dove si trova. Non viene scaricato niente.</dd>
 <dt>{text:preview}</dt><dd>una copia breve. Per un video contiene i primi N
 secondi, dove N è il numero nella casella {ui:preview}.
 Per un file musicale preso da un elenco di file sul web o dall'archivio audio
 contiene il primo N per cento del file.</dd>
 <dt>{text:full}</dt><dd>la copia intera.</dd>
 </dl></li>
<li>Nella casella {ui:results} indica quanti brani
trovare, da 1 a 1000 (all'inizio 20). Nella casella
{ui:preview} indica la durata di una copia di anteprima in
secondi, da 1 a 1000 (all'inizio 6). Un numero fuori da questi limiti viene
riportato al loro interno quando cerchi.</li>
<li>Fai clic su {ui:search}. La ricerca compare più in basso,
nell'elenco delle ricerche salvate.</li>
</ol>

<p>Se cerchi di nuovo le stesse parole con la stessa scelta tra Tutte le
parole, Qualsiasi parola ed Esatta, non si aggiunge nessuna riga: cambiano il
tipo di copia e i numeri della ricerca salvata, e ciò che è già stato trovato
resta. Le stesse parole con un'altra scelta sono una nuova ricerca.</p>
"""),
        "saved": ("Le ricerche salvate", """\
<p>L'elenco sotto {ui:saved_queries} mostra ogni ricerca
salvata su una riga, per esempio:</p>
<p><code>All &nbsp; (12) : blue moon</code></p>
<p>Cioè: come si combinano le parole (All per Tutte le parole, Any per
Qualsiasi parola, Exact per Esatta), quanti brani sono stati trovati finora
(senza contare quelli nascosti) e le parole. L'elenco viene aggiornato ogni
dieci secondi, così puoi vedere crescere il numero mentre Tunescout
lavora.</p>

<ul>
<li>Se selezioni una riga, quella ricerca diventa la ricerca corrente: la
finestra dei risultati mostra la sua musica. Le sue parole e le sue scelte
tornano anche nelle caselle in alto, così puoi cambiarle e cercare di nuovo.
Quando la finestra si apre, la prima ricerca è già selezionata.</li>
<li>La riga vuota in fondo corrisponde a nessuna ricerca.</li>
<li>{ui:delete} toglie la ricerca selezionata e l'elenco di
ciò che ha trovato. Le copie già scaricate restano sul disco (vedi
<a href="#files">Dove si trovano i file</a>).</li>
<li>{ui:close} chiude la finestra. La ricerca continua in
background.</li>
</ul>
"""),
        "suspend": ("Sospendere la ricerca", """\
<p>Seleziona {ui:suspend} nella finestra di ricerca
per fermare subito ogni ricerca e ogni download, per esempio quando la
connessione è lenta o costosa. Non si perde niente: togli il segno di spunta e
il lavoro riprende entro una decina di secondi. La casella resta come l'hai
impostata finché Tunescout non viene chiuso; a ogni avvio di Tunescout la
ricerca è attiva.</p>
"""),
        "results": ("Guardare i risultati", """\
<p>Apri la finestra dei risultati con {menu:40048}. Sotto {ui:located} elenca la musica
trovata per la ricerca corrente (quella selezionata nella finestra di
ricerca). Tre pulsanti in basso scelgono la vista:</p>
<dl>
<dt>{text:links}</dt><dd>tutti i brani trovati, che una copia sia stata scaricata o
no.</dd>
<dt>{text:preview}</dt><dd>solo i brani la cui copia di anteprima è sul
disco.</dd>
<dt>{text:full}</dt><dd>solo i brani la cui copia completa è sul disco.</dd>
</dl>

<p>Selezionando una riga vedi il {ui:title} e la
{label:length} del brano. La lunghezza è la durata in
secondi per un video e la dimensione del file in byte per un file musicale;
0 o -1 significa che non era nota.</p>

<p>Finché l'elenco è vuoto, si riempie appena arrivano i primi brani. Quando
mostra già della musica, cambia vista o riapri la finestra per vedere i brani
trovati più tardi.</p>

<dl>
<dt>{text:autoplay}</dt>
<dd>Con {ui:autoplay} selezionata, scegliere
un brano nella vista Anteprima o Completa ne riproduce la copia con il lettore
multimediale del tuo computer, e lo fa anche un doppio clic. Nella vista Link,
che non ha copie, non si riproduce niente, e con la casella non selezionata non
si riproduce proprio niente. Selezionare due volte di seguito lo stesso brano
lo avvia una volta sola.</dd>
<dt>{text:delete}</dt>
<dd>{ui:delete} nasconde per sempre il brano selezionato:
sparisce da tutte le viste e dai numeri delle ricerche salvate, non viene più
scaricato e le ricerche successive non lo riportano. Una copia già sul disco
resta lì.</dd>
</dl>
"""),
        "sources": ("Da dove viene la musica", """\
<p>Il lavoro lo fanno due programmi ausiliari che Tunescout avvia e sorveglia:
<code>TunescoutQuery</code> cerca e <code>TunescoutGet</code> scarica. Partono
qualche secondo dopo Tunescout, aspettano una connessione a Internet, vengono
riavviati se si fermano e terminano insieme a Tunescout. Cercano in tre
fonti:</p>
<ul>
<li>un sito di video, i cui video musicali vengono salvati come file
<code>.flv</code>;</li>
<li>gli elenchi delle cartelle dei server web che contengono file
<code>.mp3</code> e <code>.wma</code>, trovati con una ricerca sul web;</li>
<li>un archivio audio pubblico, con le sue raccolte di registrazioni.</li>
</ul>
"""),
        "languages": ("Le lingue", """\
<p>Scegli {menu:40005} per cambiare la lingua di
menu e finestre. Seleziona una lingua nell'elenco e fai clic su
{ui:select}; {ui:ok} chiude la
finestra. Puoi selezionare più lingue insieme (con il tasto Maiusc o Ctrl):
ognuna viene controllata, un messaggio lo segnala per ogni lingua il cui file
di testi manca, e la prima di esse nell'elenco diventa la lingua di
Tunescout.</p>

<p>La scelta vale finché Tunescout non viene chiuso; ogni avvio comincia in
inglese. Non tutte le lingue sono tradotte: una lingua senza traduzione
mostra i testi in inglese, e una lingua senza una guida propria mostra la
guida in inglese.</p>

<p>{menu:40004} apre questa pagina nella lingua
corrente, oppure in inglese. {menu:40034}
apre le pagine della guida sul sito web di Tunescout nel tuo browser.</p>
"""),
        "files": ("Dove si trovano i file", """\
<p>Tunescout tiene tutto nella sua cartella dei dati,
<code>\Program Files\Tunescout</code> dentro la sua cartella del dispositivo.
Sul tuo computer è, se non hai scelto un'altra cartella del dispositivo:</p>
<p><code>~/.local/share/Tunescout/device/Program Files/Tunescout</code></p>
<dl>
<dt>dba</dt><dd>il database (<code>Tunescout_0.db</code>) con le tue ricerche
salvate e la musica trovata per ciascuna.</dd>
<dt>Preview</dt><dd>le copie di anteprima.</dd>
<dt>Full</dt><dd>le copie complete.</dd>
</dl>
<p>La copia di un video prende il nome del video, per esempio
<code>abc123.flv</code>; la copia di un file musicale riceve un nome di 32
lettere e cifre seguito dall'estensione del file, come <code>.mp3</code>.</p>

<p>Se quando Tunescout crea il suo database per la prima volta è presente una
scheda di memoria (per esempio una chiavetta USB), chiede
{ui:use_card}. Rispondendo Sì la cartella dei dati
va sulla scheda, in <code>Program Files/Tunescout</code>.</p>

<p>Tunescout non cancella mai una copia scaricata: eliminare una ricerca o
nascondere un brano lascia i suoi file dove sono. Cancellali tu quando non ti
servono più.</p>
"""),
        "menu": ("Gli altri comandi del menu", """\
<dl>
<dt>{menutext:40006}</dt><dd>mostra la versione di Tunescout e chi lo
produce.</dd>
<dt>{menutext:40007}</dt><dd>riduce a icona la finestra di Tunescout. Fai
clic sulla sua icona nell'area di notifica, o avvia di nuovo Tunescout, per
riaverla.</dd>
<dt>{menutext:40008}</dt><dd>chiude Tunescout e ferma ricerche e download.
<kbd>Ctrl+Q</kbd> fa lo stesso.</dd>
</dl>
"""),
    },
}
