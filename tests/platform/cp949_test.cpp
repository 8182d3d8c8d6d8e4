#include "platform/Cp949.h"

#include <QStringList>
#include <gtest/gtest.h>

using qvx::Cp949;

TEST(Cp949, KoreanRoundTripsByteExact)
{
    // "갂" is 0x81 0x41: its second byte is the ASCII letter 'A'.
    bool ok = false;
    const QByteArray b = Cp949::encode(QStringLiteral("갂"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(b, QByteArray("\x81\x41"));
    EXPECT_EQ(Cp949::decode(b, &ok), QStringLiteral("갂"));
    EXPECT_TRUE(ok);

    const QString mixed = QStringLiteral("가A갂a 한글123똠");
    const QByteArray enc = Cp949::encode(mixed, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(enc.size(), 5 * 2 + 6);
    EXPECT_EQ(Cp949::decode(enc), mixed);
    // "가" is 0xB0 0xA1 in the KS X 1001 range.
    EXPECT_EQ(Cp949::encode(QStringLiteral("가")), QByteArray("\xB0\xA1"));
}

TEST(Cp949, EveryValidPairRoundTrips)
{
    // Every byte pair that decodes cleanly encodes back to the same bytes.
    int checked = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x41; trail <= 0xFE; ++trail) {
            QByteArray pair;
            pair.append(char(lead));
            pair.append(char(trail));
            bool ok = false;
            const QString s = Cp949::decode(pair, &ok);
            if (!ok)
                continue;
            ASSERT_EQ(s.size(), 1) << lead << " " << trail;
            ASSERT_EQ(Cp949::encode(s), pair) << lead << " " << trail;
            ++checked;
        }
    }
    EXPECT_GT(checked, 17000); // 11172 syllables plus symbols and hanja
}

TEST(Cp949, UnmappableBecomesQuestionMark)
{
    bool ok = true;
    EXPECT_EQ(Cp949::encode(QStringLiteral("a\u00E9b"), &ok), QByteArray("a?b")); // é is not in CP949
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(Cp949::encode(QString::fromUtf8("가\xF0\x9F\x98\x80나"), &ok), QByteArray("\xB0\xA1?\xB3\xAA"));
    EXPECT_FALSE(ok);
}

TEST(Cp949, InvalidBytesBecomeReplacementNotDropped)
{
    bool ok = true;
    // 0xFF never starts a character; 0x80 neither.
    EXPECT_EQ(Cp949::decode(QByteArray("a\xFF" "b"), &ok), QStringLiteral("a\uFFFDb"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(Cp949::decode(QByteArray("\x80")), QStringLiteral("\uFFFD"));
    // A lead byte followed by a byte that cannot end it: the lead is replaced,
    // the following byte survives.
    EXPECT_EQ(Cp949::decode(QByteArray("\xB0 x")), QStringLiteral("\uFFFD x"));
    // An unassigned pair at the very end (iconv consumes it before it complains).
    EXPECT_EQ(Cp949::decode(QByteArray("a\xA2\xE8"), &ok), QStringLiteral("a\uFFFD"));
    EXPECT_EQ(Cp949::decode(QByteArray("\xA2\xE8z")), QStringLiteral("\uFFFDz"));
    // Bad characters between runs of good text, each replaced where it
    // stands, also the unassigned pair iconv counts as read.
    const QByteArray text = Cp949::encode(QStringLiteral("가나")) + "\xA2\xE8" + Cp949::encode(QStringLiteral("다"))
                            + "\xFF\xB0 " + Cp949::encode(QStringLiteral("라\r\n마")) + "\x80";
    ok = true;
    EXPECT_EQ(Cp949::decode(text, &ok), QStringLiteral("가나\uFFFD다\uFFFD\uFFFD 라\r\n마\uFFFD"));
    EXPECT_FALSE(ok);
}

TEST(Cp949, TruncatedLeadByteAtEnd)
{
    bool ok = true;
    const QString s = Cp949::decode(QByteArray("AB\xB0"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(s, QStringLiteral("AB\uFFFD"));
    ok = false;
    EXPECT_EQ(Cp949::decode(QByteArray(), &ok), QString());
    EXPECT_TRUE(ok);
}

TEST(Cp949, LeadBytes)
{
    EXPECT_FALSE(Cp949::isLeadByte(0x41));
    EXPECT_FALSE(Cp949::isLeadByte(0x80));
    EXPECT_TRUE(Cp949::isLeadByte(0x81));
    EXPECT_TRUE(Cp949::isLeadByte(0xFE));
    EXPECT_FALSE(Cp949::isLeadByte(0xFF));
}

TEST(Cp949, LongAsciiRunsAroundKoreanAndBadBytesKeepEveryCharacterInPlace)
{
    // ASCII runs of every length up to 40 between characters of both
    // widths, so that runs read many bytes at a time end at every offset.
    QString text;
    for (int run = 0; run <= 40; ++run) {
        for (int i = 0; i < run; ++i)
            text += QChar(u'0' + (run + i) % 10);
        text += run % 3 == 0 ? QStringLiteral("갂") : QStringLiteral("한글");
    }
    bool ok = false;
    const QByteArray bytes = Cp949::encode(text, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Cp949::decode(bytes, &ok), text);
    EXPECT_TRUE(ok);
    // A bad byte at every place of a long ASCII run.
    const QByteArray ascii(40, 'x');
    for (int at = 0; at < ascii.size(); ++at) {
        QByteArray bad = ascii + Cp949::encode(QStringLiteral("가")) + ascii;
        bad[at] = '\x80';
        QString expected = QString(40, QLatin1Char('x')) + QStringLiteral("가") + QString(40, QLatin1Char('x'));
        expected[at] = QChar(0xFFFD);
        ok = true;
        ASSERT_EQ(Cp949::decode(bad, &ok), expected) << at;
        EXPECT_FALSE(ok);
    }
}

TEST(Cp949, ATextAppendedInPiecesGivesTheBytesOfTheWhole)
{
    // Pieces of every kind, cut at every place between them: ASCII runs
    // long and short, Korean, characters CP949 lacks (one outside the BMP,
    // halves of one cut apart by blanks), the replacement character.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QStringList pieces = {QStringLiteral("자료변환 Error -> "), QStringLiteral("20240105 093000"),
                                QStringLiteral(" "), QStringLiteral("가나다") + emoji.first(1),
                                QStringLiteral(" "), emoji.last(1) + QStringLiteral("x"),
                                QStringLiteral("caf\u00E9 ") + emoji + QStringLiteral("갂"),
                                QStringLiteral("\uFFFD"), QString(37, QLatin1Char('y')), QString(),
                                QStringLiteral("똠\r\n")};
    const QString whole = pieces.join(QString());
    bool wholeOk = true;
    const QByteArray expected = Cp949::encode(whole, &wholeOk);
    EXPECT_FALSE(wholeOk);
    QByteArray out("before");
    bool allOk = true;
    for (const QString &piece : pieces) {
        bool ok = false;
        Cp949::append(out, piece, &ok);
        EXPECT_EQ(ok, Cp949::firstUnencodable(piece).isEmpty()) << qPrintable(piece);
        allOk = allOk && ok;
    }
    EXPECT_FALSE(allOk);
    EXPECT_EQ(out, "before" + expected);
    EXPECT_TRUE(expected.contains("\x81\x41") && expected.contains("caf? ?"));
}

// What a file's bytes are told to be: UTF-8 by its mark or its sequences,
// CP949 otherwise, and no text when a NUL, or more than a few undecodable or
// control bytes, show it is none.
TEST(Cp949, AFileIsToldUtf8Cp949OrNoText)
{
    using E = Cp949::Encoding;
    const QString korean = QStringLiteral("04,123401234567,25000,급여,강건\r\n").repeated(50);
    EXPECT_EQ(Cp949::encodingOf(Cp949::encode(korean)), E::Cp949);
    EXPECT_EQ(Cp949::encodingOf(korean.toUtf8()), E::Utf8);
    EXPECT_EQ(Cp949::encodingOf("\xEF\xBB\xBF" + korean.toUtf8()), E::Utf8);
    EXPECT_EQ(Cp949::encodingOf("\xEF\xBB\xBF" "04,1,2\r\n"), E::Utf8);
    EXPECT_EQ(Cp949::encodingOf("plain ascii\tline\r\n\f\x1A"), E::Cp949);
    // CP949 syllables whose bytes happen to be two-byte UTF-8 stay CP949.
    EXPECT_EQ(Cp949::encodingOf(Cp949::encode(QStringLiteral("04,1,2,짜짝,징\r\n"))), E::Cp949);
    EXPECT_EQ(Cp949::encodingOf(""), E::Cp949);
    // A CP949 file with a few broken characters is still text, its lines refused one by one.
    EXPECT_EQ(Cp949::encodingOf(Cp949::encode(korean) + "\x80\xFF\x80"), E::Cp949);
    // A UTF-8 file cut inside its last character stays UTF-8.
    const QByteArray utf8 = korean.toUtf8();
    EXPECT_EQ(Cp949::encodingOf(utf8.left(utf8.size() - 3) + "\xEA\xB0"), E::Utf8);
    EXPECT_EQ(Cp949::encodingOf(QByteArray("abc\0def", 7)), E::NotText);
    EXPECT_EQ(Cp949::encodingOf(QByteArray(200, '\x1B')), E::NotText);
    // Random bytes without a NUL, short and long.
    QByteArray noise;
    for (int i = 0; noise.size() < 1 << 16; ++i)
        if (const char c = char((i * 2654435761u) >> 24))
            noise += c;
    EXPECT_EQ(Cp949::encodingOf(noise), E::NotText);
    EXPECT_EQ(Cp949::encodingOf(noise.left(200)), E::NotText);
}

// A file of UTF-8 lines and CP949 lines read either way would store some of
// its names garbled ("강건" read as CP949 is "媛뺢굔"): it is told mixed,
// with the first line of each, however short.
TEST(Cp949, AFileOfUtf8AndCp949LinesIsToldMixed)
{
    using E = Cp949::Encoding;
    const QStringList names = {QStringLiteral("강건"), QStringLiteral("김민준"), QStringLiteral("이서연"),
                               QStringLiteral("한빛상사(주)"), QStringLiteral("박지훈"), QStringLiteral("최")};
    const QStringList memos = {QStringLiteral("급여"), QStringLiteral("12월 상여"), QStringLiteral("거래대금")};
    int files = 0;
    for (const QString &name : names)
        for (const QString &memo : memos)
            for (const bool utf8First : {true, false}) {
                const QString line = QStringLiteral("04,123401234567,1000,") + memo + u',' + name + QStringLiteral("\r\n");
                const QByteArray utf8 = line.toUtf8(), cp949 = Cp949::encode(line);
                const QByteArray bytes = utf8First ? utf8 + cp949 : cp949 + utf8;
                const Cp949::Verdict v = Cp949::judge(bytes);
                EXPECT_EQ(v.encoding, E::Mixed) << qPrintable(line) << utf8First;
                EXPECT_EQ(v.utf8Line, utf8First ? 1 : 2);
                EXPECT_EQ(v.cp949Line, utf8First ? 2 : 1);
                ++files;
            }
    EXPECT_EQ(files, 36);
    // Far apart in a long file, and after a byte-order mark that says UTF-8.
    const QByteArray cp949Lines = Cp949::encode(QStringLiteral("04,123401234567,1000,급여,김민준\r\n").repeated(500));
    const Cp949::Verdict far = Cp949::judge(cp949Lines + QStringLiteral("88,110123456789,5,급여,강건").toUtf8());
    EXPECT_EQ(far.encoding, E::Mixed);
    EXPECT_EQ(far.utf8Line, 501);
    EXPECT_EQ(far.cp949Line, 1);
    const Cp949::Verdict marked = Cp949::judge("\xEF\xBB\xBF" "04,1,2\r\n" + Cp949::encode(QStringLiteral("급여\r\n")));
    EXPECT_EQ(marked.encoding, E::Mixed);
    EXPECT_EQ(marked.cp949Line, 2);
    // A file of some megabytes, judged in pieces: the lines are counted across them.
    const QString longLines = QStringLiteral("04,123401234567,1000,급여,김민준\r\n").repeated(100000);
    const Cp949::Verdict longCp949 = Cp949::judge(Cp949::encode(longLines) + QStringLiteral("가").toUtf8());
    EXPECT_EQ(longCp949.encoding, E::Mixed);
    EXPECT_EQ(longCp949.utf8Line, 100001);
    EXPECT_EQ(longCp949.cp949Line, 1);
    const Cp949::Verdict longUtf8 = Cp949::judge(longLines.toUtf8() + Cp949::encode(QStringLiteral("\n\n가")));
    EXPECT_EQ(longUtf8.encoding, E::Mixed);
    EXPECT_EQ(longUtf8.utf8Line, 1);
    EXPECT_EQ(longUtf8.cp949Line, 100003);
    EXPECT_EQ(Cp949::encodingOf(longLines.toUtf8()), E::Utf8);
    // Either alone is what it is.
    EXPECT_EQ(Cp949::encodingOf(cp949Lines), E::Cp949);
    EXPECT_EQ(Cp949::encodingOf(Cp949::decode(cp949Lines).toUtf8()), E::Utf8);
}

// A line that reads as neither UTF-8 nor CP949 costs only itself, in a UTF-8
// file as in a CP949 one, also when it is long beside a short file.
TEST(Cp949, ALineThatReadsAsNeitherCostsTheSameInEitherFile)
{
    using E = Cp949::Encoding;
    const QString text = QStringLiteral("04,123401234567,25000,급여,강건\r\n").repeated(3000);
    const QByteArray junk = QByteArray("\xFF\xFE\x80\x81").repeated(200) + "\r\n";
    EXPECT_EQ(Cp949::encodingOf(text.toUtf8() + junk), E::Utf8);
    EXPECT_EQ(Cp949::encodingOf(Cp949::encode(text) + junk), E::Cp949);
    EXPECT_EQ(Cp949::encodingOf(text.toUtf8() + junk + text.toUtf8()), E::Utf8);
    // Too much of it is no text, alike.
    const QByteArray more = junk.repeated(3);
    EXPECT_EQ(Cp949::encodingOf(text.toUtf8() + more), E::NotText);
    EXPECT_EQ(Cp949::encodingOf(Cp949::encode(text) + more), E::NotText);
}

// DEL is a control character on every path, sixteen bytes at a time or one
// by one: wherever a run of it starts, it is no text; a few in a text are
// allowed like any control character.
TEST(Cp949, DelIsAControlByteWhereverItStands)
{
    using E = Cp949::Encoding;
    EXPECT_EQ(Cp949::encodingOf(QByteArray(100000, '\x7F')), E::NotText);
    for (int offset = 0; offset < 16; ++offset) {
        EXPECT_EQ(Cp949::encodingOf(QByteArray(offset, 'a') + QByteArray(40, '\x7F')), E::NotText) << offset;
        EXPECT_EQ(Cp949::encodingOf(QByteArray(offset, 'a') + QByteArray(8, '\x7F')), E::Cp949) << offset;
    }
    const QByteArray lines = Cp949::encode(QStringLiteral("04,123401234567,25000,급여,강건\r\n").repeated(100));
    EXPECT_EQ(Cp949::encodingOf(lines + QByteArray(20, '\x7F')), E::Cp949);
    EXPECT_EQ(Cp949::encodingOf(lines + QByteArray(200, '\x7F')), E::NotText);
}

// A UTF-8 text decodes to what the program can store: the mark left out, a
// byte that begins no sequence and a character CP949 cannot hold are U+FFFD.
TEST(Cp949, Utf8DecodesToTextCp949Holds)
{
    bool ok = false;
    EXPECT_EQ(Cp949::decodeUtf8("\xEF\xBB\xBF" + QStringLiteral("강건 급여").toUtf8(), &ok), QStringLiteral("강건 급여"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(Cp949::decodeUtf8(QStringLiteral("가😀나").toUtf8(), &ok), QStringLiteral("가\uFFFD나"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(Cp949::decodeUtf8("a\xFF" "b", &ok), QStringLiteral("a\uFFFDb"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(Cp949::decode(QByteArrayView("\xB0\xA1"), Cp949::Encoding::Cp949), QStringLiteral("가"));
}

// A CP949 line whose bytes happen to be valid UTF-8 is told by what each
// reading gives: Hanja read as a supplementary-plane character, as "Ө" or
// with a sequence cut by the end of the file, and Hangul read as "ħħ", are
// CP949 lines, whatever the file's other lines are.
TEST(Cp949, ALineThatReadsBothWaysIsWhatItsCharactersSay)
{
    using E = Cp949::Encoding;
    // Two CP949 lines of Hanja names; the first is also four-byte UTF-8.
    const QByteArray hanja = QByteArray("04;40012349106;66423;;\xF3\xB1\xB2\xAE\r\n"
                                        "04;40012349697;1718;;\xBC\xB9\xC4\xED\xC2\xFB\xC7\xE0\r\n");
    EXPECT_EQ(Cp949::judge(hanja).encoding, E::Cp949);
    const QByteArray cut = "04;40012347292;949;;\xD3\xA8\xE6\xA6\xB5\xC3";
    EXPECT_EQ(Cp949::judge(cut).encoding, E::Cp949);
    EXPECT_EQ(Cp949::judge(cut + "\r\n").encoding, E::Cp949);
    bool ok = false;
    EXPECT_EQ(Cp949::decode(cut, E::Cp949, &ok), QStringLiteral("04;40012347292;949;;") + Cp949::decode(QByteArray("\xD3\xA8\xE6\xA6\xB5\xC3")));
    EXPECT_TRUE(ok);

    // "침침" is C4 A7 C4 A7, two-byte UTF-8 of "ħħ": beside UTF-8 lines it is a CP949 line.
    const QByteArray utf8 = QStringLiteral("04;40012340001;5000;;김민준\r\n").toUtf8();
    const QByteArray chimchim = Cp949::encode(QStringLiteral("04;40012340002;6000;;침침\r\n"));
    ASSERT_EQ(chimchim.right(6), QByteArray("\xC4\xA7\xC4\xA7\r\n"));
    for (const QByteArray &bytes : {utf8 + chimchim + utf8, "\xEF\xBB\xBF" + utf8 + chimchim}) {
        const Cp949::Verdict v = Cp949::judge(bytes);
        EXPECT_EQ(v.encoding, E::Mixed);
        EXPECT_EQ(v.utf8Line, 1);
        EXPECT_EQ(v.cp949Line, 2);
    }
    EXPECT_EQ(Cp949::judge(chimchim).encoding, E::Cp949);
    // Two-byte characters in a foreign word or beside a figure are UTF-8's own.
    EXPECT_EQ(Cp949::judge(QStringLiteral("04;1;2;;Café\r\n04;1;2;;Ørsted\r\n88;1;3;;5°C").toUtf8()).encoding, E::Utf8);
    // UTF-8 names that also read as CP949 Hanja beside extension syllables stay UTF-8.
    for (const char *name : {"강건", "好佩", "급여"})
        EXPECT_EQ(Cp949::judge(QStringLiteral("04;40012340001;5000;;%1").arg(QString::fromUtf8(name)).toUtf8()).encoding,
                  E::Utf8) << name;
}

// Generated files with Hanja in their names: every CP949 one is CP949, every
// UTF-8 one UTF-8, and every UTF-8 one with a CP949 line of Hangul that is
// also two-byte UTF-8 is mixed, naming that line.
TEST(Cp949, GeneratedFilesWithHanjaNamesAreToldRight)
{
    using E = Cp949::Encoding;
    unsigned seed = 58;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(n));
    };
    // A character of the common set from lead bytes [first, last], trail bytes [A1, trailLast].
    auto character = [&](int first, int last, int trailLast) {
        for (;;) {
            QByteArray pair;
            pair += char(first + next(last - first + 1));
            pair += char(0xA1 + next(trailLast - 0xA1 + 1));
            bool ok = true;
            const QString c = Cp949::decode(pair, &ok);
            if (ok)
                return c;
        }
    };
    auto name = [&] {
        QString text;
        for (int k = 0, length = 2 + next(3); k < length; ++k)
            text += next(3) == 0 ? character(0xCA, 0xFD, 0xFE) : character(0xB0, 0xC8, 0xFE);
        return text;
    };
    auto line = [&](const QString &payee) {
        return QStringLiteral("04;400123%1;%2;;").arg(10000 + next(90000)).arg(1 + next(100000)) + payee;
    };
    int cp949 = 0, utf8 = 0, mixed = 0;
    for (int f = 0; f < 200; ++f) {
        QString text;
        for (int l = 0; l < 40; ++l)
            text += line(name()) + (l < 39 || f % 2 ? QStringLiteral("\r\n") : QString());
        cp949 += Cp949::judge(Cp949::encode(text)).encoding == E::Cp949;
        utf8 += Cp949::judge(text.toUtf8()).encoding == E::Utf8;
        const QString one = line(name()) + (f % 2 ? QStringLiteral("\r\n") : QString());
        cp949 += Cp949::judge(Cp949::encode(one)).encoding == E::Cp949;
        utf8 += Cp949::judge(one.toUtf8()).encoding == E::Utf8;

        // Hangul of lead bytes C2..C8 and trail bytes up to BF reads as two-byte UTF-8.
        QString twoByte;
        for (int k = 0, length = 1 + next(3); k < length; ++k)
            twoByte += character(0xC2, 0xC8, 0xBF);
        const int at = next(40);
        QByteArray bytes;
        for (int l = 0; l < 40; ++l)
            bytes += l == at ? Cp949::encode(line(twoByte) + QStringLiteral("\r\n"))
                             : (line(name()) + QStringLiteral("\r\n")).toUtf8();
        const Cp949::Verdict v = Cp949::judge(bytes);
        mixed += v.encoding == E::Mixed && v.cp949Line == at + 1;
    }
    EXPECT_EQ(cp949, 400);
    EXPECT_EQ(utf8, 400);
    EXPECT_EQ(mixed, 200);
}
