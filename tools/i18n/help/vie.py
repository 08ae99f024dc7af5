# The help page in Vietnamese: texts for make_help_pages.py's template.

PAGE = {
    "lang": "vi",
    "title": "Trợ giúp Tunescout",
    "intro": """\
<p>Tunescout tìm nhạc trên mạng cho bạn. Bạn cho biết mình tìm gì và muốn giữ
gì; chương trình tìm trong nền, ghi lại mọi bản nhạc tìm được và tải về những
bản sao bạn yêu cầu. Bạn xem kết quả, ẩn những gì không muốn và phát các bản
sao trên máy tính.</p>
""",
    "contents": "Nội dung:",
    "sections": {
        "search": ("Tìm kiếm", """\
<p>Một lần tìm gồm vài từ và vài lựa chọn. Tunescout lưu lại và tiếp tục tìm
trong nền, kể cả khi các cửa sổ đã đóng. Mở cửa sổ tìm kiếm bằng
{menu:40047}.</p>
<ol>
<li>Gõ các từ vào ô dưới {ui:what}, ví dụ <code>blue moon</code>.</li>
<li>Chọn cách ghép các từ:
 <dl>
 <dt>{text:all_words}</dt><dd>mọi từ đều phải xuất hiện.</dd>
 <dt>{text:any_word}</dt><dd>ít nhất một từ phải xuất hiện.</dd>
 <dt>{text:exact}</dt><dd>các từ phải đi liền nhau, đúng thứ tự này.</dd>
 </dl></li>
<li>Chọn giữ lại gì của mỗi bản nhạc tìm được:
 <dl>
 <dt>{text:links}</dt><dd>chỉ địa chỉ; không tải gì về.</dd>
 <dt>{text:preview}</dt><dd>một bản ngắn: N giây đầu của video hoặc N phần trăm
 đầu của tệp, với N là số trong ô {ui:preview}.</dd>
 <dt>{text:full}</dt><dd>bản sao đầy đủ.</dd>
 </dl></li>
<li>Trong ô {ui:results}, nhập số bản nhạc cần tìm (từ 1 đến 1000, ban đầu 20);
trong ô {ui:preview}, nhập độ dài bản nghe thử tính bằng giây (từ 1 đến 1000,
ban đầu 6).</li>
<li>Nhấn {ui:search}. Lần tìm hiện ra trong danh sách đã lưu.</li>
</ol>
"""),
        "saved": ("Tìm kiếm đã lưu", """\
<p>Danh sách dưới {ui:saved_queries} hiện mỗi lần tìm trên một dòng: cách ghép
từ, số bản nhạc đã tìm được và các từ. Danh sách được cập nhật mười giây một
lần. Dòng được chọn trở thành lần tìm hiện tại: cửa sổ kết quả hiện nhạc của
nó.</p>
<p>{ui:delete} xóa lần tìm được chọn; các bản sao đã tải vẫn còn trên đĩa.
{ui:close} đóng cửa sổ; việc tìm vẫn tiếp tục trong nền.</p>
"""),
        "suspend": ("Tạm dừng tìm kiếm", """\
<p>Đánh dấu {ui:suspend} để dừng ngay mọi việc tìm và tải, chẳng hạn khi mạng
chậm. Không mất gì cả: bỏ dấu và công việc tiếp tục sau khoảng mười giây. Mỗi
lần mở Tunescout, việc tìm kiếm đều bật.</p>
"""),
        "results": ("Xem kết quả", """\
<p>Mở cửa sổ kết quả bằng {menu:40048}. Dưới {ui:located} là nhạc của lần tìm
hiện tại. Ba nút chọn cách xem: {ui:links} mọi thứ tìm được, {ui:preview} chỉ
những bản có bản nghe thử trên đĩa, {ui:full} chỉ những bản có bản đầy đủ.</p>
<p>Chọn một dòng sẽ hiện {label:title} và {label:length}: thời lượng tính bằng
giây với video, kích thước tính bằng byte với tệp.</p>
<p>Khi {ui:autoplay} được đánh dấu, chọn một bản trong cách xem nghe thử hoặc
đầy đủ sẽ phát nó bằng trình phát của bạn. {ui:delete} ẩn hẳn bản được chọn;
bản sao của nó vẫn còn trên đĩa.</p>
"""),
        "sources": ("Nhạc đến từ đâu", """\
<p>Hai chương trình phụ làm việc này: <code>TunescoutQuery</code> tìm và
<code>TunescoutGet</code> tải về. Chúng khởi động cùng Tunescout, chờ có kết
nối mạng và dừng khi Tunescout đóng. Chúng tìm trên một trang video, trong
danh sách thư mục của máy chủ web có tệp <code>.mp3</code> và <code>.wma</code>,
và trong một kho lưu trữ âm thanh công cộng.</p>
"""),
        "languages": ("Ngôn ngữ", """\
<p>{menu:40005} đổi ngôn ngữ của menu và cửa sổ. Chọn một ngôn ngữ trong danh
sách rồi nhấn {ui:select}; {ui:ok} đóng cửa sổ. Lựa chọn có hiệu lực đến khi
đóng Tunescout; mỗi lần mở đều bắt đầu bằng tiếng Anh.</p>
<p>{menu:40004} mở trang này, {menu:40034} mở trợ giúp trên trang web
Tunescout.</p>
"""),
        "files": ("Tệp được lưu ở đâu", """\
<p>Tunescout giữ mọi thứ trong thư mục
<code>~/.local/share/Tunescout/device/Program Files/Tunescout</code>: cơ sở dữ
liệu trong <code>dba</code>, bản nghe thử trong <code>Preview</code>, bản đầy đủ
trong <code>Full</code>.</p>
<p>Nếu có thẻ nhớ khi mở lần đầu, Tunescout hỏi {ui:use_card}. Tunescout không
bao giờ xóa bản sao đã tải: bạn tự xóa khi không cần nữa.</p>
"""),
        "menu": ("Các lệnh menu khác", """\
<dl>
<dt>{menutext:40006}</dt><dd>hiện phiên bản của Tunescout.</dd>
<dt>{menutext:40007}</dt><dd>thu nhỏ cửa sổ Tunescout.</dd>
<dt>{menutext:40008}</dt><dd>đóng Tunescout và dừng việc tìm và tải.
<kbd>Ctrl+Q</kbd> cũng vậy.</dd>
</dl>
"""),
    },
}
