/*
 * Rewrites text so that a Chinese voice says numbers, dates, times, percentages, prices and signs
 * as words, and records for every output character the span of the original it came from.
 * spokenChinese walks the text once: at a digit or sign it tries the rules in order and takes the
 * words of the first that accepts its match, and otherwise it copies the character. originalRange
 * maps a range of the spoken text back to the original.
 */
#include "media/spoken_chinese.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

namespace tov {

namespace {

constexpr char16_t kDigits[] = u"零一二三四五六七八九";

QString digitWord(int d) { return QString(QChar(kDigits[d])); }

// 0 … 9999, with 零 for inner zeros ("一千零五") and none at the end.
QString section(int n)
{
    static const char16_t* kUnits[] = {u"千", u"百", u"十", u""};
    QString out;
    bool pendingZero = false;
    // Walks thousands, hundreds, tens and units, and a zero sets pendingZero only after an earlier
    // digit: 1005 gives 一千零五, 50 gives 五十 and 1050 gives 一千零五十.
    for (int i = 0, div = 1000; i < 4; ++i, div /= 10) {
        const int d = n / div % 10;
        if (d == 0) {
            pendingZero = !out.isEmpty();
            continue;
        }
        if (pendingZero)
            out += u'零';
        pendingZero = false;
        out += digitWord(d) + QString::fromUtf16(kUnits[i]);
    }
    return out;
}

// An optional regular expression match at exactly offset.
std::optional<QRegularExpressionMatch> matchAt(const QRegularExpression& re, const QString& text, int offset)
{
    // The text was made valid UTF-16 once (validUtf16): checking it again at every offset made
    // long texts take time by the square of their length.
    QRegularExpressionMatch m = re.match(text, offset, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption
                                             | QRegularExpression::DontCheckSubjectStringMatchOption);
    // Matching the whole text from offset, instead of a slice, lets the rules' lookbehinds see the
    // characters before offset.
    if (!m.hasMatch())
        return std::nullopt;
    return m;
}

// Whole numbers as said: a leading zero or a great length means a code, read digit by digit.
QString integerWords(const QString& digits)
{
    QString plain = digits;
    plain.remove(u',');
    // Commas are dropped first, so 1,234 gives 一千二百三十四; 007, or anything longer than twelve
    // digits, is read digit by digit.
    if ((plain.size() > 1 && plain.startsWith(u'0')) || plain.size() > 12)
        return chineseDigits(plain);
    return chineseNumber(plain.toLongLong());
}

QString decimalWords(const QString& number)
{
    const qsizetype dot = number.indexOf(u'.');
    if (dot < 0)
        return integerWords(number);
    // 3.14 gives 三点一四, because the fraction is always read digit by digit.
    return integerWords(number.left(dot)) + u'点' + chineseDigits(number.mid(dot + 1));
}

QString minutesWords(int minutes, const QChar& unit)
{
    if (minutes == 0)
        return QString();
    // 5 gives 零五分, 30 gives 三十分 and 0 gives nothing, so 9:00 is said as 九点.
    return (minutes < 10 ? QStringLiteral("零") : QString()) + chineseNumber(minutes) + unit;
}

struct Rule {
    QRegularExpression pattern;
    // The words for a match, or nothing when the match does not stand for what it looks like.
    std::function<std::optional<QString>(const QRegularExpressionMatch&)> words;
};

std::optional<QString> dateWords(const QRegularExpressionMatch& m)
{
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    // An impossible month or day rejects the match, and readAt then tries the later rules on the
    // same digits; the year is read digit by digit, with 〇 for zero.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return chineseDigits(m.captured(1), QChar(u'〇')) + u'年' + chineseNumber(month) + u'月' + chineseNumber(day) + u'日';
}

std::optional<QString> timeWords(const QRegularExpressionMatch& m)
{
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // 9:05 gives 九点零五分; a rejected match such as 25:00 leaves the 25 to the plain number rule.
    if (hour > 24 || minute > 59 || second > 59)
        return std::nullopt;
    return chineseNumber(hour) + u'点' + minutesWords(minute, QChar(u'分')) + minutesWords(second, QChar(u'秒'));
}

const std::vector<Rule>& rules()
{
    static const QString kNumber = QStringLiteral(R"((\d{1,3}(?:,\d{3})+|\d+)(?:\.(\d+))?)");
    // Order decides: dates and times come before the bare number so their digits are not read as
    // plain numbers, and percent and currency come before it so their sign is taken with the
    // number; a dash not after a digit or dot becomes 负 before the 减 rule is reached.
    static const std::vector<Rule> kRules = {
        {QRegularExpression(QStringLiteral(R"((\d{4})[-/.年](\d{1,2})[-/.月](\d{1,2})日?(?!\d))")), dateWords},
        {QRegularExpression(QStringLiteral(R"((\d{1,2})[:：](\d{2})(?:[:：](\d{2}))?(?!\d))")), timeWords},
        {QRegularExpression(kNumber + QStringLiteral("[%％]")),
         [](const QRegularExpressionMatch& m) -> std::optional<QString> {
             // 12.5% gives 百分之十二点五.
             return QStringLiteral("百分之") + decimalWords(m.captured(0).chopped(1));
         }},
        {QRegularExpression(QStringLiteral(R"(([¥￥$€£])\s*)") + kNumber),
         [](const QRegularExpressionMatch& m) -> std::optional<QString> {
             static const QHash<QString, QString> kCurrency{{"¥", "元"}, {"￥", "元"}, {"$", "美元"}, {"€", "欧元"}, {"£", "英镑"}};
             // Skips the symbol and any spaces to the number's own capture, so $ 20 gives 二十美元.
             return decimalWords(m.captured(0).mid(m.capturedStart(2) - m.capturedStart(0))) + kCurrency.value(m.captured(1));
         }},
        {QRegularExpression(QStringLiteral(R"((?<![\d.])[-−](?=\d))")),
         [](const QRegularExpressionMatch&) -> std::optional<QString> { return QStringLiteral("负"); }},
        {QRegularExpression(kNumber),
         [](const QRegularExpressionMatch& m) -> std::optional<QString> { return decimalWords(m.captured(0)); }},
        {QRegularExpression(QStringLiteral(R"((?<=[\d\s])[-−](?=[\s\d]))")),
         [](const QRegularExpressionMatch&) -> std::optional<QString> { return QStringLiteral("减"); }},
        {QRegularExpression(QStringLiteral("[+×÷=≈~～°℃℉]")),
         [](const QRegularExpressionMatch& m) -> std::optional<QString> {
             static const QHash<QString, QString> kSigns{
                 {"+", "加"}, {"×", "乘"}, {"÷", "除以"}, {"=", "等于"}, {"≈", "约等于"}, {"~", "至"},
                 {"～", "至"}, {"°", "度"}, {"℃", "摄氏度"}, {"℉", "华氏度"}};
             return kSigns.value(m.captured(0));
         }},
    };
    return kRules;
}

void append(SpokenText& out, const QString& words, int from, int to)
{
    out.text += words;
    // Every spoken character records the original span: 5% at offset 0 gives 百分之五, with from 0 and
    // to 2 for all four characters.
    out.from.insert(out.from.end(), words.size(), from);
    out.to.insert(out.to.end(), words.size(), to);
}

// Whether a rule may read text from c on: every rule starts with a digit or a sign.
bool mayStartReading(QChar c)
{
    static const QString kSignsAndCurrencies = QStringLiteral("-−+×÷=≈~～°℃℉¥￥$€£");
    // A cheap filter, so the regular expressions run only at offsets where one of them could
    // match.
    return c.isDigit() || kSignsAndCurrencies.contains(c);
}

// Lone surrogates (bytes of a file that were no character) become U+FFFD.
QString validUtf16(const QString& text)
{
    QString valid = text;
    for (qsizetype i = 0; i < valid.size(); ++i) {
        const QChar c = valid.at(i);
        // A valid pair is stepped over whole and only lone halves are replaced, so the text keeps
        // its length and every offset still points into the original.
        if (c.isHighSurrogate() && i + 1 < valid.size() && valid.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            valid[i] = QChar::ReplacementCharacter;
    }
    return valid;
}

// The words of the first rule that reads text at offset, with the length it read.
std::optional<std::pair<QString, int>> readAt(const QString& text, int offset)
{
    for (const Rule& rule : rules()) {
        const auto m = matchAt(rule.pattern, text, offset);
        if (!m)
            continue;
        // A match its rule rejects falls through to the next rule instead of ending the search.
        if (const auto words = rule.words(*m))
            return std::pair{*words, int(m->capturedLength(0))};
    }
    return std::nullopt;
}

} // namespace

QString chineseNumber(qint64 n)
{
    if (n == 0)
        return QStringLiteral("零");
    const int parts[] = {int(n / 100000000 % 10000), int(n / 10000 % 10000), int(n % 10000)};
    static const char16_t* kBig[] = {u"亿", u"万", u""};
    QString out;
    bool pendingZero = false;
    // Three four-digit sections for 亿, 万 and units; for 10050 the empty 亿 part sets no zero, 1
    // gives 一万, and 50, under a thousand after it, gives 零五十, so the result is 一万零五十.
    for (int i = 0; i < 3; ++i) {
        const int p = parts[i];
        if (p == 0) {
            pendingZero = !out.isEmpty();
            continue;
        }
        // A section under a thousand after a higher one is read with 零: 一万零五十.
        if (pendingZero || (!out.isEmpty() && p < 1000))
            out += u'零';
        pendingZero = false;
        out += section(p) + QString::fromUtf16(kBig[i]);
    }
    // 十二, not 一十二, at the start of a number.
    if (out.startsWith(QStringLiteral("一十")))
        out.remove(0, 1);
    return out;
}

QString chineseDigits(const QString& digits, QChar zero)
{
    QString out;
    for (const QChar c : digits)
        out += c == u'0' ? QString(zero) : digitWord(c.digitValue());
    return out;
}

SpokenText spokenChinese(const QString& original)
{
    const QString text = validUtf16(original);
    SpokenText out;
    for (int i = 0; i < text.size();) {
        const auto read = mayStartReading(text.at(i)) ? readAt(text, i) : std::nullopt;
        if (read) {
            append(out, read->first, i, i + read->second);
            i += read->second;
        } else {
            // Characters that no rule reads, spaces included, pass through with a span of one.
            append(out, QString(text.at(i)), i, i + 1);
            ++i;
        }
    }
    return out;
}

std::pair<int, int> SpokenText::originalRange(int position, int length) const
{
    if (text.isEmpty())
        return {0, 0};
    // The position is clamped into the spoken text and a length below 1 counts as 1, so the result
    // covers at least one spoken character.
    const int first = std::clamp(position, 0, int(text.size()) - 1);
    const int last = std::clamp(position + std::max(length, 1) - 1, first, int(text.size()) - 1);
    // The smallest from and largest to over the range give the original span: in 百分之五 from 5%,
    // position 1 with length 2 maps to {0, 2}.
    const int start = *std::min_element(from.begin() + first, from.begin() + last + 1);
    const int end = *std::max_element(to.begin() + first, to.begin() + last + 1);
    return {start, end - start};
}

} // namespace tov
