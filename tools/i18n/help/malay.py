# The help page in Malay: texts for make_help_pages.py's template.

PAGE = {
    "lang": "ms",
    "title": "Bantuan Tunescout",
    "intro": """\
<p>Tunescout mencari muzik di internet untuk anda. Anda nyatakan apa yang dicari
dan apa yang mahu disimpan; Tunescout kemudian mencari di latar belakang,
merekodkan setiap muzik yang ditemui dan memuat turun salinan yang anda minta.
Anda melihat hasilnya, menyembunyikan yang tidak dikehendaki dan memainkan
salinannya pada komputer anda.</p>
""",
    "contents": "Kandungan:",
    "sections": {
        "search": ("Mencari", """\
<p>Satu carian ialah beberapa perkataan dengan beberapa pilihan. Tunescout
menyimpannya dan terus mengusahakannya di latar belakang, walaupun tetingkapnya
ditutup. Buka tetingkap carian dengan {menu:40047}.</p>
<ol>
<li>Taip perkataan dalam kotak di bawah {ui:what}, contohnya <code>blue moon</code>.</li>
<li>Pilih cara perkataan digabungkan:
 <dl>
 <dt>{text:all_words}</dt><dd>setiap perkataan mesti ada.</dd>
 <dt>{text:any_word}</dt><dd>sekurang-kurangnya satu perkataan mesti ada.</dd>
 <dt>{text:exact}</dt><dd>perkataan mesti ada bersama-sama, mengikut susunan ini.</dd>
 </dl></li>
<li>Pilih apa yang disimpan daripada setiap muzik yang ditemui:
 <dl>
 <dt>{text:links}</dt><dd>alamatnya sahaja; tiada apa-apa dimuat turun.</dd>
 <dt>{text:preview}</dt><dd>salinan pendek: N saat pertama video atau N peratus
 pertama fail, dengan N ialah nombor dalam kotak {ui:preview}.</dd>
 <dt>{text:full}</dt><dd>salinan penuh.</dd>
 </dl></li>
<li>Dalam kotak {ui:results}, masukkan bilangan muzik yang dicari (1 hingga 1000,
mula-mula 20); dalam kotak {ui:preview}, panjang pratonton dalam saat (1 hingga
1000, mula-mula 6).</li>
<li>Tekan {ui:search}. Carian itu muncul dalam senarai carian yang disimpan.</li>
</ol>
"""),
        "saved": ("Carian yang disimpan", """\
<p>Senarai di bawah {ui:saved_queries} menunjukkan setiap carian dalam satu baris:
cara perkataan digabungkan, bilangan muzik yang sudah ditemui dan perkataannya.
Senarai dikemas kini setiap sepuluh saat. Baris yang dipilih menjadi carian
semasa: tetingkap keputusan menunjukkan muziknya.</p>
<p>{ui:delete} membuang carian yang dipilih; salinan yang sudah dimuat turun
kekal dalam cakera. {ui:close} menutup tetingkap; carian diteruskan di latar
belakang.</p>
"""),
        "suspend": ("Menangguhkan carian", """\
<p>Tandakan {ui:suspend} untuk menghentikan semua carian dan muat turun serta-merta,
contohnya apabila sambungan perlahan. Tiada apa-apa yang hilang: nyahtanda
kotak itu dan kerja bersambung dalam kira-kira sepuluh saat. Setiap kali
Tunescout dimulakan, carian berjalan.</p>
"""),
        "results": ("Melihat keputusan", """\
<p>Buka tetingkap keputusan dengan {menu:40048}. Di bawah {ui:located} tersenarai
muzik carian semasa. Tiga butang memilih paparan: {ui:links} semua yang ditemui,
{ui:preview} hanya yang pratontonnya ada dalam cakera, {ui:full} hanya yang
salinan penuhnya ada.</p>
<p>Memilih satu baris menunjukkan {label:title} dan {label:length}: masa main dalam
saat bagi video, saiz dalam bait bagi fail.</p>
<p>Jika {ui:autoplay} ditandakan, memilih muzik dalam paparan pratonton atau penuh
memainkannya dengan pemain anda. {ui:delete} menyembunyikan muzik yang dipilih
untuk selama-lamanya; salinannya kekal dalam cakera.</p>
"""),
        "sources": ("Dari mana muzik datang", """\
<p>Dua program pembantu melakukan kerja ini: <code>TunescoutQuery</code> mencari
dan <code>TunescoutGet</code> memuat turun. Kedua-duanya bermula bersama
Tunescout, menunggu sambungan internet dan berhenti apabila Tunescout ditutup.
Mereka mencari di laman video, dalam senarai direktori pelayan web yang
mengandungi fail <code>.mp3</code> dan <code>.wma</code>, dan dalam arkib audio
awam.</p>
"""),
        "languages": ("Bahasa", """\
<p>{menu:40005} menukar bahasa menu dan tetingkap. Pilih bahasa dalam senarai dan
tekan {ui:select}; {ui:ok} menutup tetingkap. Pilihan itu kekal hingga Tunescout
ditutup; setiap permulaan bermula dalam bahasa Inggeris.</p>
<p>{menu:40004} membuka halaman ini, {menu:40034} membuka bantuan di laman web
Tunescout.</p>
"""),
        "files": ("Tempat fail disimpan", """\
<p>Tunescout menyimpan segala-galanya dalam folder
<code>~/.local/share/Tunescout/device/Program Files/Tunescout</code>: pangkalan
data dalam <code>dba</code>, pratonton dalam <code>Preview</code> dan salinan
penuh dalam <code>Full</code>.</p>
<p>Jika ada kad memori semasa kali pertama dimulakan, Tunescout bertanya
{ui:use_card}. Tunescout tidak pernah memadam salinan yang dimuat turun: padamlah
sendiri.</p>
"""),
        "menu": ("Arahan menu yang lain", """\
<dl>
<dt>{menutext:40006}</dt><dd>menunjukkan versi Tunescout.</dd>
<dt>{menutext:40007}</dt><dd>meminimumkan tetingkap Tunescout.</dd>
<dt>{menutext:40008}</dt><dd>menutup Tunescout serta menghentikan carian dan muat
turun. <kbd>Ctrl+Q</kbd> juga begitu.</dd>
</dl>
"""),
    },
}
