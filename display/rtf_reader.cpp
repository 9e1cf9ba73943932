#include "display/rtf_reader.h"

#include "store/gb18030.h"
#include "store/regular_file.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <vector>

namespace tov {
namespace {

// \fs is capped here, so the largest point size a run can get is 1638.
constexpr int kMaxHalfPoints = 3276;

// The character look and reading state that a group inherits and gives back at its end.
struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // 24 half points is 12 points, the same as RtfRun's default size.
    int halfPoints = 24;
    int colorIndex = -1;
    int unicodeSkip = 1;
    bool skipped = false;   // a destination whose text is not shown
    // Set inside \colortbl: text there is not shown, and ';' ends a colour entry.
    bool colorTable = false;
};

enum class Destination { Shown, Skipped, ColorTable };

// Destinations that carry no text for the reader.
Destination destinationOf(QByteArrayView word)
{
    static const QByteArrayView skipped[] = {
        "fonttbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "fldinst", "object", "objdata", "listtable",
        "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
        "datastore", "latentstyles", "filetbl", "revtbl", "pgdsctbl", "mmathPr", "bkmkstart", "bkmkend",
        "nonshppict", "shpinst", "template", "comment", "annotation", "atnid", "atnauthor", "xe", "tc"};
    // colortbl is checked before the list so it opens the colour table instead of being skipped.
    if (word == "colortbl")
        return Destination::ColorTable;
    for (QByteArrayView name : skipped)
        if (word == name)
            return Destination::Skipped;
    return Destination::Shown;
}

// Control words that stand for one character.
QString characterOf(QByteArrayView word)
{
    static const QHash<QByteArray, QString> characters{
        {"tab", QStringLiteral("\t")},        {"emdash", QStringLiteral("\u2014")},
        {"endash", QStringLiteral("\u2013")}, {"bullet", QStringLiteral("\u2022")},
        {"lquote", QStringLiteral("\u2018")}, {"rquote", QStringLiteral("\u2019")},
        {"ldblquote", QStringLiteral("\u201C")}, {"rdblquote", QStringLiteral("\u201D")},
        {"emspace", QStringLiteral("\u2003")}, {"enspace", QStringLiteral("\u2002")},
    };
    // Unknown words give an empty string, which apply takes as no character.
    return characters.value(word.toByteArray());
}

class Parser {
public:
    explicit Parser(const QByteArray& rtf) : in_(rtf) {}

    RtfDocument run()
    {
        // Input that does not begin with "{\rtf" gives a document with no paragraphs at all.
        if (!in_.startsWith("{\\rtf"))
            return {};
        // Starting with one paragraph keeps paragraphs.last() valid in character.
        document_.paragraphs.append(RtfParagraph{});
        while (at_ < in_.size())
            next();
        // Bytes still pending at the end of input are decoded here.
        flushBytes();
        return std::move(document_);
    }

private:
    void next()
    {
        const char c = in_[at_];
        if (c == '{') {
            ++at_;
            openGroup();
        } else if (c == '}') {
            ++at_;
            closeGroup();
        } else if (c == '\\') {
            ++at_;
            control();
        } else if (c == '\r' || c == '\n') {
            // Raw line breaks are ignored; only \par, \line, \sect, \page or a backslash before a
            // line break starts a paragraph.
            ++at_;
        } else {
            ++at_;
            text(c);
        }
    }

    void openGroup()
    {
        // Pending bytes are decoded before the look changes, so they keep the look they were
        // written in.
        flushBytes();
        starred_ = false;
        stack_.push_back(state_);
        pendingSkip_ = 0;
    }

    void closeGroup()
    {
        flushBytes();
        starred_ = false;
        // At a group's end, an unfinished colour entry is kept only if it has components.
        if (state_.colorTable)
            endColorEntry(true);
        pendingSkip_ = 0;
        if (stack_.empty())
            return; // stray closing brace
        state_ = stack_.back();
        stack_.pop_back();
    }

    void control()
    {
        // A backslash at the very end of input is dropped.
        if (at_ >= in_.size())
            return;
        const char c = in_[at_];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++at_;
        if (c == '\'') {
            hexByte();
            return;
        }
        if (skipFallback())
            return;
        switch (c) {
        case '*':
            flushBytes();
            // \* only marks the next control word; controlWord clears the mark after that word.
            starred_ = true;
            return;
        case '~':
            character(QStringLiteral("\u00A0"));
            return;
        case '_':
            character(QStringLiteral("-"));
            return;
        case '-':
            return; // an optional hyphen shows nothing
        case '\r':
        case '\n':
            paragraphBreak();
            return;
        default:
            text(c); // \\, \{, \} and any other symbol stand for themselves
        }
    }

