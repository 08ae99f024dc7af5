# The help page in Portuguese: texts for make_help_pages.py's template.

PAGE = {
    "lang": "pt-PT",
    "title": "Ajuda do Tunescout",
    "intro": """\
<p>O Tunescout procura música na Web por si. Diz-lhe o que procura e o que
quer guardar; ele pesquisa em segundo plano, regista cada peça de música que
encontra e transfere as cópias que pediu. Depois pode percorrer o que foi
encontrado, ler títulos e comprimentos, ocultar o que não quer e ouvir as
cópias no seu computador.</p>
""",
    "contents": "Índice:",
    "sections": {
        "search": ("Pesquisar", """\
<p>Uma pesquisa são algumas palavras e algumas escolhas. O Tunescout guarda-a e
continua a trabalhar nela em segundo plano, mesmo com as janelas fechadas.
Abra a janela de pesquisa com {menu:40047}.</p>

<ol>
<li>Escreva as palavras na caixa por baixo de {ui:what}, por exemplo <code>blue moon</code>. Maiúsculas e minúsculas
não importam: as palavras são guardadas em minúsculas.</li>
<li>Escolha como as palavras se combinam:
 <dl>
 <dt>{text:all_words}</dt><dd>cada palavra tem de aparecer.</dd>
 <dt>{text:any_word}</dt><dd>tem de aparecer pelo menos uma das palavras.</dd>
 <dt>{text:exact}</dt><dd>as palavras têm de aparecer juntas, por esta ordem, como uma
 só frase.</dd>
 </dl></li>
<li>Escolha o que guardar de cada peça encontrada:
 <dl>
 <dt>{text:links}</dt><dd>apenas onde ela está. Nada é transferido.</dd>
 <dt>{text:preview}</dt><dd>uma cópia curta. De um vídeo guarda os primeiros N
 segundos, sendo N o número da caixa {ui:preview}. De um
 ficheiro de música vindo de uma listagem na Web ou do arquivo de áudio guarda
 os primeiros N por cento do ficheiro.</dd>
 <dt>{text:full}</dt><dd>a cópia inteira.</dd>
 </dl></li>
<li>Na caixa {ui:results}, indique quantas peças
encontrar, de 1 a 1000 (no início 20). Na caixa {ui:preview},
indique a duração de uma cópia de amostra em segundos, de 1 a 1000 (no início
6). Um número fora desses limites é ajustado a eles quando pesquisa.</li>
<li>Clique em {ui:search}. A pesquisa aparece em baixo, na
lista das pesquisas guardadas.</li>
</ol>

<p>Pesquisar de novo as mesmas palavras com a mesma escolha entre Todas as
palavras, Qualquer palavra e Exata não acrescenta nenhuma linha: muda o tipo
de cópia e os números da pesquisa guardada, e o que já foi encontrado fica. As
mesmas palavras com outra escolha são uma pesquisa nova.</p>
"""),
        "saved": ("Pesquisas guardadas", """\
<p>A lista por baixo de {ui:saved_queries} mostra cada
pesquisa guardada numa linha, por exemplo:</p>
<p><code>All &nbsp; (12) : blue moon</code></p>
<p>Ou seja: como as palavras se combinam (All para Todas as palavras, Any para
Qualquer palavra, Exact para Exata), quantas peças foram encontradas até agora
(sem contar as ocultas) e as palavras. A lista é atualizada de dez em dez
segundos, por isso pode ver o número crescer enquanto o Tunescout
trabalha.</p>

<ul>
<li>Ao selecionar uma linha, essa pesquisa passa a ser a atual: a janela de
resultados mostra a sua música. As suas palavras e escolhas voltam também às
caixas de cima, para que as possa mudar e pesquisar de novo. Quando a janela
abre, a primeira pesquisa já está selecionada.</li>
<li>A linha vazia no fim corresponde a nenhuma pesquisa.</li>
<li>{ui:delete} remove a pesquisa selecionada e a lista do
que ela encontrou. As cópias já transferidas ficam no disco (veja
<a href="#files">Onde ficam os ficheiros</a>).</li>
<li>{ui:close} fecha a janela. A pesquisa continua em
segundo plano.</li>
</ul>
"""),
        "suspend": ("Suspender a pesquisa", """\
<p>Marque {ui:suspend} na janela de pesquisa para
parar de imediato todas as pesquisas e transferências, por exemplo quando a
ligação é lenta ou cara. Nada se perde: desmarque a caixa e o trabalho
recomeça dentro de uns dez segundos. A caixa fica como a deixou até o
Tunescout ser fechado; sempre que o Tunescout é iniciado, a pesquisa está
ativa.</p>
"""),
        "results": ("Ver os resultados", """\
<p>Abra a janela de resultados com {menu:40048}. Por baixo de {ui:located} lista
a música encontrada para a pesquisa atual (a que está selecionada na janela de
pesquisa). Três botões em baixo escolhem a vista:</p>
<dl>
<dt>{text:links}</dt><dd>todas as peças encontradas, tenha ou não sido transferida
uma cópia.</dd>
<dt>{text:preview}</dt><dd>apenas as peças cuja cópia de amostra está no disco.</dd>
<dt>{text:full}</dt><dd>apenas as peças cuja cópia completa está no disco.</dd>
</dl>

<p>Ao selecionar uma linha vê o {ui:title} e o
{label:length} da peça. O comprimento é a duração em
segundos de um vídeo e o tamanho em bytes de um ficheiro de música; 0 ou -1
quer dizer que não era conhecido.</p>

<p>Enquanto a lista está vazia, enche-se assim que chegam as primeiras peças.
Quando já mostra música, mude de vista ou abra de novo a janela para ver as
peças encontradas mais tarde.</p>

<dl>
<dt>{text:autoplay}</dt>
<dd>Com {ui:autoplay} marcada, selecionar uma
peça na vista Amostra ou Completa reproduz a sua cópia com o leitor multimédia
do seu computador, e um duplo clique também. Na vista Ligações, que não tem
cópia, nada é reproduzido, e com a caixa desmarcada nada é reproduzido de
todo. Selecionar duas vezes seguidas a mesma peça inicia-a uma só vez.</dd>
<dt>{text:delete}</dt>
<dd>{ui:delete} oculta para sempre a peça selecionada:
sai de todas as vistas e dos números das pesquisas guardadas, deixa de ser
transferida e as pesquisas seguintes não a trazem de volta. Uma cópia que já
esteja no disco fica lá.</dd>
</dl>
"""),
        "sources": ("De onde vem a música", """\
<p>O trabalho é feito por dois programas auxiliares que o Tunescout inicia e
vigia: o <code>TunescoutQuery</code> pesquisa e o <code>TunescoutGet</code>
transfere. Arrancam alguns segundos depois do Tunescout, esperam por uma
ligação à Internet, são reiniciados se pararem e terminam com o Tunescout.
Pesquisam em três fontes:</p>
<ul>
<li>um site de vídeos, cujos vídeos musicais são guardados como ficheiros
<code>.flv</code>;</li>
<li>as listagens de pastas de servidores Web com ficheiros <code>.mp3</code> e
<code>.wma</code>, encontradas através de uma pesquisa na Web;</li>
<li>um arquivo de áudio público, com as suas coleções de gravações.</li>
</ul>
"""),
        "languages": ("Idiomas", """\
<p>Escolha {menu:40005} para mudar o idioma dos
menus e das janelas. Selecione um idioma na lista e clique em
{ui:select}; {ui:ok} fecha a janela.
Pode selecionar vários idiomas de uma vez (com a tecla Shift ou Ctrl): cada um
é verificado, uma mensagem avisa de cada idioma cujo ficheiro de textos falta,
e o primeiro deles na lista passa a ser o idioma do Tunescout.</p>

<p>A escolha dura até o Tunescout ser fechado; cada arranque começa em inglês.
Nem todos os idiomas estão traduzidos: um idioma sem tradução mostra os
textos em inglês, e um idioma sem página de ajuda própria mostra a ajuda em
inglês.</p>

<p>{menu:40004} abre esta página no idioma atual,
ou em inglês. {menu:40034} abre as páginas de
ajuda do site do Tunescout no seu navegador.</p>
"""),
        "files": ("Onde ficam os ficheiros", """\
<p>O Tunescout guarda tudo na sua pasta de dados,
<code>\Program Files\Tunescout</code> dentro da sua pasta de dispositivo. No
seu computador é, a não ser que tenha escolhido outra pasta de
dispositivo:</p>
<p><code>~/.local/share/Tunescout/device/Program Files/Tunescout</code></p>
<dl>
<dt>dba</dt><dd>a base de dados (<code>Tunescout_0.db</code>) com as suas
pesquisas guardadas e a música encontrada para elas.</dd>
<dt>Preview</dt><dd>as cópias de amostra.</dd>
<dt>Full</dt><dd>as cópias completas.</dd>
</dl>
<p>A cópia de um vídeo tem o nome do vídeo, por exemplo
<code>abc123.flv</code>; a cópia de um ficheiro de música recebe um nome de 32
letras e algarismos seguido da extensão do ficheiro, como
<code>.mp3</code>.</p>

<p>Se houver um cartão de memória (por exemplo uma pen USB) quando o Tunescout
cria a sua base de dados pela primeira vez, ele pergunta
{ui:use_card}. Respondendo Sim, a pasta de dados
fica no cartão, em <code>Program Files/Tunescout</code>.</p>

<p>O Tunescout nunca apaga uma cópia transferida: eliminar uma pesquisa ou
ocultar uma peça deixa os seus ficheiros onde estão. Apague-os quando já não
os quiser.</p>
"""),
        "menu": ("Os outros comandos do menu", """\
<dl>
<dt>{menutext:40006}</dt><dd>mostra a versão do Tunescout e quem o
desenvolve.</dd>
<dt>{menutext:40007}</dt><dd>minimiza a janela do Tunescout. Clique no seu
ícone na área de notificação, ou inicie o Tunescout de novo, para a trazer de
volta.</dd>
<dt>{menutext:40008}</dt><dd>fecha o Tunescout e para as pesquisas e
transferências. <kbd>Ctrl+Q</kbd> faz o mesmo.</dd>
</dl>
"""),
    },
}
