#pragma once

#include "store/ini_file.h"

// What the crash writer saves, over and over: two whole tables of different sizes and, after
// each, one known key change. The file may only ever hold one of these four versions.
namespace tov::crashtest {

IniTable tableA();
IniTable tableB();
bool changeOneKey(IniFile& ini);

} // namespace tov::crashtest