    void controlWord()
    {
        const qsizetype start = at_;
        // At most 32 letters make the word; any further letters are read as text.
        while (at_ < in_.size() && isLetter(in_[at_]) && at_ - start < 32)
            ++at_;
        const QByteArrayView word = QByteArrayView(in_).sliced(start, at_ - start);
        const std::optional<int> parameter = readParameter();
        // One space after a word or parameter only delimits it and is consumed.
        if (at_ < in_.size() && in_[at_] == ' ')
            ++at_;
        if (word != "u" && skipFallback())
            return;
        flushBytes();
        apply(word, parameter);
        starred_ = false;
    }

    std::optional<int> readParameter()
    {
        const bool negative = at_ < in_.size() && in_[at_] == '-';
        const qsizetype digitsStart = at_ + (negative ? 1 : 0);
        qsizetype end = digitsStart;
        qint64 value = 0;
        // At most 10 digits are read. Example: \fs9999999999 gives 9999999999, which the clamp
        // turns into the int maximum before \fs caps it.
        while (end < in_.size() && isDigit(in_[end]) && end - digitsStart < 10)
            value = value * 10 + (in_[end++] - '0');
        if (end == digitsStart)
            return std::nullopt;
        at_ = end;
        value = negative ? -value : value;
        return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    void apply(QByteArrayView word, std::optional<int> parameter)
    {
        // A word without a parameter switches on; \b0 gives false and \b gives true.
        const bool on = parameter.value_or(1) != 0;
        const int p = parameter.value_or(0);
        // A starred word always hides its group; otherwise only the listed destinations or
        // colortbl start one.
        if (starred_ || destinationOf(word) != Destination::Shown) {
            startDestination(starred_ ? Destination::Skipped : destinationOf(word));
        } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
            paragraphBreak();
        } else if (word == "b") {
            state_.bold = on;
        } else if (word == "i") {
            state_.italic = on;
        } else if (word == "ul") {
            state_.underline = on;
        } else if (word == "ulnone") {
            state_.underline = false;
        } else if (word == "fs") {
            // Zero and negative sizes are ignored.
            if (p > 0)
                state_.halfPoints = std::min(p, kMaxHalfPoints);
        } else if (word == "cf") {
            // Only the index is stored; currentLook turns it into a colour when text arrives.
            state_.colorIndex = p;
        } else if (word == "plain") {
            plain();
        } else if (word == "uc") {
            // The fallback count is held between 0 and 16.
            state_.unicodeSkip = std::clamp(p, 0, 16);
        } else if (word == "u") {
            unicode(p);
        } else if (word == "bin") {
            // \binN skips N raw bytes, never past the end of input.
            at_ += std::clamp<qint64>(p, 0, in_.size() - at_);
        } else if (state_.colorTable) {
            // Colour components count only inside the colour table.
            colorComponent(word, p);
        } else if (const QString c = characterOf(word); !c.isEmpty()) {
            character(c);
        }
    }

    void startDestination(Destination destination)
    {
        // A colour table inside a hidden destination is only hidden; it does not replace the
        // colours.
        if (destination == Destination::ColorTable && !state_.skipped) {
            state_.colorTable = true;
            // A new table replaces all earlier colours.
            colors_.clear();
            entry_ = {};
        } else {
            state_.skipped = true;
        }
    }

    void plain()
    {
        state_.bold = state_.italic = state_.underline = false;
        state_.halfPoints = 24;
        state_.colorIndex = -1;
    }

    void colorComponent(QByteArrayView word, int value)
    {
        // Components are held between 0 and 255.
        const int v = std::clamp(value, 0, 255);
        if (word == "red")
            entry_.red = v;
        else if (word == "green")
            entry_.green = v;
        else if (word == "blue")
            entry_.blue = v;
        else
            return;
        entry_.set = true;
    }

    // A ';' ends an entry; an entry without components is the default colour.
    void endColorEntry(bool atGroupEnd)
    {
        if (atGroupEnd && !entry_.set)
            return;
        // Example: "\colortbl;\red255\green128\blue0;" gives -1 for the empty first entry and then
        // 255 + 256 × 128 = 33023, so \cf1 picks 33023.
        colors_.push_back(entry_.set ? entry_.red + 256 * entry_.green + 65536 * entry_.blue : -1);
        entry_ = {};
    }

