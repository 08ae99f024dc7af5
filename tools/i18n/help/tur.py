# The help page in Turkish: texts for make_help_pages.py's template.

PAGE = {
    "lang": "tr",
    "title": "Tunescout Yardımı",
    "intro": """\
<p>Tunescout sizin için internette müzik arar. Ne aradığınızı ve neyi saklamak
istediğinizi söylersiniz; program arka planda arar, bulduğu her parçayı kaydeder
ve istediğiniz kopyaları indirir. Bulunanlara göz atar, istemediklerinizi
gizler ve kopyaları bilgisayarınızda çalarsınız.</p>
""",
    "contents": "İçindekiler:",
    "sections": {
        "search": ("Arama", """\
<p>Bir arama birkaç sözcük ve birkaç seçimden oluşur. Tunescout onu kaydeder ve
pencereler kapalıyken bile arka planda üzerinde çalışır. Arama penceresini
{menu:40047} ile açın.</p>
<ol>
<li>Sözcükleri {ui:what} altındaki kutuya yazın, örneğin <code>blue moon</code>.</li>
<li>Sözcüklerin nasıl birleşeceğini seçin:
 <dl>
 <dt>{text:all_words}</dt><dd>her sözcük geçmeli.</dd>
 <dt>{text:any_word}</dt><dd>sözcüklerden en az biri geçmeli.</dd>
 <dt>{text:exact}</dt><dd>sözcükler bu sırayla, bir arada geçmeli.</dd>
 </dl></li>
<li>Bulunan her parçadan neyin saklanacağını seçin:
 <dl>
 <dt>{text:links}</dt><dd>yalnızca adresi; hiçbir şey indirilmez.</dd>
 <dt>{text:preview}</dt><dd>kısa bir kopya: videonun ilk N saniyesi ya da
 dosyanın ilk yüzde N'si; N, {ui:preview} kutusundaki sayıdır.</dd>
 <dt>{text:full}</dt><dd>kopyanın tamamı.</dd>
 </dl></li>
<li>{ui:results} kutusuna kaç parça bulunacağını (1 ile 1000 arası, başta 20),
{ui:preview} kutusuna önizlemenin saniye cinsinden uzunluğunu (1 ile 1000
arası, başta 6) girin.</li>
<li>{ui:search} düğmesine basın. Arama, kayıtlı aramalar listesinde görünür.</li>
</ol>
"""),
        "saved": ("Kayıtlı aramalar", """\
<p>{ui:saved_queries} altındaki liste her aramayı bir satırda gösterir:
sözcüklerin nasıl birleştiği, şimdiye dek kaç parça bulunduğu ve sözcükler.
Liste on saniyede bir güncellenir. Seçilen satır geçerli arama olur: sonuçlar
penceresi onun müziğini gösterir.</p>
<p>{ui:delete} seçili aramayı kaldırır; indirilmiş kopyalar diskte kalır.
{ui:close} pencereyi kapatır; arama arka planda sürer.</p>
"""),
        "suspend": ("Aramayı duraklatmak", """\
<p>Tüm arama ve indirmeyi hemen durdurmak için {ui:suspend} kutusunu
işaretleyin, örneğin bağlantınız yavaşken. Hiçbir şey kaybolmaz: işareti
kaldırın, iş yaklaşık on saniye içinde yeniden başlar. Tunescout her açılışta
arama açık olarak başlar.</p>
"""),
        "results": ("Sonuçlara bakmak", """\
<p>Sonuçlar penceresini {menu:40048} ile açın. {ui:located} altında geçerli
aramanın müziğini listeler. Üç düğme görünümü seçer: {ui:links} bulunan her
şey, {ui:preview} yalnızca önizleme kopyası diskte olanlar, {ui:full} yalnızca
tam kopyası olanlar.</p>
<p>Bir satır seçmek {label:title} ve {label:length} bilgisini gösterir: video
için saniye cinsinden süre, dosya için bayt cinsinden boyut.</p>
<p>{ui:autoplay} işaretliyse, önizleme ya da tam kopya görünümünde bir parça
seçmek onu oynatıcınızda çalar. {ui:delete} seçili parçayı kalıcı olarak
gizler; kopyası diskte kalır.</p>
"""),
        "sources": ("Müzik nereden gelir", """\
<p>İşi iki yardımcı program yapar: <code>TunescoutQuery</code> arar,
<code>TunescoutGet</code> indirir. Tunescout ile birlikte başlar, internet
bağlantısını bekler ve Tunescout kapanınca sona ererler. Bir video sitesinde,
<code>.mp3</code> ve <code>.wma</code> dosyaları tutan web sunucularının dizin
listelerinde ve herkese açık bir ses arşivinde ararlar.</p>
"""),
        "languages": ("Diller", """\
<p>{menu:40005} menülerin ve pencerelerin dilini değiştirir. Listeden bir dil
seçip {ui:select} düğmesine basın; {ui:ok} pencereyi kapatır. Seçim Tunescout
kapanana dek geçerlidir; her açılış İngilizce başlar.</p>
<p>{menu:40004} bu sayfayı, {menu:40034} Tunescout web sitesindeki yardımı
açar.</p>
"""),
        "files": ("Dosyalar nerede", """\
<p>Tunescout her şeyi
<code>~/.local/share/Tunescout/device/Program Files/Tunescout</code> klasöründe
tutar: veritabanını <code>dba</code>, önizlemeleri <code>Preview</code>, tam
kopyaları <code>Full</code> içinde.</p>
<p>İlk açılışta bir bellek kartı takılıysa Tunescout {ui:use_card} diye sorar.
Tunescout indirilmiş bir kopyayı asla silmez: onları kendiniz silin.</p>
"""),
        "menu": ("Diğer menü komutları", """\
<dl>
<dt>{menutext:40006}</dt><dd>Tunescout'un sürümünü gösterir.</dd>
<dt>{menutext:40007}</dt><dd>Tunescout penceresini simge durumuna küçültür.</dd>
<dt>{menutext:40008}</dt><dd>Tunescout'u kapatır, arama ve indirmeyi durdurur.
<kbd>Ctrl+Q</kbd> da aynısını yapar.</dd>
</dl>
"""),
    },
}
