#include "transfers/LayoutPreview.h"

#include "platform/Cp949.h"
#include "platform/TextFile.h"
#include "transfers/TransferFileParser.h"

#include <QFile>

#include <algorithm>

QString LayoutPreview::ruler() const
{
    QString out;
    for (int i = 1; i <= m_width; ++i)
        out.append(QChar(u'0' + i % 10));
    return out;
}

QString LayoutPreview::rulerTens() const
{
    QString out(m_width, QLatin1Char(' '));
    for (int pos = 10; pos <= m_width; pos += 10) {
        const QString mark = QString::number(pos / 10);
        out.replace(pos - mark.size(), mark.size(), mark);
    }
    return out;
}

void LayoutPreview::setLines(const QStringList &fileLines)
{
    m_lines.clear();
    for (int i = 0; i < LineCount; ++i)
        m_lines.append(CutBytes(fileLines.value(i), 1, m_width));
}

ConvField LayoutPreview::fieldOfSelection(int charStart, int charLength) const
{
    const QString line = firstLine();
    charStart = qBound(0, charStart, int(line.size()));
    charLength = qBound(0, charLength, int(line.size()) - charStart);
    const QStringView v(line);
    return ConvField{Cp949Width(v.left(charStart)) + 1, Cp949Width(v.mid(charStart, charLength))};
}

QString LayoutPreview::fieldText(int start, int length) const
{
    if (!hasLines() || start <= 0 || length <= 0)
        return QString();
    return CutBytes(firstLine(), start, length);
}

std::pair<int, int> LayoutPreview::selectionOfField(int start, int length) const
{
    const QString line = firstLine();
    int pos = 0, first = -1, count = 0;
    for (int i = 0; i < line.size(); ++i) {
        const int w = line[i].unicode() < 0x80 ? 1 : 2;
        if (pos >= start - 1 && pos + w <= start - 1 + length) {
            if (first < 0)
                first = i;
            ++count;
        }
        pos += w;
    }
    return {first < 0 ? 0 : first, count};
}

namespace {

// How the conversion would take the file, told from its first bytes (all of
// a file of up to this many): the encoding its lines are read in, or why it
// is refused.
constexpr qsizetype JudgedBytes = qsizetype(16) << 20;

qvx::Cp949::Encoding judgedEncoding(QByteArrayView head, bool wholeFile, QString *refusal)
{
    if (!wholeFile) {
        // Whole lines only, as the judgement reads a file line by line.
        const qsizetype lastEnd = std::max(head.lastIndexOf('\n'), head.lastIndexOf('\r'));
        if (lastEnd >= 0)
            head = head.first(lastEnd + 1);
    }
    const qvx::Cp949::Verdict verdict = qvx::Cp949::judge(head);
    if (verdict.encoding == qvx::Cp949::Encoding::NotText)
        *refusal = NotTextFileMessage;
    else if (verdict.encoding == qvx::Cp949::Encoding::Mixed)
        *refusal = qvx::TextFile::mixedEncodingMessage(verdict.utf8Line, verdict.cp949Line);
    return verdict.encoding;
}

} // namespace

bool ReadPreviewLines(const QString &fileName, int count, QStringList *lines, QString *refusal)
{
    constexpr qsizetype MaxPreviewLineBytes = qsizetype(1) << 20;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines->clear();
    QString refused;
    QByteArray buffer = file.read(JudgedBytes);
    const qvx::Cp949::Encoding encoding = judgedEncoding(buffer, file.atEnd(), &refused);
    if (refusal)
        *refusal = refused;
    if (!refused.isEmpty())
        return file.error() == QFileDevice::NoError;
    QList<QByteArray> raw;
    // Read on in pieces until enough lines are whole: the sample may be
    // large, and its lines may end in CR LF, LF or a bare CR.
    qsizetype start = 0;
    while (raw.size() < count) {
        qsizetype next = 0;
        const qsizetype end = qvx::LineEndAt(buffer.constData(), buffer.size(), start, &next);
        const bool mayGoOn = end == buffer.size() || (next == buffer.size() && buffer.endsWith('\r'));
        if (mayGoOn && buffer.size() - start >= MaxPreviewLineBytes) {
            // No transfer file's line is this long: the preview shows it
            // this far and ends there, rather than reading the whole file.
            raw.append(buffer.mid(start, MaxPreviewLineBytes));
            break;
        }
        if (mayGoOn && !file.atEnd()) {
            const QByteArray more = file.read(64 * 1024);
            if (!more.isEmpty()) {
                buffer = buffer.mid(start) + more;
                start = 0;
                continue;
            }
        }
        if (start >= buffer.size())
            break;
        raw.append(buffer.mid(start, end - start));
        start = next;
    }
    for (const QByteArray &line : raw)
        lines->append(qvx::Cp949::decode(line, encoding == qvx::Cp949::Encoding::Utf8 ? encoding
                                                                                      : qvx::Cp949::Encoding::Cp949));
    return file.error() == QFileDevice::NoError;
}
