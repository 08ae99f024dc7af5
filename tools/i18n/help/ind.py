# The help page in Indonesian: texts for make_help_pages.py's template.

PAGE = {
    "lang": "id",
    "title": "Bantuan Tunescout",
    "intro": """\
<p>Tunescout mencarikan musik di internet untuk Anda. Anda menyebutkan apa yang
dicari dan apa yang ingin disimpan; Tunescout lalu mencari di latar belakang,
mencatat setiap musik yang ditemukan, dan mengunduh salinan yang Anda minta.
Anda melihat hasilnya, menyembunyikan yang tidak diinginkan, dan memutar
salinannya di komputer Anda.</p>
""",
    "contents": "Isi:",
    "sections": {
        "search": ("Mencari", """\
<p>Sebuah pencarian terdiri atas beberapa kata dan beberapa pilihan. Tunescout
menyimpannya dan terus mengerjakannya di latar belakang, juga saat jendelanya
tertutup. Buka jendela pencarian dengan {menu:40047}.</p>
<ol>
<li>Ketik kata-kata di kotak di bawah {ui:what}, misalnya <code>blue moon</code>.</li>
<li>Pilih cara kata-kata digabung:
 <dl>
 <dt>{text:all_words}</dt><dd>setiap kata harus muncul.</dd>
 <dt>{text:any_word}</dt><dd>sedikitnya satu kata harus muncul.</dd>
 <dt>{text:exact}</dt><dd>kata-kata harus muncul bersama, dengan urutan ini.</dd>
 </dl></li>
<li>Pilih apa yang disimpan dari setiap musik yang ditemukan:
 <dl>
 <dt>{text:links}</dt><dd>hanya alamatnya; tidak ada yang diunduh.</dd>
 <dt>{text:preview}</dt><dd>salinan pendek: N detik pertama video atau N persen
 pertama berkas, dengan N angka di kotak {ui:preview}.</dd>
 <dt>{text:full}</dt><dd>salinan lengkap.</dd>
 </dl></li>
<li>Di kotak {ui:results}, isi berapa musik yang dicari (1 sampai 1000, mula-mula
20); di kotak {ui:preview}, panjang pratinjau dalam detik (1 sampai 1000,
mula-mula 6).</li>
<li>Tekan {ui:search}. Pencarian muncul di daftar pencarian tersimpan.</li>
</ol>
"""),
        "saved": ("Pencarian tersimpan", """\
<p>Daftar di bawah {ui:saved_queries} menampilkan setiap pencarian dalam satu
baris: cara kata digabung, berapa musik yang sudah ditemukan, dan kata-katanya.
Daftar diperbarui setiap sepuluh detik. Baris yang dipilih menjadi pencarian
saat ini: jendela hasil menampilkan musiknya.</p>
<p>{ui:delete} menghapus pencarian yang dipilih; salinan yang sudah diunduh
tetap ada di disk. {ui:close} menutup jendela; pencarian berlanjut di latar
belakang.</p>
"""),
        "suspend": ("Menghentikan pencarian sementara", """\
<p>Centang {ui:suspend} untuk segera menghentikan semua pencarian dan unduhan,
misalnya saat koneksi lambat. Tidak ada yang hilang: hapus centangnya dan
pekerjaan berlanjut dalam sekitar sepuluh detik. Setiap kali Tunescout dibuka,
pencarian berjalan.</p>
"""),
        "results": ("Melihat hasil", """\
<p>Buka jendela hasil dengan {menu:40048}. Di bawah {ui:located} terdapat musik
dari pencarian saat ini. Tiga tombol memilih tampilan: {ui:links} semua yang
ditemukan, {ui:preview} hanya yang pratinjaunya ada di disk, {ui:full} hanya
yang salinan lengkapnya ada.</p>
<p>Memilih sebuah baris menampilkan {label:title} dan {label:length}: lama putar
dalam detik untuk video, ukuran dalam bita untuk berkas.</p>
<p>Jika {ui:autoplay} dicentang, memilih musik di tampilan pratinjau atau
lengkap memutarnya dengan pemutar Anda. {ui:delete} menyembunyikan musik yang
dipilih untuk selamanya; salinannya tetap di disk.</p>
"""),
        "sources": ("Asal musiknya", """\
<p>Dua program pembantu mengerjakannya: <code>TunescoutQuery</code> mencari dan
<code>TunescoutGet</code> mengunduh. Keduanya mulai bersama Tunescout, menunggu
koneksi internet, dan berhenti saat Tunescout ditutup. Mereka mencari di situs
video, di daftar direktori server web yang berisi berkas <code>.mp3</code> dan
<code>.wma</code>, dan di arsip audio publik.</p>
"""),
        "languages": ("Bahasa", """\
<p>{menu:40005} mengganti bahasa menu dan jendela. Pilih bahasa di daftar lalu
tekan {ui:select}; {ui:ok} menutup jendela. Pilihan berlaku sampai Tunescout
ditutup; setiap kali dibuka, Tunescout mulai dalam bahasa Inggris.</p>
<p>{menu:40004} membuka halaman ini, {menu:40034} membuka bantuan di situs web
Tunescout.</p>
"""),
        "files": ("Tempat berkas disimpan", """\
<p>Tunescout menyimpan semuanya di folder
<code>~/.local/share/Tunescout/device/Program Files/Tunescout</code>: basis data
di <code>dba</code>, pratinjau di <code>Preview</code>, salinan lengkap di
<code>Full</code>.</p>
<p>Jika ada kartu memori saat pertama kali dibuka, Tunescout bertanya
{ui:use_card}. Tunescout tidak pernah menghapus salinan yang sudah diunduh:
hapuslah sendiri.</p>
"""),
        "menu": ("Perintah menu lainnya", """\
<dl>
<dt>{menutext:40006}</dt><dd>menampilkan versi Tunescout.</dd>
<dt>{menutext:40007}</dt><dd>mengecilkan jendela Tunescout.</dd>
<dt>{menutext:40008}</dt><dd>menutup Tunescout dan menghentikan pencarian serta
unduhan. <kbd>Ctrl+Q</kbd> juga begitu.</dd>
</dl>
"""),
    },
}
