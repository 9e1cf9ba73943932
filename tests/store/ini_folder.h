#pragma once

#include "store/class1.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov::test {

// A fresh folder per test, where files are laid as the old program left them.
class IniFolder : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    Class1 ini(const QString& name) const
    {
        Class1 ini;
        ini.SpecifyIni(path(name));
        return ini;
    }

    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

} // namespace tov::test
