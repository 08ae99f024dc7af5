# The help page in Korean, in the Revised Romanization the language's menu and
# catalogue use: texts for make_help_pages.py's template.

PAGE = {
    "lang": "ko-Latn",
    "title": "Tunescout doummal",
    "intro": """\
<p>Tunescout-neun inteoneseeseo eumageul chajajumnida. Mueoseul chatneunji,
mueoseul namgilji malhamyeon baegyeongeseo geomsaekhago, chajeun eumageul
modu girokhago, wonhaneun boksaboneul naeryeobatseumnida. Chajeun geoseul
salpyeobogo, piryo eomneun geoseun sumgigo, boksaboneul keompyuteoeseo
jaesaenghal su isseumnida.</p>
""",
    "contents": "Mokcha:",
    "sections": {
        "search": ("Geomsaekhagi", """\
<p>Geomsaegeun myeot gae-ui dan-eowa myeot gaji seontaeguro doemnida. Tunescout-neun
geomsaegeul jeojanghago, changi dachyeo isseodo baegyeongeseo gyesok
jinhaenghamnida. Geomsaek changeun {menu:40047}(eu)ro yeomnida.</p>
<ol>
<li>{ui:what} arae kane dan-eoreul imnyeokhamnida. Ye: <code>blue moon</code></li>
<li>Dan-eoreul eotteoke mukeulji seontaekhamnida:
 <dl>
 <dt>{text:all_words}</dt><dd>modeun dan-eoga naomyeon doemnida.</dd>
 <dt>{text:any_word}</dt><dd>dan-eo hana isangi naomyeon doemnida.</dd>
 <dt>{text:exact}</dt><dd>dan-eoga i sunseoro ieojyeo naomyeon doemnida.</dd>
 </dl></li>
<li>Chajeun eumagmada mueoseul namgilji seontaekhamnida:
 <dl>
 <dt>{text:links}</dt><dd>wichiman namgimnida. Amugeotdo naeryeobatji anseumnida.</dd>
 <dt>{text:preview}</dt><dd>jjalbeun boksabon: dongyeongsangeun cheoeum N cho,
 paireun cheoeum N peosenteu imnida. N-eun {ui:preview} kan-ui sutja imnida.</dd>
 <dt>{text:full}</dt><dd>jeonche boksabon imnida.</dd>
 </dl></li>
<li>{ui:results} kane chajeul eumak su (1-1000, cheoeumeneun 20), {ui:preview}
kane mirideutgi gil-i(cho, 1-1000, cheoeumeneun 6)reul imnyeokhamnida.</li>
<li>{ui:search}-reul nureumnida. Geomsaegi jeojangdoen mongnoge natanamnida.</li>
</ol>
"""),
        "saved": ("Jeojangdoen geomsaek", """\
<p>{ui:saved_queries} arae mongnogeun geomsaegeul han jul-ssik boyeojumnida:
dan-eoreul mukkeun bangsik, jigeumkkaji chajeun eumak su, dan-eo. Mongnogeun
sip chomada gaengsindoemnida. Seontaekhan juri hyeonjae geomsaegi doego,
gyeolgwa changi geu eumageul boyeojumnida.</p>
<p>{ui:delete}-neun seontaekhan geomsaegeul jiumnida. Naeryeobadeun boksaboneun
diseukeue namseumnida. {ui:close}-neun changeul datjiman geomsaegeun
baegyeongeseo gyesokdoemnida.</p>
"""),
        "suspend": ("Geomsaek jungji", """\
<p>{ui:suspend}-e chekeuhamyeon modeun geomsaekgwa naeryeobatgiga baro
meomchumnida. Yeongyeori neuril ttae sseumnida. Chekeureul haejehamyeon yak sip
cho dwi dasi sijakdoemnida. Tunescout-neun sijakhal ttaemada geomsaegi kyeojin
sangtaero sijakdoemnida.</p>
"""),
        "results": ("Gyeolgwa bogi", """\
<p>Gyeolgwa changeun {menu:40048}(eu)ro yeomnida. {ui:located} arae hyeonjae
geomsaegui eumagi natanamnida. Se beoteuneuro bogireul seontaekhamnida:
{ui:links}-neun chajeun geot jeonbu, {ui:preview}-neun mirideutgi boksaboni
inneun geotman, {ui:full}-eun jeonche boksaboni inneun geotman.</p>
<p>Jureul seontaekhamyeon {label:title}-gwa {label:length}-i boimnida: dongyeongsangeun
jaesaeng sigan(cho), paireun keugi(baiteu) imnida.</p>
<p>{ui:autoplay}-e chekeudoeeo isseumyeon mirideutgi tto-neun jeonche bogieseo
eumageul seontaekhal ttae peulleieoro jaesaengdoemnida. {ui:delete}-neun
seontaekhan eumageul yeongwonhi sumgimnida. Boksabon-eun diseukeue namseumnida.</p>
"""),
        "sources": ("Eumagui chulcheo", """\
<p>Du bojo peurogeuraemi iril hamnida: <code>TunescoutQuery</code>-ga
geomsaekhago <code>TunescoutGet</code>-i naeryeobatseumnida. Tunescout-wa
hamkke sijakhago, inteonet yeongyeoreul gidarigo, Tunescout-i kkeunnamyeon
kkeunnamnida. Dongyeongsang saiteu, <code>.mp3</code>-wa <code>.wma</code> pairi
inneun wep seobeoui direkteori mongnok, geurigo gonggae odio akaibeueseo
chatseumnida.</p>
"""),
        "languages": ("Eoneo", """\
<p>{menu:40005}-neun menyuwa changui eoneoreul bakkumnida. Mongnogeseo eoneoreul
seontaekhago {ui:select}-reul nureumnida. {ui:ok}-neun changeul datseumnida.
Seontaegeun Tunescout-eul dateul ttaekkaji yujidoemyeo, sijakhal ttaemada
yeongeoro sijakdoemnida.</p>
<p>{menu:40004}-neun i pei-jireul, {menu:40034}-neun Tunescout wepsaiteuui
doummareul yeomnida.</p>
"""),
        "files": ("Pairi inneun got", """\
<p>Tunescout-neun modeun geoseul
<code>~/.local/share/Tunescout/device/Program Files/Tunescout</code>-e dumnida:
deiteobeiseuneun <code>dba</code>, mirideutgineun <code>Preview</code>, jeonche
boksabon-eun <code>Full</code>-e isseumnida.</p>
<p>Cheoeum sijakhal ttae memori kadeuga isseumyeon Tunescout-i
{ui:use_card}-rago mutseumnida. Tunescout-neun naeryeobadeun boksaboneul jeoldae jiuji
anseumnida. Piryo eopseumyeon jikjeop jiuseyo.</p>
"""),
        "menu": ("Gita menyu myeongnyeong", """\
<dl>
<dt>{menutext:40006}</dt><dd>Tunescout-ui beojeoneul boyeojumnida.</dd>
<dt>{menutext:40007}</dt><dd>Tunescout changeul chosohwahamnida.</dd>
<dt>{menutext:40008}</dt><dd>Tunescout-eul dakko geomsaekgwa naeryeobatgireul
meomchumnida. <kbd>Ctrl+Q</kbd>-do gatseumnida.</dd>
</dl>
"""),
    },
}
