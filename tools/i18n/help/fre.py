# The help page in French: texts for make_help_pages.py's template.

PAGE = {
    "lang": "fr",
    "title": "Aide de Tunescout",
    "intro": """\
<p>Tunescout cherche de la musique sur le Web pour vous. Vous lui dites ce que
vous cherchez et ce que vous voulez garder ; il cherche alors en arrière-plan,
note chaque morceau trouvé et télécharge les copies demandées. Vous parcourez
ce qui a été trouvé, lisez titres et longueurs, masquez ce que vous ne voulez
pas et écoutez les copies sur votre ordinateur.</p>
""",
    "contents": "Sommaire :",
    "sections": {
        "search": ("Chercher", """\
<p>Une recherche, ce sont quelques mots et quelques choix. Tunescout
l'enregistre et continue d'y travailler en arrière-plan, même quand ses
fenêtres sont fermées. Ouvrez la fenêtre de recherche par
{menu:40047}.</p>

<ol>
<li>Tapez les mots dans la zone sous {ui:what},
par exemple <code>blue moon</code>. Majuscules et minuscules sont
indifférentes : les mots sont enregistrés en minuscules.</li>
<li>Choisissez comment les mots se combinent :
 <dl>
 <dt>{text:all_words}</dt><dd>chaque mot doit apparaître.</dd>
 <dt>{text:any_word}</dt><dd>au moins un des mots doit apparaître.</dd>
 <dt>{text:exact}</dt><dd>les mots doivent apparaître ensemble, dans cet ordre, comme
 une seule expression.</dd>
 </dl></li>
<li>Choisissez ce qu'il faut garder de chaque morceau trouvé :
 <dl>
 <dt>{text:links}</dt><dd>seulement l'endroit où il se trouve. Rien n'est
 téléchargé.</dd>
 <dt>{text:preview}</dt><dd>une copie courte. Pour une vidéo, elle contient les N
 premières secondes, N étant le nombre de la zone {ui:preview}.
 Pour un fichier musical venant d'une liste de fichiers sur le Web ou de
 l'archive audio, elle contient les N premiers pour cent du fichier.</dd>
 <dt>{text:full}</dt><dd>la copie entière.</dd>
 </dl></li>
<li>Dans la zone {ui:results}, indiquez combien de
morceaux trouver, de 1 à 1000 (20 au départ). Dans la zone
{ui:preview}, indiquez la durée d'une copie d'aperçu en
secondes, de 1 à 1000 (6 au départ). Un nombre hors de ces limites y est
ramené au moment de la recherche.</li>
<li>Cliquez sur {ui:search}. La recherche apparaît dans la
liste des recherches enregistrées, en dessous.</li>
</ol>

<p>Chercher de nouveau les mêmes mots avec le même choix entre Tous les mots,
Un des mots et Exact n'ajoute pas de ligne : le type de copie et les nombres
de la recherche enregistrée changent, et ce qui a déjà été trouvé reste. Les
mêmes mots avec un autre choix forment une nouvelle recherche.</p>
"""),
        "saved": ("Les recherches enregistrées", """\
<p>La liste sous {ui:saved_queries} montre chaque
recherche enregistrée sur une ligne, par exemple :</p>
<p><code>All &nbsp; (12) : blue moon</code></p>
<p>C'est-à-dire : comment les mots se combinent (All pour Tous les mots, Any pour
Un des mots, Exact pour Exact), combien de morceaux ont été trouvés jusqu'ici
(sans compter les morceaux masqués), puis les mots. La liste est mise à jour
toutes les dix secondes : vous voyez le nombre augmenter pendant que Tunescout
travaille.</p>

<ul>
<li>Sélectionner une ligne fait de cette recherche la recherche courante : la
fenêtre des résultats montre sa musique. Ses mots et ses choix reviennent
aussi dans les zones du haut, pour que vous puissiez les modifier et chercher
de nouveau. À l'ouverture de la fenêtre, la première recherche est déjà
sélectionnée.</li>
<li>La ligne vide à la fin correspond à aucune recherche.</li>
<li>{ui:delete} efface la recherche sélectionnée et la
liste de ce qu'elle a trouvé. Les copies déjà téléchargées restent sur le
disque (voir <a href="#files">Où sont rangés les fichiers</a>).</li>
<li>{ui:close} ferme la fenêtre. La recherche continue en
arrière-plan.</li>
</ul>
"""),
        "suspend": ("Suspendre la recherche", """\
<p>Cochez {ui:suspend} dans la fenêtre de
recherche pour arrêter aussitôt toute recherche et tout téléchargement, par
exemple quand votre connexion est lente ou coûteuse. Rien n'est perdu :
décochez la case et le travail reprend dans les dix secondes environ. La case
reste comme vous l'avez mise jusqu'à la fermeture de Tunescout ; à chaque
démarrage, la recherche est active.</p>
"""),
        "results": ("Voir les résultats", """\
<p>Ouvrez la fenêtre des résultats par {menu:40048}. Sous {ui:located}, elle liste la
musique trouvée pour la recherche courante (celle qui est sélectionnée dans la
fenêtre de recherche). Trois boutons en bas choisissent la vue :</p>
<dl>
<dt>{text:links}</dt><dd>tous les morceaux trouvés, qu'une copie ait été téléchargée
ou non.</dd>
<dt>{text:preview}</dt><dd>seulement les morceaux dont la copie d'aperçu est sur le
disque.</dd>
<dt>{text:full}</dt><dd>seulement les morceaux dont la copie complète est sur le
disque.</dd>
</dl>

<p>Sélectionner une ligne affiche le {ui:title} et la
{label:length} du morceau. La longueur est la durée en
secondes pour une vidéo, et la taille du fichier en octets pour un fichier
musical ; 0 ou -1 signifie qu'elle n'était pas connue.</p>

<p>Tant que la liste est vide, elle se remplit dès que les premiers morceaux
arrivent. Quand elle montre déjà de la musique, changez de vue ou rouvrez la
fenêtre pour voir les morceaux trouvés plus tard.</p>

<dl>
<dt>{text:autoplay}</dt>
<dd>Quand {ui:autoplay} est cochée, sélectionner
un morceau dans la vue Aperçu ou Complet lit sa copie avec le lecteur
multimédia de votre ordinateur, et un double-clic la lit aussi. Rien n'est lu
dans la vue Liens, qui n'a pas de copie, et rien du tout tant que la case
n'est pas cochée. Sélectionner deux fois de suite le même morceau ne le lance
qu'une fois.</dd>
<dt>{text:delete}</dt>
<dd>{ui:delete} masque définitivement le morceau
sélectionné : il quitte toutes les vues et les nombres des recherches
enregistrées, il n'est plus téléchargé, et les recherches suivantes ne le
ramènent pas. Une copie déjà sur le disque y reste.</dd>
</dl>
"""),
        "sources": ("D'où vient la musique", """\
<p>Deux programmes auxiliaires, que Tunescout lance et surveille, font le
travail : <code>TunescoutQuery</code> cherche et <code>TunescoutGet</code>
télécharge. Ils démarrent quelques secondes après Tunescout, attendent une
connexion à Internet, sont relancés s'ils s'arrêtent et se terminent avec
Tunescout. Ils fouillent trois sources :</p>
<ul>
<li>un site de vidéos, dont les clips musicaux sont gardés en fichiers
<code>.flv</code> ;</li>
<li>les listes de fichiers que des serveurs Web affichent pour leurs dossiers
contenant des fichiers <code>.mp3</code> et <code>.wma</code>, trouvées par une
recherche sur le Web ;</li>
<li>une archive audio publique, avec ses collections d'enregistrements.</li>
</ul>
"""),
        "languages": ("Les langues", """\
<p>Choisissez {menu:40005} pour changer la langue des
menus et des fenêtres. Sélectionnez une langue dans la liste et cliquez sur
{ui:select} ; {ui:ok} ferme la fenêtre.
Vous pouvez sélectionner plusieurs langues à la fois (avec la touche Maj ou
Ctrl) : chacune est vérifiée, un message le signale pour chaque langue dont le
fichier de textes manque, et la première d'entre elles dans la liste devient
la langue de Tunescout.</p>

<p>Ce choix vaut jusqu'à la fermeture de Tunescout ; chaque démarrage commence
en anglais. Toutes les langues ne sont pas traduites : une langue sans
traduction affiche les textes anglais, et une langue sans page d'aide propre
affiche l'aide en anglais.</p>

<p>{menu:40004} ouvre cette page dans la langue
courante, ou en anglais. {menu:40034} ouvre
les pages d'aide du site Web de Tunescout dans votre navigateur.</p>
"""),
        "files": ("Où sont rangés les fichiers", """\
<p>Tunescout range tout dans son dossier de données,
<code>\Program Files\Tunescout</code> dans son dossier d'appareil. Sur votre
ordinateur, c'est, sauf si vous avez choisi un autre dossier d'appareil :</p>
<p><code>~/.local/share/Tunescout/device/Program Files/Tunescout</code></p>
<dl>
<dt>dba</dt><dd>la base de données (<code>Tunescout_0.db</code>) avec vos
recherches enregistrées et la musique trouvée pour elles.</dd>
<dt>Preview</dt><dd>les copies d'aperçu.</dd>
<dt>Full</dt><dd>les copies complètes.</dd>
</dl>
<p>La copie d'une vidéo porte le nom de la vidéo, par exemple
<code>abc123.flv</code> ; la copie d'un fichier musical reçoit un nom de 32
lettres et chiffres suivi de l'extension du fichier, comme
<code>.mp3</code>.</p>

<p>Si une carte mémoire (une clé USB par exemple) est présente quand Tunescout
crée sa base de données pour la première fois, il demande
{ui:use_card}. Répondre Oui place le dossier
de données sur la carte, dans <code>Program Files/Tunescout</code>.</p>

<p>Tunescout n'efface jamais une copie téléchargée : supprimer une recherche ou
masquer un morceau laisse ses fichiers où ils sont. Effacez-les vous-même quand
vous n'en voulez plus.</p>
"""),
        "menu": ("Les autres commandes du menu", """\
<dl>
<dt>{menutext:40006}</dt><dd>montre la version de Tunescout et qui le
développe.</dd>
<dt>{menutext:40007}</dt><dd>réduit la fenêtre de Tunescout. Cliquez sur son
icône dans la zone de notification, ou relancez Tunescout, pour la faire
revenir.</dd>
<dt>{menutext:40008}</dt><dd>ferme Tunescout et arrête la recherche et
les téléchargements. <kbd>Ctrl+Q</kbd> fait de même.</dd>
</dl>
"""),
    },
}
