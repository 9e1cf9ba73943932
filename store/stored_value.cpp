/*
 * Converts stored texts to values and back. Readers compare the whole text exactly, so " 开" with a
 * blank reads as off, "2" reads as unset, and failed numbers give 0.
 */
#include "store/stored_value.h"

namespace tov {
namespace {

const QString kOn = QStringLiteral("开");
const QString kOff = QStringLiteral("关");
const QString kSet = QStringLiteral("1");
const QString kUnset = QStringLiteral("0");

} // namespace

int readWholeNumber(const QString& text) { return text.toInt(); }

bool readSwitch(const QString& text) { return text == kOn; }

bool readFlag(const QString& text) { return text == kSet; }

QString switchText(bool on) { return on ? kOn : kOff; }

QString flagText(bool set) { return set ? kSet : kUnset; }

} // namespace tov
