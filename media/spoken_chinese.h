#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace tov {

// A text as a Chinese voice should read it, with where every character came from in the
// text it was made from, so that the engine's word positions select the system's own text.
struct SpokenText {
    QString text;
    std::vector<int> from; // per character of text: first character of its source
    std::vector<int> to;   // per character of text: one past the last character of its source

    // The range (position, length) of the original text that the spoken characters
    // [position, position + length) were made from.
    std::pair<int, int> originalRange(int position, int length) const;
};

// Reads times ("10:00" → 十点, "7:03" → 七点零三分), dates ("2026-12-15" → 二〇二六年十二月十五日),
// percentages, decimals, integers (一千二百三十四) and common signs in Chinese words; everything
// else is kept as it is.
SpokenText spokenChinese(const QString& text);

// An integer in Chinese words, 0 … 999999999999; longer ones and those with a leading 0 are
// better read digit by digit (chineseDigits).
QString chineseNumber(qint64 n);
QString chineseDigits(const QString& digits, QChar zero = QChar(u'零'));

} // namespace tov
