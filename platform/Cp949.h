#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qvx {

// The one converter between Unicode text (in memory) and CP949 bytes (files,
// fixed-width fields, the relay line). Conversion runs through iconv.
struct Cp949
{
    // Unicode -> CP949. A character CP949 cannot hold becomes '?' and *ok is
    // set to false; everything else converts byte-exactly.
    static QByteArray encode(const QString &text, bool *ok = nullptr);
    // The same bytes appended to out. A text encoded in pieces gives the
    // bytes of the whole as long as no piece ends inside a surrogate pair.
    static void append(QByteArray &out, QStringView text, bool *ok = nullptr);
    // The same bytes written at to, which has room for two bytes a unit of
    // text; returns where they end.
    static char *write(char *to, QStringView text, bool *ok = nullptr);

    // CP949 -> Unicode. A byte that begins no valid character (including a lead
    // byte cut off at the end) becomes U+FFFD and *ok is set to false; no byte
    // is ever dropped silently.
    static QString decode(const QByteArray &bytes, bool *ok = nullptr);

    // How the bytes of a file read as text, told line by line. A line is
    // UTF-8 when it is valid UTF-8 and CP949 cannot read it, CP949 the other
    // way round; a line that reads as neither is broken and costs only
    // itself, whatever the file. A line that reads both ways is judged by
    // what a transfer file holds: as CP949 its characters beyond ASCII are
    // Hangul and Hanja of the common set (the extension's syllables are what
    // UTF-8 Hangul mostly reads as); as UTF-8 its three-byte characters are
    // ones CP949 can store, none private-use, none beyond the first plane,
    // none cut by the end of the file, and a two-byte one ("é", "·") stands
    // only beside an ASCII letter or digit: CP949 Hangul read as "ħħ" or
    // Hanja read as a supplementary-plane character is no UTF-8 line. A line
    // that fits one reading only is of that encoding; one that fits both (or
    // neither) is what the rest of the file is, and in a file of such lines
    // alone UTF-8 when its UTF-8 reading holds Hangul or Hanja.
    // A file is UTF-8 when it begins with the byte-order mark or holds UTF-8
    // lines; Mixed when it holds lines of both (read either way, some of its
    // names would be garbled), or CP949 lines after the mark; otherwise CP949.
    // No text at all, whatever its lines, when the bytes hold a NUL, or when
    // more than about one character in a hundred is a byte of a line that
    // reads as neither or a control character (tab, line ends, form feed and
    // the end-of-file mark Ctrl-Z are text; DEL is not): random bytes, an
    // archive, a spreadsheet.
    enum class Encoding { Cp949, Utf8, Mixed, NotText };
    // The encoding told and, for a mixed file, where each shows first: the
    // line (counted from 1) written in UTF-8 and the one in CP949.
    struct Verdict
    {
        Encoding encoding = Encoding::Cp949;
        qsizetype utf8Line = 0;
        qsizetype cp949Line = 0;
    };
    static Verdict judge(QByteArrayView bytes);
    static Encoding encodingOf(QByteArrayView bytes) { return judge(bytes).encoding; }
    // The byte-order mark a UTF-8 file may begin with.
    static constexpr QByteArrayView Utf8Bom{"\xEF\xBB\xBF", 3};

    // UTF-8 -> Unicode (a byte-order mark at the start left out), giving what
    // a CP949 file of the same text gives: a byte that begins no valid
    // sequence, and a character CP949 cannot hold, becomes U+FFFD and *ok is
    // set to false. The text is thus what the program can store and send.
    static QString decodeUtf8(QByteArrayView bytes, bool *ok = nullptr);
    // The bytes of a file in CP949, decoded as its encoding says (decode or
    // decodeUtf8).
    static QString decode(QByteArrayView bytes, Encoding encoding, bool *ok = nullptr);

    // The first character of `text` that CP949 cannot hold (a surrogate pair
    // counts as one); empty when every character converts.
    static QString firstUnencodable(const QString &text);
    // A character as messages name it: "😀"(U+1F600).
    static QString characterName(const QString &character);

    // True for 0x81..0xFE, the bytes that begin a double-byte character. The
    // second byte of such a character may be an ASCII letter.
    static bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
};

} // namespace qvx
