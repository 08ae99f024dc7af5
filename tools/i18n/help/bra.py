# The help page in Brazilian Portuguese: texts for make_help_pages.py's template.

PAGE = {
    "lang": "pt-BR",
    "title": "Ajuda do Tunescout",
    "intro": """\
<p>O Tunescout procura música na web para você. Você diz o que está procurando
e o que quer guardar; ele pesquisa em segundo plano, registra cada música que
encontra e baixa as cópias que você pediu. Depois você confere o que foi
encontrado, lê títulos e comprimentos, oculta o que não quer e ouve as cópias
no seu computador.</p>
""",
    "contents": "Conteúdo:",
    "sections": {
        "search": ("Pesquisar", """\
<p>Uma pesquisa é formada por algumas palavras e algumas escolhas. O Tunescout
a salva e continua trabalhando nela em segundo plano, mesmo com as janelas
fechadas. Abra a janela de pesquisa com {menu:40047}.</p>

<ol>
<li>Digite as palavras na caixa abaixo de {ui:what}, por exemplo <code>blue moon</code>. Maiúsculas e minúsculas
não fazem diferença: as palavras são salvas em minúsculas.</li>
<li>Escolha como as palavras se combinam:
 <dl>
 <dt>{text:all_words}</dt><dd>cada palavra precisa aparecer.</dd>
 <dt>{text:any_word}</dt><dd>pelo menos uma das palavras precisa
 aparecer.</dd>
 <dt>{text:exact}</dt><dd>as palavras precisam aparecer juntas, nesta ordem, como uma
 única frase.</dd>
 </dl></li>
<li>Escolha o que guardar de cada música encontrada:
 <dl>
 <dt>{text:links}</dt><dd>só o lugar onde ela está. Nada é baixado.</dd>
 <dt>{text:preview}</dt><dd>uma cópia curta. De um vídeo ela guarda os primeiros N
 segundos, sendo N o número da caixa {ui:preview}. De um
 arquivo de música vindo de uma listagem na web ou do acervo de áudio ela
 guarda os primeiros N por cento do arquivo.</dd>
 <dt>{text:full}</dt><dd>a cópia inteira.</dd>
 </dl></li>
<li>Na caixa {ui:results}, informe quantas músicas
encontrar, de 1 a 1000 (no início, 20). Na caixa {ui:preview},
informe a duração de uma cópia de prévia em segundos, de 1 a 1000 (no início,
6). Um número fora desses limites é ajustado a eles quando você pesquisa.</li>
<li>Clique em {ui:search}. A pesquisa aparece embaixo, na
lista de pesquisas salvas.</li>
</ol>

<p>Pesquisar de novo as mesmas palavras com a mesma escolha entre Todas as
palavras, Qualquer palavra e Exata não acrescenta linha nenhuma: muda o tipo
de cópia e os números da pesquisa salva, e o que já foi encontrado continua
lá. As mesmas palavras com outra escolha são uma pesquisa nova.</p>
"""),
        "saved": ("Pesquisas salvas", """\
<p>A lista abaixo de {ui:saved_queries} mostra cada
pesquisa salva em uma linha, por exemplo:</p>
<p><code>All &nbsp; (12) : blue moon</code></p>
<p>Ou seja: como as palavras se combinam (All para Todas as palavras, Any para
Qualquer palavra, Exact para Exata), quantas músicas foram encontradas até
agora (sem contar as ocultas) e as palavras. A lista é atualizada a cada dez
segundos, então você vê o número crescer enquanto o Tunescout trabalha.</p>

<ul>
<li>Ao selecionar uma linha, essa pesquisa passa a ser a atual: a janela de
resultados mostra as músicas dela. As palavras e escolhas dela também voltam
para as caixas de cima, para você poder mudá-las e pesquisar de novo. Quando a
janela abre, a primeira pesquisa já vem selecionada.</li>
<li>A linha vazia no final corresponde a nenhuma pesquisa.</li>
<li>{ui:delete} remove a pesquisa selecionada e a lista do
que ela encontrou. As cópias já baixadas continuam no disco (veja
<a href="#files">Onde ficam os arquivos</a>).</li>
<li>{ui:close} fecha a janela. A pesquisa continua em
segundo plano.</li>
</ul>
"""),
        "suspend": ("Suspender a pesquisa", """\
<p>Marque {ui:suspend} na janela de pesquisa para
parar na hora todas as pesquisas e todos os downloads, por exemplo quando a
conexão está lenta ou cara. Nada se perde: desmarque a caixa e o trabalho
recomeça em uns dez segundos. A caixa fica como você deixou até o Tunescout
ser fechado; sempre que o Tunescout é iniciado, a pesquisa está ativa.</p>
"""),
        "results": ("Ver os resultados", """\
<p>Abra a janela de resultados com {menu:40048}. Abaixo de {ui:located} ela
lista as músicas encontradas para a pesquisa atual (a selecionada na janela
de pesquisa). Três botões embaixo escolhem a visualização:</p>
<dl>
<dt>{text:links}</dt><dd>todas as músicas encontradas, tenha sido baixada uma cópia ou
não.</dd>
<dt>{text:preview}</dt><dd>só as músicas cuja cópia de prévia está no disco.</dd>
<dt>{text:full}</dt><dd>só as músicas cuja cópia completa está no disco.</dd>
</dl>

<p>Ao selecionar uma linha você vê o {ui:title} e o
{label:length} da música. O comprimento é a duração em
segundos de um vídeo e o tamanho em bytes de um arquivo de música; 0 ou -1
significa que ele não era conhecido.</p>

<p>Enquanto a lista está vazia, ela se preenche assim que chegam as primeiras
músicas. Quando já mostra músicas, troque de visualização ou abra a janela de
novo para ver as encontradas mais tarde.</p>

<dl>
<dt>{text:autoplay}</dt>
<dd>Com {ui:autoplay} marcada, selecionar uma
música na visualização Prévia ou Completa toca a cópia dela no reprodutor de
mídia do seu computador, e um clique duplo também. Na visualização Links, que
não tem cópia, nada toca, e com a caixa desmarcada nada toca de jeito nenhum.
Selecionar a mesma música duas vezes seguidas a inicia uma vez só.</dd>
<dt>{text:delete}</dt>
<dd>{ui:delete} oculta para sempre a música selecionada:
ela sai de todas as visualizações e dos números das pesquisas salvas, não é
mais baixada e as pesquisas seguintes não a trazem de volta. Uma cópia que já
esteja no disco continua lá.</dd>
</dl>
"""),
        "sources": ("De onde vem a música", """\
<p>O trabalho é feito por dois programas auxiliares que o Tunescout inicia e
acompanha: o <code>TunescoutQuery</code> pesquisa e o <code>TunescoutGet</code>
baixa. Eles começam alguns segundos depois do Tunescout, esperam uma conexão
com a Internet, são reiniciados se pararem e terminam junto com o Tunescout.
Eles pesquisam em três fontes:</p>
<ul>
<li>um site de vídeos, cujos clipes musicais são guardados como arquivos
<code>.flv</code>;</li>
<li>as listagens de pastas de servidores web com arquivos <code>.mp3</code> e
<code>.wma</code>, encontradas por meio de uma pesquisa na web;</li>
<li>um acervo público de áudio, com suas coleções de gravações.</li>
</ul>
"""),
        "languages": ("Idiomas", """\
<p>Escolha {menu:40005} para mudar o idioma dos
menus e janelas. Selecione um idioma na lista e clique em
{ui:select}; {ui:ok} fecha a janela.
Você pode selecionar vários idiomas de uma vez (com a tecla Shift ou Ctrl):
cada um é verificado, uma mensagem avisa sobre cada idioma cujo arquivo de
textos está faltando, e o primeiro deles na lista passa a ser o idioma do
Tunescout.</p>

<p>A escolha vale até o Tunescout ser fechado; cada início começa em inglês.
Nem todos os idiomas estão traduzidos: um idioma sem tradução mostra os textos
em inglês, e um idioma sem página de ajuda própria mostra a ajuda em
inglês.</p>

<p>{menu:40004} abre esta página no idioma atual,
ou em inglês. {menu:40034} abre as páginas de
ajuda do site do Tunescout no seu navegador.</p>
"""),
        "files": ("Onde ficam os arquivos", """\
<p>O Tunescout guarda tudo na pasta de dados dele,
<code>\Program Files\Tunescout</code> dentro da pasta de dispositivo. No seu
computador ela é, a menos que você tenha escolhido outra pasta de
dispositivo:</p>
<p><code>~/.local/share/Tunescout/device/Program Files/Tunescout</code></p>
<dl>
<dt>dba</dt><dd>o banco de dados (<code>Tunescout_0.db</code>) com as suas
pesquisas salvas e as músicas encontradas para elas.</dd>
<dt>Preview</dt><dd>as cópias de prévia.</dd>
<dt>Full</dt><dd>as cópias completas.</dd>
</dl>
<p>A cópia de um vídeo leva o nome do vídeo, por exemplo
<code>abc123.flv</code>; a cópia de um arquivo de música recebe um nome de 32
letras e algarismos seguido da extensão do arquivo, como
<code>.mp3</code>.</p>

<p>Se houver um cartão de memória (por exemplo um pen drive) quando o Tunescout
cria o banco de dados pela primeira vez, ele pergunta {ui:use_card}. Respondendo Sim, a pasta de dados vai para o cartão, em
<code>Program Files/Tunescout</code>.</p>

<p>O Tunescout nunca apaga uma cópia baixada: excluir uma pesquisa ou ocultar
uma música deixa os arquivos onde estão. Apague-os você mesmo quando não
quiser mais.</p>
"""),
        "menu": ("Os outros comandos do menu", """\
<dl>
<dt>{menutext:40006}</dt><dd>mostra a versão do Tunescout e quem o
desenvolve.</dd>
<dt>{menutext:40007}</dt><dd>minimiza a janela do Tunescout. Clique no ícone
dele na área de notificação, ou inicie o Tunescout de novo, para trazê-la de
volta.</dd>
<dt>{menutext:40008}</dt><dd>fecha o Tunescout e para as pesquisas e os
downloads. <kbd>Ctrl+Q</kbd> faz o mesmo.</dd>
</dl>
"""),
    },
}