    void unicode(int value)
    {
        flushBytes();
        character(QString(QChar(char16_t(value < 0 ? value + 65536 : value))));
        // The next unicodeSkip tokens are the fallback for this character and are dropped.
        pendingSkip_ = state_.unicodeSkip;
    }

    // The characters after \uN stand in for readers without Unicode; skip them.
    bool skipFallback()
    {
        if (pendingSkip_ == 0)
            return false;
        --pendingSkip_;
        return true;
    }

    void hexByte()
    {
        int value = 0;
        int digits = 0;
        // One or two hex digits are read; \' with no hex digit yields nothing.
        while (digits < 2 && at_ < in_.size() && isHex(in_[at_])) {
            value = value * 16 + hexValue(in_[at_++]);
            ++digits;
        }
        // A \'hh counts as one fallback token.
        if (digits > 0 && !skipFallback())
            byte(char(value));
    }

    void text(char c)
    {
        if (skipFallback())
            return;
        // In the colour table, text other than ';' is ignored.
        if (state_.colorTable) {
            if (c == ';')
                endColorEntry(false);
            return;
        }
        // Bytes of 0x80 and above wait for the bytes that follow them, since one character can
        // span two.
        if (uchar(c) >= 0x80) {
            byte(c);
            return;
        }
        // An ASCII byte ends any pending run of bytes first, so their character comes before it.
        flushBytes();
        character(QString(QLatin1Char(c)));
    }

    // Code page 936 bytes wait until the run of them ends: two make one character.
    void byte(char c)
    {
        // Bytes in hidden destinations are dropped at once.
        if (!shown())
            return;
        bytes_.append(c);
    }

    void flushBytes()
    {
        if (bytes_.isEmpty())
            return;
        const QByteArray bytes = std::exchange(bytes_, {});
        // The buffer is emptied before character runs.
        character(gb18030::decode(bytes));
    }

    bool shown() const { return !state_.skipped && !state_.colorTable; }

    void character(const QString& s)
    {
        if (!shown() || s.isEmpty())
            return;
        RtfRun look = currentLook();
        QList<RtfRun>& runs = document_.paragraphs.last().runs;
        // Adjacent text with the same look extends the last run rather than adding one.
        if (!runs.isEmpty() && sameLook(runs.last(), look)) {
            runs.last().text += s;
            return;
        }
        look.text = s;
        runs.append(std::move(look));
    }

    void paragraphBreak()
    {
        // A break counts as a fallback token and adds nothing inside hidden destinations.
        if (skipFallback() || !shown())
            return;
        flushBytes();
        document_.paragraphs.append(RtfParagraph{});
    }

    RtfRun currentLook() const
    {
        RtfRun run;
        run.bold = state_.bold;
        run.italic = state_.italic;
        run.underline = state_.underline;
        run.pointSize = state_.halfPoints / 2.0;
        const auto index = size_t(state_.colorIndex);
        // A missing or out-of-range \cf index gives the default colour, -1.
        run.color = state_.colorIndex >= 0 && index < colors_.size() ? colors_[index] : -1;
        return run;
    }

    static bool sameLook(const RtfRun& a, const RtfRun& b)
    {
        return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.pointSize == b.pointSize
            && a.color == b.color;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    // OR with 0x20 lowercases a hex letter, so 'B' and 'b' both give 11.
    static int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

    struct ColorEntry {
        int red = 0;
        int green = 0;
        int blue = 0;
        bool set = false;
    };

    // A reference to the caller's bytes, which must outlive run().
    const QByteArray& in_;
    qsizetype at_ = 0;
    GroupState state_;
    // Saved states of the enclosing groups; '}' restores and pops the top one.
    std::vector<GroupState> stack_;
    bool starred_ = false;
    int pendingSkip_ = 0;
    // Pending bytes of 0x80 and above, still to be decoded together.
    QByteArray bytes_;
    // Packed colours in table order; \cf indexes into it.
    std::vector<int> colors_;
    ColorEntry entry_;
    RtfDocument document_;
};

} // namespace

RtfDocument RtfReader::parse(const QByteArray& rtf)
{
    return Parser(rtf).run();
}

// An empty path gives an empty document without touching the store.
RtfDocument RtfReader::readFile(const QString& path)
{
    // Never a FIFO or a file beyond the store's bound: either would hold the screen up.
    return path.isEmpty() ? RtfDocument() : parse(readRegularFile(path).bytes);
}

} // namespace tov
