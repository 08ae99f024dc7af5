# The help page in Spanish: texts for make_help_pages.py's template.

PAGE = {
    "lang": "es",
    "title": "Ayuda de Tunescout",
    "intro": """\
<p>Tunescout busca música en la web por usted. Usted le dice qué busca y qué
quiere guardar; Tunescout busca entonces en segundo plano, anota cada pieza de
música que encuentra y descarga las copias que usted pidió. Después puede
recorrer lo encontrado, leer títulos y longitudes, ocultar lo que no quiere y
reproducir las copias en su ordenador.</p>
""",
    "contents": "Contenido:",
    "sections": {
        "search": ("Buscar", """\
<p>Una búsqueda son unas palabras y unas cuantas opciones. Tunescout la guarda
y sigue trabajando en ella en segundo plano, incluso con sus ventanas cerradas.
Abra la ventana de búsqueda con {menu:40047}.</p>

<ol>
<li>Escriba las palabras en el cuadro bajo {ui:what}, por ejemplo <code>blue moon</code>. Da igual que use
mayúsculas o minúsculas: las palabras se guardan en minúsculas.</li>
<li>Elija cómo se combinan las palabras:
 <dl>
 <dt>{text:all_words}</dt><dd>deben aparecer todas.</dd>
 <dt>{text:any_word}</dt><dd>debe aparecer al menos una de ellas.</dd>
 <dt>{text:exact}</dt><dd>deben aparecer juntas, en este orden, como una sola
 frase.</dd>
 </dl></li>
<li>Elija qué guardar de cada pieza encontrada:
 <dl>
 <dt>{text:links}</dt><dd>solo dónde está. No se descarga nada.</dd>
 <dt>{text:preview}</dt><dd>una copia corta. De un vídeo guarda los primeros N
 segundos, siendo N el número del cuadro {ui:preview}.
 De un archivo de música tomado de un listado web o del archivo de audio
 guarda el primer N por ciento del archivo.</dd>
 <dt>{text:full}</dt><dd>la copia entera.</dd>
 </dl></li>
<li>En el cuadro {ui:results}, indique cuántas piezas
encontrar, de 1 a 1000 (al principio 20). En el cuadro
{ui:preview}, indique la duración de una copia de
vista previa en segundos, de 1 a 1000 (al principio 6). Un número fuera de ese
intervalo se ajusta a él al buscar.</li>
<li>Pulse {ui:search}. La búsqueda aparece abajo, en la lista
de búsquedas guardadas.</li>
</ol>

<p>Volver a buscar las mismas palabras con la misma opción entre Todas las
palabras, Alguna palabra y Exacta no añade ninguna línea: cambia el tipo de
copia y los números de la búsqueda guardada, y lo que ya se encontró se
conserva. Las mismas palabras con otra opción son una búsqueda nueva.</p>
"""),
        "saved": ("Búsquedas guardadas", """\
<p>La lista bajo {ui:saved_queries} muestra cada
búsqueda guardada en una línea, por ejemplo:</p>
<p><code>All &nbsp; (12) : blue moon</code></p>
<p>Es decir: cómo se combinan las palabras (All para Todas las palabras, Any
para Alguna palabra, Exact para Exacta), cuántas piezas se han encontrado
hasta ahora (sin contar las ocultas) y las palabras. La lista se actualiza
cada diez segundos, así que puede ver crecer el número mientras Tunescout
trabaja.</p>

<ul>
<li>Al seleccionar una línea, esa búsqueda pasa a ser la actual: la ventana de
resultados muestra su música. Sus palabras y opciones vuelven además a los
cuadros de arriba, para que pueda cambiarlas y buscar de nuevo. Al abrir la
ventana, la primera búsqueda ya está seleccionada.</li>
<li>La línea vacía del final significa ninguna búsqueda.</li>
<li>{ui:delete} quita la búsqueda seleccionada y la lista de
lo que encontró. Las copias ya descargadas se quedan en el disco (vea
<a href="#files">Dónde se guardan los archivos</a>).</li>
<li>{ui:close} cierra la ventana. La búsqueda continúa en
segundo plano.</li>
</ul>
"""),
        "suspend": ("Suspender la búsqueda", """\
<p>Marque {ui:suspend} en la ventana de búsqueda
para detener al momento toda búsqueda y toda descarga, por ejemplo si su
conexión es lenta o cara. No se pierde nada: desmarque la casilla y el trabajo
se reanuda en unos diez segundos. La casilla se queda como usted la deja hasta
que se cierra Tunescout; cada vez que Tunescout se inicia, la búsqueda está en
marcha.</p>
"""),
        "results": ("Ver los resultados", """\
<p>Abra la ventana de resultados con {menu:40048}. Bajo {ui:located} lista la
música de la búsqueda actual (la seleccionada en la ventana de búsqueda). Tres
botones abajo eligen la vista:</p>
<dl>
<dt>{text:links}</dt><dd>todas las piezas encontradas, se haya descargado una copia
o no.</dd>
<dt>{text:preview}</dt><dd>solo las piezas cuya copia de vista previa está en el
disco.</dd>
<dt>{text:full}</dt><dd>solo las piezas cuya copia completa está en el
disco.</dd>
</dl>

<p>Al seleccionar una línea se ven el {ui:title} y la
{label:length} de la pieza. La longitud es la duración en
segundos de un vídeo y el tamaño en bytes de un archivo de música; 0 o -1
significa que no se conocía.</p>

<p>Mientras la lista está vacía, se llena en cuanto llegan las primeras piezas.
Cuando ya muestra música, cambie de vista o vuelva a abrir la ventana para ver
las piezas encontradas más tarde.</p>

<dl>
<dt>{text:autoplay}</dt>
<dd>Con {ui:autoplay} marcada, seleccionar
una pieza en la vista Vista previa o Completa reproduce su copia con el
reproductor multimedia de su ordenador, y un doble clic también. En la vista
Enlaces, que no tiene copia, no se reproduce nada, y con la casilla sin marcar
no se reproduce nada en absoluto. Seleccionar dos veces seguidas la misma
pieza la inicia una sola vez.</dd>
<dt>{text:delete}</dt>
<dd>{ui:delete} oculta para siempre la pieza seleccionada:
desaparece de todas las vistas y de los números de las búsquedas guardadas, ya
no se descarga y las búsquedas posteriores no la traen de vuelta. Una copia que
ya esté en el disco se queda allí.</dd>
</dl>
"""),
        "sources": ("De dónde viene la música", """\
<p>El trabajo lo hacen dos programas auxiliares que Tunescout inicia y vigila:
<code>TunescoutQuery</code> busca y <code>TunescoutGet</code> descarga. Se
inician unos segundos después de Tunescout, esperan a que haya conexión a
Internet, se vuelven a iniciar si se detienen y terminan con Tunescout.
Buscan en tres fuentes:</p>
<ul>
<li>un sitio de vídeos, cuyos vídeos musicales se guardan como archivos
<code>.flv</code>;</li>
<li>los listados de carpetas de servidores web que contienen archivos
<code>.mp3</code> y <code>.wma</code>, encontrados mediante una búsqueda en la
web;</li>
<li>un archivo de audio público, con sus colecciones de grabaciones.</li>
</ul>
"""),
        "languages": ("Idiomas", """\
<p>Elija {menu:40005} para cambiar el idioma de los
menús y las ventanas. Seleccione un idioma en la lista y pulse
{ui:select}; {ui:ok} cierra la
ventana. Puede seleccionar varios idiomas a la vez (con la tecla Mayús o
Ctrl): se comprueba cada uno, un mensaje avisa de cada idioma cuyo archivo de
textos falta, y el primero de ellos en la lista pasa a ser el idioma de
Tunescout.</p>

<p>La elección dura hasta que se cierra Tunescout; cada inicio empieza en
inglés. No todos los idiomas están traducidos: un idioma sin traducción muestra
los textos en inglés, y un idioma sin página de ayuda propia muestra la ayuda
en inglés.</p>

<p>{menu:40004} abre esta página en el idioma
actual, o en inglés. {menu:40034} abre las
páginas de ayuda del sitio web de Tunescout en su navegador.</p>
"""),
        "files": ("Dónde se guardan los archivos", """\
<p>Tunescout guarda todo en su carpeta de datos,
<code>\Program Files\Tunescout</code> dentro de su carpeta de dispositivo. En
su ordenador es, si no eligió otra carpeta de dispositivo:</p>
<p><code>~/.local/share/Tunescout/device/Program Files/Tunescout</code></p>
<dl>
<dt>dba</dt><dd>la base de datos (<code>Tunescout_0.db</code>) con sus
búsquedas guardadas y la música encontrada para ellas.</dd>
<dt>Preview</dt><dd>las copias de vista previa.</dd>
<dt>Full</dt><dd>las copias completas.</dd>
</dl>
<p>La copia de un vídeo lleva el nombre del vídeo, por ejemplo
<code>abc123.flv</code>; la copia de un archivo de música recibe un nombre de
32 letras y cifras seguido de la extensión del archivo, como
<code>.mp3</code>.</p>

<p>Si hay una tarjeta de memoria (por ejemplo una memoria USB) cuando Tunescout
crea su base de datos por primera vez, pregunta {ui:use_card}. Si responde Sí, la carpeta de datos va a la tarjeta, en
<code>Program Files/Tunescout</code>.</p>

<p>Tunescout nunca borra una copia descargada: eliminar una búsqueda u ocultar
una pieza deja sus archivos donde están. Bórrelos usted cuando ya no los
quiera.</p>
"""),
        "menu": ("Los demás comandos del menú", """\
<dl>
<dt>{menutext:40006}</dt><dd>muestra la versión de Tunescout y quién lo
desarrolla.</dd>
<dt>{menutext:40007}</dt><dd>minimiza la ventana de Tunescout. Haga clic en
su icono del área de notificación, o inicie Tunescout de nuevo, para
recuperarla.</dd>
<dt>{menutext:40008}</dt><dd>cierra Tunescout y detiene la búsqueda y las
descargas. <kbd>Ctrl+Q</kbd> hace lo mismo.</dd>
</dl>
"""),
    },
}
