// Saves the crash test's versions in a loop until it is killed.
#include "tests/store/crash_versions.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: ini_writer FILE\n", stderr);
        return 2;
    }
    tov::IniFile ini;
    ini.setPath(QString::fromLocal8Bit(argv[1]));
    const tov::IniTable tables[] = {tov::crashtest::tableA(), tov::crashtest::tableB()};
    std::puts("writing");
    std::fflush(stdout);
    for (;;) {
        for (const tov::IniTable& table : tables) {
            if (!ini.writeTable(table) || !tov::crashtest::changeOneKey(ini))
                return 1;
        }
    }
}
