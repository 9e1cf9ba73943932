#pragma once

#include "store/time_of_day.h"

#include <QString>
#include <QTime>

#include <utility>

namespace tov {

// A value of a table as its file holds it, read on demand as the station reads it. The text
// is kept, so a hand-edited value the station cannot read is written back as it was and acts
// as it always has.
template <typename T, T (*read)(const QString&)>
class StoredValue {
public:
    StoredValue() = default;
    // Implicit: a record is filled from stored or form texts.
    StoredValue(QString text) : text_(std::move(text)) {}

    const QString& text() const { return text_; }
    T value() const { return read(text_); }

    bool operator==(const StoredValue&) const = default;

private:
    QString text_;
};

// The text as a whole number, blanks around it allowed; 0 when it is none.
int readWholeNumber(const QString& text);
// "开" is on; "关" and anything else is off.
bool readSwitch(const QString& text);
// "1" is set; anything else is not.
bool readFlag(const QString& text);

using StoredTime = StoredValue<QTime, readTimeOfDay>;
using StoredNumber = StoredValue<int, readWholeNumber>;
using StoredSwitch = StoredValue<bool, readSwitch>;
using StoredFlag = StoredValue<bool, readFlag>;

QString switchText(bool on);
QString flagText(bool set);

} // namespace tov
